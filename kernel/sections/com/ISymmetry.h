#pragma once
// A symmetry as a host scripts it: its kind, whether it is applied, how many copies it makes,
// whether its marker shows and whether the copies repeat the section's children. Slot order is
// the type library's; the type string follows the including target's string convention
// (ComString.h).
#include "ComString.h"
#include "IUnknown.h"

DEFINE_COM_GUID(IID_ISymmetry, "{DD7170B9-4740-47CA-AC55-E3BEA13A48F4}");

struct ISymmetry : IUnknown {
    virtual HRESULT GetType(COM_STRING_OUT type) = 0;
    virtual HRESULT IsEnabled(BOOL* pbEnabled) = 0;
    virtual HRESULT Enable(BOOL bEnable) = 0;
    virtual HRESULT GetRepeatCount(int* pnCount) = 0;
    virtual HRESULT SetRepeatCount(int nCount) = 0;
    virtual HRESULT IsVisible(BOOL* pbVisible) = 0;
    virtual HRESULT SetVisible(BOOL bVisible) = 0;
    virtual HRESULT SetIncludeChildren(BOOL bInclude) = 0;
    virtual HRESULT GetIncludeChildren(BOOL* pbInclude) = 0;

protected:
    ~ISymmetry() = default;
};
