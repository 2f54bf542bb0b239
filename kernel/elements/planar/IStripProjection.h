#pragma once
// The private face that measures one 2D strip against another.
#include "IUnknown.h"

class CMLineStrip;

DEFINE_COM_GUID(IID_IStripProjection, "{3A17DDD6-F142-4F67-98B7-56C65F01CE38}");

struct IStripProjection : IUnknown {
    // The smallest distance between a segment of this strip and one of other, with the two
    // points that measure gave (either point array may be null); the first nearest pair in list
    // order wins. Each pair is measured between the pieces of curve themselves (NearestPair),
    // so a point beyond a segment's ends is never taken. *flag is 1 when a pair was measured and
    // 0 when either strip has no complete segment (then *dist is 1.6e308 and both points
    // (0, 0)).
    virtual HRESULT DistToStrip(CMLineStrip* other, double* dist, WORD* flag, double onThis[2],
                                double onOther[2]) = 0;
    // Slots kept for the table's layout; both answer DISP_E_PARAMNOTOPTIONAL.
    virtual HRESULT Reserved1(void* first, void* second) = 0;
    virtual HRESULT Reserved2(void* first, void* second, void* third) = 0;

protected:
    ~IStripProjection() = default;
};
