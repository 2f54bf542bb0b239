#pragma once
// The exports of a control module, looked up by name by hosts and by the object-creation
// runtime. The drawing helpers that every module exports are declared in GLPrimitives.h.
#include "ComGuard.h"
#include "Guid.h"
#include "HResult.h"

extern "C" {
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
// Shows the About dialog modally; 0 when it has closed.
int ShowAbout();
}
