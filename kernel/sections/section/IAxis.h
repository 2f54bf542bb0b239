#pragma once
// A located direction: the axis of a rotation, the normal of a mirror or clip plane. The table
// is the location's two methods followed by the direction's two.
#include "ILocation.h"

DEFINE_COM_GUID(IID_IAxis, "{9E879F88-F6C2-4021-91A1-898AC55715A5}");

struct IAxis : ILocation {
    virtual HRESULT GetDirection(double* pdVX, double* pdVY, double* pdVZ) = 0;
    virtual HRESULT SetDirection(double dVX, double dVY, double dVZ) = 0;

protected:
    ~IAxis() = default;
};
