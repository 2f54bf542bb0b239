#pragma once
// The link between the surface of revolution's IStrip and the string-typed IElement wrappers of
// its profile segments and joints. Only the com libraries (built once per string convention)
// can make the wrappers; they register their makers here when the program starts. Without a
// com library the IStrip answers E_NOINTERFACE for every element.
#include "HResult.h"

struct I2DStrip;
struct IElement;
class C2DPoint;
class CMLine;

class ProfileWrappers {
public:
    // A new wrapper's IElement with one reference into *out; S_OK or an error code.
    using SegmentMaker = HRESULT (*)(CMLine* segment, IElement** out);
    // The joint wrapper also keeps the strip (one reference of its own) through which its moves
    // are accepted.
    using JointMaker = HRESULT (*)(C2DPoint* joint, I2DStrip* strip, IElement** out);

    static void Register(SegmentMaker segmentMaker, JointMaker jointMaker);
    static HRESULT WrapSegment(CMLine* segment, IElement** out);
    static HRESULT WrapJoint(C2DPoint* joint, I2DStrip* strip, IElement** out);
};
