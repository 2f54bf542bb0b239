#pragma once
// The private face that adds knots to a swept section's axis and splits its outline segments.
// Not in the type library. Slots in this order after IUnknown's.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IKnotEdit, "{2DF73949-1E89-4F5C-B303-ABCE524154E8}");

struct IKnotEdit : IUnknown {
    // The index of the new knot as a plain integer, or DISP_E_PARAMNOTOPTIONAL when z lies on
    // a knot already there.
    virtual HRESULT InsertKnot(double z) = 0;
    // Splits outline segment index in two at its middle at the cross position.
    virtual HRESULT SplitSegment(int index) = 0;

protected:
    ~IKnotEdit() = default;
};
