#pragma once
// Writing a whole file so that a failed write leaves the old file as it was, and a write that
// succeeds leaves the same kind of file in the same place: a file keeps its permissions and
// owner, and a symbolic link stays a link whose target now holds the new contents.
#include <functional>

#include "CString.h"

class CFile;

// Appended to the target's name, with a unique tail, for the file the write fills first. It
// lies in the target's folder so that the rename never crosses file systems.
inline constexpr char kSavingSuffix[] = ".saving";

// Has write fill a new file created beside the file that path names (the final target when
// path is a symbolic link) and renames it over that file once write has returned and the
// contents are on the disk. The new file is created exclusively under a name nobody else has,
// so nothing planted beside the target is ever opened or followed; it is created with the
// target's permissions and owner, or for a new file with those the umask gives.
//
// False, with nothing written, when the target exists and the user may not write it (or no
// one may: a read-only file), when it is not a regular file, when the links do not end, or when
// the new file cannot be created or renamed. An exception from write, the flush or the close
// goes on to the caller. On every failure the new file is removed, so the target is either the
// old file or the whole new one.
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write);
