#pragma once
// The scripting face of an axial base: the cross position at which a host inspects the section
// and the knot values. The slots follow IUnknown's in this order; hosts call them by position.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IAxiBase, "{BBF3C596-9FE4-4D51-B711-7C47C1F582A5}");

struct IAxiBase : public IUnknown {
    virtual HRESULT GetCrossPosition(double* pz) = 0;
    virtual HRESULT SetCrossPosition(double z) = 0;
    virtual HRESULT GetCount(int* pnCount) = 0;
    virtual HRESULT GetKnotValue(int knot, double* pz) = 0;
    virtual HRESULT SetKnotValue(int knot, double z) = 0;

protected:
    ~IAxiBase() = default;
};
