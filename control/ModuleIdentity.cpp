/*
 * Chains the build's module name into the product key name, then uses that name for the registry
 * lookups.
 */
#include "ModuleIdentity.h"

#include "BuildIdentity.h"
#include "COleObjectFactory.h"
#include "InstallFolder.h"

CString GetModuleName() { return kModuleName; }

CString GetProductKeyName() { return FormatProductKeyName(GetModuleName()); }

CString GetThisModulePath() { return AfxGetModulePath(); }

// The caller owns the handle and closes it with RegCloseKey.
HKEY OpenVersionKey(bool readOnly) { return OpenProductKey(GetProductKeyName(), readOnly); }

CString GetInstallFolder() { return GetInstallFolderOf(GetProductKeyName(), GetThisModulePath()); }
