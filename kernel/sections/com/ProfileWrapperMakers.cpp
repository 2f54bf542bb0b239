// Registers the wrappers through which a surface of revolution's IStrip hands out its profile
// segments and joints, for every program linked with this library.
#include "C2DPointElemWrapper.h"
#include "IElement.h"
#include "LineElemWrapper.h"
#include "ProfileWrappers.h"

namespace {

// The wrappers start without references: the query gives the host its one.
HRESULT MakeSegmentWrapper(CMLine* segment, IElement** out)
{
    auto* wrapper = new LineElemWrapper(segment);
    const HRESULT hr = wrapper->QueryInterface(IID_IElement, reinterpret_cast<void**>(out));
    if (hr != S_OK) delete wrapper;
    return hr;
}

HRESULT MakeJointWrapper(C2DPoint* joint, I2DStrip* strip, IElement** out)
{
    auto* wrapper = new C2DPointElemWrapper(joint);
    const HRESULT hr = wrapper->QueryInterface(IID_IElement, reinterpret_cast<void**>(out));
    if (hr != S_OK) {
        delete wrapper;
        return hr;
    }
    wrapper->SetStrip(strip);
    return S_OK;
}

const bool g_registered = (ProfileWrappers::Register(&MakeSegmentWrapper, &MakeJointWrapper), true);

}  // namespace
