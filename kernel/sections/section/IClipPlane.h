#pragma once
// The scripting face of a clip plane: its own enabled flag, its normal as an axis, sharing,
// side and whether it cuts the section's children. The slots follow IUnknown's in this order;
// hosts call them by position.
#include "IAxis.h"

DEFINE_COM_GUID(IID_IClipPlane, "{D6343128-DCAF-42B2-B544-9FC81BB76B48}");

struct IClipPlane : IUnknown {
    virtual HRESULT IsEnabled(BOOL* pbEnabled) = 0;
    virtual HRESULT Enable(BOOL bEnable) = 0;
    virtual HRESULT GetNormal(IAxis** ppIAxis) = 0;
    virtual HRESULT Share(BOOL bShare) = 0;
    // The identifier of the shared plane in use, 0 for none; UseShared takes such an identifier.
    virtual HRESULT GetID(LONG* plId) = 0;
    virtual HRESULT UseShared(LONG lID) = 0;
    virtual HRESULT SelectSide(BOOL bPositive) = 0;
    virtual HRESULT SetClipChildren(BOOL bClip) = 0;
    virtual HRESULT GetClipChildren(BOOL* pbClip) = 0;

protected:
    ~IClipPlane() = default;
};
