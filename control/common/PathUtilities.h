#pragma once
// Path utilities of the control module. Paths use "/" as separator; "\" is accepted wherever a
// path is taken apart and turned into "/" by NormaliseSlashes.
#include <functional>
#include <string>
#include <vector>

#include "CString.h"

// head = text before the first separator, tail = text after it; returns its index. Without a
// separator: head = path, tail empty, returns the length.
int SplitAtBackslash(const CString& path, CString& head, CString& tail);
// Every "\" becomes "/"; returns the index of the first one replaced, or -1 (also for an empty
// text).
int NormaliseSlashes(CString& path);

// A short (8.3) name such as ABCDEF~2.TXT: returns its number N and turns the component into
// the wildcard pattern ABCDEF*.TXT. Anything else gives -1 and stays as it is.
int ParseShortName(CString& component);

// The names in a folder that a wildcard pattern matches, in the finder's order ("." and ".."
// never among them).
using FolderFinder = std::function<std::vector<std::string>(const std::string& folder, const std::string& pattern)>;
// The file system's finder: the folder's entries whose names match the pattern, compared
// without regard to case as the platform's file finder does, in name order.
std::vector<std::string> FindInFolder(const std::string& folder, const std::string& pattern);

// The full path (folder + name) of the N-th match of pattern in folder; empty with fewer than
// N matches or an empty pattern; the pattern itself for N below 1.
CString FindLongName(const CString& folder, const CString& pattern, int n, const FolderFinder& finder = FindInFolder);
// The path with its short components replaced by the long names they stand for. Kept for
// paths written by older installations; the module's own paths never pass through it.
CString ExpandLongPath(const CString& path, const FolderFinder& finder = FindInFolder);
// The one-character result of ExpandLongPath for a path of more than 100 components.
constexpr char kExpandLongPathOverflow = '\xFF';

// The file-name part up to, not including, its last "."; empty for a name without ".".
CString GetFileTitle(const CString& path);
// The text after the last "\" or "/"; the whole path when there is neither.
CString GetFileNamePart(const CString& path);
// The text before the last "\" or "/"; empty when there is neither.
CString GetFolderPart(const CString& path);
