/*
 * Builds the versioned product key name and finds the install folder from it, falling back on the
 * module's own path.
 */
#include "InstallFolder.h"

#include <cstdio>

#include "PathUtilities.h"

CString GetVersionString()
{
    char text[32];
    // The 1 is a minimum width, so a minor version of 12 would print whole.
    std::snprintf(text, sizeof text, "%1u.%1u", kProductVersionMajor, kProductVersionMinor);
    return text;
}

CString FormatProductKeyName(const CString& name)
{
    CString key = "SOFTWARE\\Zelnor\\";
    key += name;
    key += "\\";
    key += GetVersionString();
    return key;
}

HKEY OpenProductKey(const CString& keyName, bool readOnly)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, readOnly ? KEY_READ : KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

namespace {

// "InstallDir" of the key; empty when it cannot be read.
CString ReadInstallDir(HKEY key)
{
    char buffer[kInstallDirBufferSize] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    // Guarantees a terminator even if the stored string lacks one.
    buffer[kInstallDirBufferSize - 1] = '\0';
    return buffer;
}

}  // namespace

CString GetInstallFolderOf(const CString& keyName, const CString& modulePath)
{
    if (HKEY key = OpenProductKey(keyName, true)) {
        const CString stored = ReadInstallDir(key);
        RegCloseKey(key);
        // "C:\" has three characters and is refused. A longer value is returned untouched, with no
        // separator added.
        if (stored.GetLength() >= kInstallDirMinLength) return stored;
    }
    // "C:\Zelnor\Brenvix.ocx" gives "C:\Zelnor", then "C:/Zelnor", then "C:/Zelnor/".
    CString folder = GetFolderPart(modulePath);
    NormaliseSlashes(folder);
    folder += "/";
    return folder;
}
