#pragma once
// The most recently used files, newest first, as the File menu lists them. Adding a file that is
// already listed moves it to the top; adding to a full list drops the oldest entry.
#include <cstddef>
#include <string>
#include <vector>

#include "CString.h"

class CRecentFileList {
public:
    // size: the number of entries kept (the menu's limit is 16).
    explicit CRecentFileList(int size);

    void Add(LPCSTR pathName);
    void Remove(int index);
    // The entry of that file, where it stands now; nothing when it is not listed.
    void RemoveFile(LPCSTR pathName);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    const CString& operator[](int index) const { return m_paths[static_cast<std::size_t>(index)]; }
    // Wide enough for most paths to show whole, with the folders that tell files apart, and
    // narrow enough that the File menu keeps to the width of an ordinary menu.
    static constexpr std::size_t kMenuNameLimit = 40;
    // The menu text of an entry: "&1 " for the first, then the file as RecentFileNames shows
    // it among the others, the name alone for a file in the working folder, at most
    // kMenuNameLimit characters, its own "&" doubled so that the menu shows it as written.
    CString GetMenuText(int index) const;

private:
    int m_nSize;
    std::vector<CString> m_paths;
};
