#pragma once
// The six clip planes of a section, by index 0..5. The slots follow IUnknown's in this order.
#include "IUnknown.h"

struct IClipPlane;

DEFINE_COM_GUID(IID_IClipArray, "{5BA49A3E-A945-4B61-B042-7A3EAADF5FFB}");

struct IClipArray : IUnknown {
    // The enabled flag of the plane that actually cuts: the shared plane when the plane uses one.
    virtual HRESULT IsEnabled(int nPlane, BOOL* pbEnabled) = 0;
    virtual HRESULT Enable(int nPlane, BOOL bEnable) = 0;
    virtual HRESULT GetClipPlane(int nPlane, IClipPlane** ppIPlane) = 0;

protected:
    ~IClipArray() = default;
};
