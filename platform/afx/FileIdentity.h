#pragma once
// Which file a path names, whatever its spelling: the links at its end followed, as a save
// follows them to the file it replaces, and the file itself compared, not the text.
#include "CString.h"

// The folder part of a path as the system resolves it: "." for a bare name, "/" at the root.
CString FolderOfPath(const CString& path);

// Replaces path by the file it names once every symbolic link at its end is followed; a link
// that points nowhere yet gives the path of the file a save creates. False when the links go
// round or cannot be read.
bool FollowLinks(CString& path);

// True when a and b name the same file: one file under two names (another spelling, "..", a
// symbolic or hard link), or, where there is no file yet, the same place a save would create it.
bool IsSameFile(const CString& a, const CString& b);
