#pragma once
// A chain of elements as a scripting host walks it: joints and segments, each handed out as
// its IElement. Answered by outlines and by profiles (whose knot points are the joints).
#include "IUnknown.h"

struct IElement;

DEFINE_COM_GUID(IID_IStrip, "{2D2C0BC3-28FE-4886-8591-1426C3CA2098}");

struct IStrip : IUnknown {
    virtual HRESULT GetJointCount(int* pnCount) = 0;
    // segment nonzero: the segment at index, else the joint at index; one reference for the
    // caller.
    virtual HRESULT GetElement(int index, BOOL segment, IElement** ppIElem) = 0;
    virtual HRESULT IsClosed(BOOL* pbClosed) = 0;

protected:
    ~IStrip() = default;
};
