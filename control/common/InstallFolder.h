#pragma once
// Where the product was installed: the installer records the folder under the product key,
// "SOFTWARE\Zelnor\<module name>\<version>" below HKEY_LOCAL_MACHINE, as the value
// "InstallDir". Without a usable value the folder of the control's own module file stands in.
// The control's default model is this folder followed directly by "Models/Cube.glm".
#include "CString.h"
#include "Registry.h"

constexpr unsigned kProductVersionMajor = 1;
constexpr unsigned kProductVersionMinor = 2;
// The buffer the value is read into.
constexpr DWORD kInstallDirBufferSize = 260;
// A stored folder shorter than this is taken as not set.
constexpr int kInstallDirMinLength = 4;

// "%1u.%1u" of the product version: "1.2".
CString GetVersionString();
// "SOFTWARE\Zelnor\<name>\" followed by the version string.
CString FormatProductKeyName(const CString& name);
// The product key below HKEY_LOCAL_MACHINE, for reading (readOnly) or with full access; null
// when it cannot be opened.
HKEY OpenProductKey(const CString& keyName, bool readOnly);
// The install folder for a product key and the control's module file: "InstallDir" as stored
// when it has at least four characters, else the module's folder ending in "/" (also when the
// key or the value is missing or cannot be read).
CString GetInstallFolderOf(const CString& keyName, const CString& modulePath);
