#pragma once
// The parameters of an element as whole profiles: each parameter's profile along the axis,
// handed out as a strip of axial elements.
#include "IStrip.h"
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IElementComp, "{F87D6FED-291D-44F3-8E34-FBE71B83C6E2}");

struct IElementComp : IUnknown {
    virtual HRESULT GetParamComponent(int index, IStrip** ppIStrip) = 0;
    // The name as the element's IElement::GetParamId knows it.
    virtual HRESULT GetNamedParamComponent(const char* szParamName, IStrip** ppIStrip) = 0;

protected:
    ~IElementComp() = default;
};
