#pragma once
// The placement of a section as a host sees it: the origin and axes of its frame, a translation
// and a rotation about a line. A section inside a tree answers for its top ancestor, except for
// SetOrigin, which places the section itself. The slots follow IUnknown's in this order.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_I3DObject, "{40E1DE6C-5E2E-48C9-899A-30680F21B161}");

struct I3DObject : IUnknown {
    virtual HRESULT GetOrigin(double* x, double* y, double* z) = 0;
    virtual HRESULT SetOrigin(double x, double y, double z) = 0;
    virtual HRESULT GetAxis(int nAxis, double* x, double* y, double* z) = 0;
    virtual HRESULT Translate(double vx, double vy, double vz) = 0;
    // dAng in degrees about the line through (xAxis, yAxis, zAxis) along the direction given.
    virtual HRESULT Rotate(double dAng, double xAxis, double yAxis, double zAxis, double vxDirAxis,
                           double vyDirAxis, double vzDirAxis) = 0;

protected:
    ~I3DObject() = default;
};
