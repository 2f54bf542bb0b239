/*
 * Passes IElement calls on to the outline segment that owns the face, adding the string convention
 * and the named forms. While the program starts, MakeFace is registered for the runtime class of
 * CPrLine, and it later builds a face for a given segment. The face keeps no state beyond the
 * reference to its owner.
 */
#include "PrLineElementFace.h"

#include "ComGuard.h"
#include "ElemNamedAccess.h"

// Stops the build if kElementFaceIid and IElement's own identifier ever differ.
static_assert(kElementFaceIid == IID_IElement);

namespace {

OwnedElementFace* MakeFace(CPrElem& owner)
{
    // An element that is not a CPrLine gets no face, and the caller sees null.
    auto* segment = dynamic_cast<CPrLine*>(&owner);
    return segment != nullptr ? new PrLineElementFace(*segment) : nullptr;
}

// Every link of a com library is whole-archive, so this runs in every program that has one.
const bool registered = [] {
    ElementFaces::RegisterOwnedFace(RUNTIME_CLASS(CPrLine), &MakeFace);
    return true;
}();

}  // namespace

HRESULT PrLineElementFace::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        if (ppvObject == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // Only the identity leads back to the object; its other faces are the object's to hand out.
        if (riid == IID_IUnknown) return owner.QueryInterface(riid, ppvObject);
        *ppvObject = nullptr;
        // The result is already null here, so a refused request leaves no stale pointer with the
        // caller.
        if (riid != IID_IElement) return E_NOINTERFACE;
        AddRef();
        *ppvObject = static_cast<IElement*>(this);
        return S_OK;
    });
}

HRESULT PrLineElementFace::GetParamCount(int* pnCount)
{
    return ComGuard([&] { return owner.GetParamCount(pnCount); });
}

HRESULT PrLineElementFace::GetParam(int index, double* pd)
{
    return ComGuard([&] { return owner.GetParam(index, pd); });
}

HRESULT PrLineElementFace::SetParam(int index, double d)
{
    return ComGuard([&] { return owner.SetParam(index, d); });
}

HRESULT PrLineElementFace::GetParamId(const char* szParamName, int* plId)
{
    return ComGuard([&] { return owner.GetParamId(szParamName, plId); });
}

HRESULT PrLineElementFace::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        // GetNamedParamOf reports any failed GetParamId as DISP_E_UNKNOWNNAME, so a detached
        // segment has to be told apart before the name is looked up.
        if (owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT PrLineElementFace::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        if (owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT PrLineElementFace::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        const char* text = nullptr;
        const HRESULT hr = owner.GetParamName(index, &text);
        // The segment's refusal goes first: a bad index together with a null paramName reports the
        // segment's error, not the missing argument.
        if (hr != S_OK) return hr;
        if (paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return ReturnElemText(text, paramName);
    });
}

HRESULT PrLineElementFace::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        const char* text = nullptr;
        const HRESULT hr = owner.GetElemClassName(&text);
        if (hr != S_OK) return hr;
        if (name == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return ReturnElemText(text, name);
    });
}
