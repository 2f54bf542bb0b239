#pragma once
// A point a host reads and moves: the axis point of a rotation, the point of a plane, the vector
// of a translation.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_ILocation, "{614170D7-7B06-4CDD-B4C8-9191B418A215}");

struct ILocation : IUnknown {
    virtual HRESULT GetLocation(double* pdX, double* pdY, double* pdZ) = 0;
    virtual HRESULT SetLocation(double dX, double dY, double dZ) = 0;

protected:
    ~ILocation() = default;
};
