#include "WriteFileThroughTemporary.h"

#include <cstdio>

#include "CFile.h"

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write)
{
    if (path.IsEmpty()) return false;
    const CString temporary = path + kSavingSuffix;
    CFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite)) return false;
    try {
        write(file);
        file.Close();
    } catch (...) {
        file.Abort();
        std::remove(temporary);
        throw;
    }
    if (std::rename(temporary, path) != 0) {
        std::remove(temporary);
        return false;
    }
    return true;
}
