#pragma once
// The control module's own name, file and product key, and its install folder.
#include "CString.h"
#include "Registry.h"

// "BrenvixNet" or "Brenvix": the build's module file name without its extension.
CString GetModuleName();
CString GetProductKeyName();
// The control module's file.
CString GetThisModulePath();
// The product key of this build (see InstallFolder.h); null when it cannot be opened.
HKEY OpenVersionKey(bool readOnly);
// See GetInstallFolderOf.
CString GetInstallFolder();
