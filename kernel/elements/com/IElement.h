#pragma once
// The kernel's generic parameter interface: an element shows a few named real parameters that
// a host reads and sets by index or by name, and tells its class name. Slot order is the type
// library's; string results follow the including target's string convention (ComString.h).
#include "ComString.h"
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IElement, "{39C6B29E-EC14-4B88-AA47-F46E3D5D2B1A}");

struct IElement : IUnknown {
    virtual HRESULT GetParamCount(int* pnCount) = 0;
    virtual HRESULT GetParam(int index, double* pd) = 0;
    virtual HRESULT SetParam(int index, double d) = 0;
    virtual HRESULT GetNamedParam(const char* szParamName, double* pd) = 0;
    virtual HRESULT SetNamedParam(const char* szParamName, double d) = 0;
    virtual HRESULT GetParamName(int index, COM_STRING_OUT paramName) = 0;
    virtual HRESULT GetParamId(const char* szParamName, int* plId) = 0;
    virtual HRESULT GetElemClassName(COM_STRING_OUT name) = 0;

protected:
    ~IElement() = default;
};
