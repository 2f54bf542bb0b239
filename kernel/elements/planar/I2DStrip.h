#pragma once
// The private face through which a joint's editor asks the strip that holds the joint whether a
// move is acceptable. Past the three IUnknown slots the methods are plain in-process calls with
// plain results, not HRESULTs: the caller and the strip always live in one module.
#include "IUnknown.h"

class AngularRanges;
class C2DPoint;
class CMLine;

DEFINE_COM_GUID(IID_I2DStrip, "{D6F912C9-60D0-477A-BC11-7BB3A53D420F}");

struct I2DStrip : IUnknown {
    virtual bool HasSegment(CMLine* segment) = 0;
    virtual bool HasJoint(C2DPoint* joint) = 0;
    virtual BOOL GetJointFlag(C2DPoint* joint) = 0;
    virtual void SetJointFlag(C2DPoint* joint, BOOL flag) = 0;
    virtual bool IsEndJoint(C2DPoint* joint) = 0;
    virtual bool IsValid() = 0;
    // False when a segment that meets at the joint cannot follow its new position.
    virtual bool UpdateAtJoint(C2DPoint* joint) = 0;
    virtual void GetJointTangent(C2DPoint* joint, AngularRanges& set) = 0;

protected:
    ~I2DStrip() = default;
};
