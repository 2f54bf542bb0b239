#pragma once
// The lock count of an in-process server module: live objects and class-factory locks. Every
// module links its own copy of this library, so the count is the module's own; the module may
// be unloaded when it is zero.
#include "AfxTypes.h"
#include "HResult.h"

void ComModuleLock();
void ComModuleUnlock();
LONG ComModuleLockCount();
// S_OK when nothing holds the module, else S_FALSE (DllCanUnloadNow).
HRESULT ComModuleCanUnloadNow();

// Holds the module for the life of an object.
class ComModuleLockScope {
public:
    ComModuleLockScope() { ComModuleLock(); }
    ~ComModuleLockScope() { ComModuleUnlock(); }
    ComModuleLockScope(const ComModuleLockScope&) { ComModuleLock(); }
    ComModuleLockScope& operator=(const ComModuleLockScope&) { return *this; }
};
