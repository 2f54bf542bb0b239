#pragma once
// The exports of a control module, looked up by name by hosts and by the object-creation
// runtime. The drawing helpers that every module exports are declared in GLPrimitives.h.
#include "ComGuard.h"
#include "Guid.h"
#include "HResult.h"
#include "TypeInfo.h"

extern "C" {
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
// The module's type library (what its registration names): the control's dispatch interface as
// a control of this module describes it, and its event interface, which has no members.
HRESULT DllGetTypeLib(ITypeLib** library);
// Shows the About dialog modally; 0 when it has closed.
int ShowAbout();
}
