// Registers the wrappers through which a profile's IStrip hands out its segments and knot
// points, for every program linked with this library.
#include "AxiLineElemWrapper.h"
#include "AxiPointElemWrapper.h"
#include "ElementFaces.h"

namespace {

// The wrapper starts without references: the query gives the host its one.
template <class Wrapper, class Element>
HRESULT MakeWrapper(Element* element, IElement** out)
{
    auto* wrapper = new Wrapper(element);
    const HRESULT hr = wrapper->QueryInterface(IID_IElement, reinterpret_cast<void**>(out));
    if (hr != S_OK) delete wrapper;
    return hr;
}

const bool g_registered =
    (ElementFaces::RegisterWrappers(&MakeWrapper<AxiLineElemWrapper, CAxiLine>,
                                    &MakeWrapper<AxiPointElemWrapper, CAxiPointBase>),
     true);

}  // namespace
