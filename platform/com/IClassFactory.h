#pragma once
// The class factory of an in-process server, and the server's exported entry points.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}");

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The exports an in-process server module carries, looked up by these names.
using DllGetClassObjectFunc = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();
