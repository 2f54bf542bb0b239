#pragma once
// The COM interfaces of the view engine: ILook (scripts turn, zoom and move the view), ILookObject
// (the viewing frame read as a 3D object) and IDrawClients (extra drawables painted after the
// model). Slot order is the table order hosts call by position.
#include "Guid.h"
#include "HResult.h"
#include "IUnknown.h"

DEFINE_COM_GUID(IID_ILook, "{84E6906D-DB03-426E-8D47-E722DF306D68}");
DEFINE_COM_GUID(IID_ILookObject, "{862940CE-1F49-4F79-A82B-B532A80F864B}");
DEFINE_COM_GUID(IID_IDrawClients, "{7A9B736A-1369-45ED-A673-4BF2A846D31F}");

struct ILook : public IUnknown {
    virtual HRESULT Translate(double vx, double vy, double vz) = 0;
    virtual HRESULT Rotate(double angleDegrees, double vx, double vy, double vz) = 0;
    virtual HRESULT Zoom(double scale) = 0;
    virtual HRESULT ZoomEx(double scale, double centerx, double centery, double centerz) = 0;
    virtual HRESULT GetViewingVolume(int nAxis, double* pdMin, double* pdMax) = 0;
    virtual HRESULT SetViewingVolume(int nAxis, double dMin, double dMax) = 0;

protected:
    ~ILook() = default;
};

struct ILookObject : public IUnknown {
    virtual HRESULT GetOrigin(double* x, double* y, double* z) = 0;
    virtual HRESULT SetOrigin(double x, double y, double z) = 0;
    virtual HRESULT GetAxis(int nAxis, double* x, double* y, double* z) = 0;
    virtual HRESULT Translate(double vx, double vy, double vz) = 0;
    virtual HRESULT Rotate(double dAng, double xAxis, double yAxis, double zAxis, double vxDirAxis,
                           double vyDirAxis, double vzDirAxis) = 0;

protected:
    ~ILookObject() = default;
};

struct IDrawClients : public IUnknown {
    // The length of the list after the call.
    virtual LONG RemoveClient(void* client) = 0;

protected:
    ~IDrawClients() = default;
};
