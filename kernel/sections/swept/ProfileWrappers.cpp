/*
 * Forwards each wrapping request to the maker registered for it, or clears the result and returns
 * E_NOINTERFACE when there is none.
 */
#include "ProfileWrappers.h"

namespace {

struct Makers {
    ProfileWrappers::SegmentMaker segment = nullptr;
    ProfileWrappers::JointMaker joint = nullptr;
};

Makers& TheMakers()
{
    // Built on first use, so makers registered during another source file's static initialisation
    // find it ready.
    static Makers makers;
    return makers;
}

}  // namespace

void ProfileWrappers::Register(SegmentMaker segmentMaker, JointMaker jointMaker)
{
    TheMakers() = {segmentMaker, jointMaker};
}

HRESULT ProfileWrappers::WrapSegment(CMLine* segment, IElement** out)
{
    if (TheMakers().segment == nullptr) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return TheMakers().segment(segment, out);
}

HRESULT ProfileWrappers::WrapJoint(C2DPoint* joint, I2DStrip* strip, IElement** out)
{
    if (TheMakers().joint == nullptr) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return TheMakers().joint(joint, strip, out);
}
