/*
 * Splits paths and expands short file names such as "PROGRA~1" into long ones. ExpandLongPath
 * takes a path apart from the left, turns each short component into a wildcard pattern and asks
 * the supplied finder for a match in the folder built so far. The remaining functions cut off
 * folder, file name or title and accept both kinds of slash.
 */
#include "PathUtilities.h"

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kSeparator = '/';
constexpr int kMaxComponents = 100;
constexpr int kShortNameMin = 8;
constexpr int kShortNameMax = 12;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

int LastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

}  // namespace

// Splits at the first separator of either kind and returns its index: "a/b" gives "a", "b" and 1.
// Without one, the whole path becomes the head and its length is returned, which is how
// ExpandLongPath recognises the last component.
int SplitAtBackslash(const CString& path, CString& head, CString& tail)
{
    const std::string& text = path.str();
    const auto it = std::find_if(text.begin(), text.end(), IsSeparator);
    if (it == text.end()) {
        head = path;
        tail.Empty();
        return path.GetLength();
    }
    const int index = static_cast<int>(it - text.begin());
    head = path.Left(index);
    tail = path.Mid(index + 1);
    return index;
}

int NormaliseSlashes(CString& path)
{
    int first = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] != '\\') continue;
        path.SetAt(i, kSeparator);
        if (first < 0) first = i;
    }
    // The index of the first backslash replaced, or -1 when there was none.
    return first;
}

// Turns a short name into a search pattern and returns its number: "MODELS~1.GLM" becomes
// "MODELS*.GLM" and 1. Returns -1 and leaves the component as it was when it does not have that
// form.
int ParseShortName(CString& component)
{
    const int length = component.GetLength();
    if (length < kShortNameMin || length > kShortNameMax) return -1;
    const int dot = component.Find('.');
    const CString base = dot < 0 ? component : component.Left(dot);
    const CString extension = dot < 0 ? CString() : component.Mid(dot);
    const int tilde = base.Find('~');
    if (tilde < 0 || tilde == length - 1) return -1;
    int n = 0;
    if (std::sscanf(base.Mid(tilde + 1).GetString(), "%d", &n) != 1) return -1;
    CString pattern = base.Left(tilde);
    pattern += "*";
    pattern += extension;
    component = pattern;
    return n;
}

std::vector<std::string> FindInFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the n-th match repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

CString FindLongName(const CString& folder, const CString& pattern, int n, const FolderFinder& finder)
{
    if (pattern.IsEmpty()) return {};
    if (n < 1) return pattern;
    const std::vector<std::string> matches = finder(folder.str(), pattern.str());
    if (static_cast<int>(matches.size()) < n) return {};
    CString result = folder;
    // The name is joined directly, so a non-empty folder must already end in a separator. Numbers
    // count from 1.
    result += matches[static_cast<std::size_t>(n - 1)].c_str();
    return result;
}

CString ExpandLongPath(const CString& path, const FolderFinder& finder)
{
    CString normalised = path;
    NormaliseSlashes(normalised);
    if (normalised.IsEmpty()) return {};
    CString result;
    CString rest = normalised;
    for (int count = 0;; ++count) {
        // A path of 100 components still passes; one more yields the overflow text in place of a
        // path.
        if (count >= kMaxComponents) return CString(kExpandLongPathOverflow);
        CString component;
        CString tail;
        const bool more = SplitAtBackslash(rest, component, tail) < rest.GetLength();
        const int n = ParseShortName(component);
        // A number above 1 abandons the expansion: the whole path comes back with only its slashes
        // changed.
        if (n > 1) return normalised;
        if (n < 0) {
            result += component;
        } else {
            result = FindLongName(result, component, n, finder);
        }
        if (!more) break;
        result += kSeparator;
        // For "a/" the tail is empty, so one more round adds nothing and the result keeps its
        // final slash.
        rest = tail;
    }
    return result;
}

CString GetFileTitle(const CString& path)
{
    const CString name = GetFileNamePart(path);
    // Only the file name is searched, so a dot in a folder does not count. "a.b.glm" gives "a.b";
    // a name without a dot gives an empty title.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Left(dot);
}

CString GetFileNamePart(const CString& path)
{
    const int last = LastSeparator(path);
    return last < 0 ? path : path.Mid(last + 1);
}

CString GetFolderPart(const CString& path)
{
    const int last = LastSeparator(path);
    // The separator itself is dropped: "C:/Models/Cube.glm" gives "C:/Models".
    return last < 0 ? CString() : path.Left(last);
}
