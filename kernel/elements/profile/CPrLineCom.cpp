// The segment as a COM object: its object QueryInterface and reference count, the string-free
// behaviour of its IElement face (which the com library wraps and guards) and its IElementComp
// face. A detached segment answers QueryInterface as a live one (it is still alive) and
// ERROR_INTERNAL_ERROR from every other method, touching nothing.
#include <cstring>

#include "CAxiBase.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "ComGuard.h"
#include "ElementFaces.h"

namespace {

// Every pointer handed out carries one reference that the client must release, so the face is
// counted before the pointer is stored.
HRESULT Hand(IUnknown* face, void** ppv)
{
    face->AddRef();
    *ppv = face;
    return S_OK;
}

}  // namespace

HRESULT CPrLine::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *ppv = nullptr;
        // IUnknown and the element interface share one branch, so both queries yield the same
        // pointer. COM compares IUnknown pointers to decide whether two interfaces belong to one
        // object.
        if (riid == kElementFaceIid || riid == IID_IUnknown) {
            if (IElement* face = GetElementFace()) {
                AddRef();  // the face counts on this object
                *ppv = face;
                return S_OK;
            }
            // Without a com library the object's identity is its IElementComp part.
            if (riid == IID_IUnknown) return Hand(&compFace, ppv);
            return E_NOINTERFACE;
        }
        if (riid == IID_IElementComp) return Hand(&compFace, ppv);
        if (riid == IID_IParamRange) {
            // A flat segment fails the cast and falls through to E_NOINTERFACE, with *ppv already
            // null.
            if (auto* arc = dynamic_cast<CPrArc*>(this)) return Hand(arc->GetParamRangeFace(), ppv);
        }
        return E_NOINTERFACE;
    });
}

ULONG CPrLine::AddRef() { return static_cast<ULONG>(++refCount); }

// The caller's pointer is dead once this returns 0. The result is the literal 0 because no member
// may be read after the delete; the virtual destructor lets an arc be destroyed through this base
// method.
ULONG CPrLine::Release()
{
    if (--refCount > 0) return static_cast<ULONG>(refCount);
    delete this;
    return 0;
}

IElement* CPrLine::GetElementFace()
{
    // The face is made once and kept for later queries. When none can be made the member stays
    // null, so the next call tries again.
    if (elementFace == nullptr) elementFace.reset(ElementFaces::MakeOwnedFace(*this));
    return elementFace != nullptr ? elementFace->GetInterface() : nullptr;
}

// ---- IElement, string-free ----

HRESULT CPrLine::GetParamCount(int* pnCount)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *pnCount = IsArc() ? 1 : 0;
    return S_OK;
}

// Leaves *arc unwritten when the segment is detached, which is why the callers start from a null
// pointer.
HRESULT CPrLine::FindParamOwner(CPrArc** arc)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    *arc = dynamic_cast<CPrArc*>(this);
    return *arc != nullptr ? S_OK : DISP_E_PARAMNOTFOUND;
}

HRESULT CPrLine::GetParam(int index, double* pd)
{
    CPrArc* arc = nullptr;
    const HRESULT hr = FindParamOwner(&arc);
    if (hr != S_OK) return hr;
    if (index != 0) return DISP_E_BADINDEX;
    if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (GetAxis() == nullptr) return ERROR_INTERNAL_ERROR;
    *pd = arc->GetCurvatureProfile().GetValue(GetAxis()->GetCrossPosition());
    return S_OK;
}

HRESULT CPrLine::SetParam(int index, double d)
{
    CPrArc* arc = nullptr;
    const HRESULT hr = FindParamOwner(&arc);
    // Only the detached answer is passed on. A flat segment gets DISP_E_BADINDEX here, whereas
    // GetParam reports DISP_E_PARAMNOTFOUND for it.
    if (hr == ERROR_INTERNAL_ERROR) return hr;
    if (arc == nullptr || index != 0) return DISP_E_BADINDEX;
    if (GetAxis() == nullptr) return ERROR_INTERNAL_ERROR;
    const int result = arc->GetCurvatureProfile().SetValueAtIfChanged(GetAxis()->GetCrossPosition(), d);
    // Setting the value already present is a success too: only a negative result means that the
    // profile refused d.
    return result < 0 ? HR_CHANGE_REFUSED : S_OK;
}

HRESULT CPrLine::GetParamName(int index, const char** name)
{
    CPrArc* arc = nullptr;
    const HRESULT hr = FindParamOwner(&arc);
    if (hr != S_OK) return hr;
    if (index != 0) return DISP_E_BADINDEX;
    *name = arc->GetCurvatureParamName();
    return S_OK;
}

HRESULT CPrLine::GetParamId(const char* name, int* plId)
{
    const char* expected = nullptr;
    // GetParamName also screens the segment, so a detached or flat one returns its own code before
    // name and plId are looked at.
    const HRESULT hr = GetParamName(0, &expected);
    if (hr != S_OK) return hr;
    // The match is exact and case-sensitive, and a wrong name gets the same code as a missing
    // argument.
    if (name == nullptr || plId == nullptr || std::strcmp(name, expected) != 0) return DISP_E_PARAMNOTOPTIONAL;
    *plId = 0;
    return S_OK;
}

HRESULT CPrLine::GetElemClassName(const char** name)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    *name = IsArc() ? "2DArc" : "2DLine";
    return S_OK;
}

HRESULT CPrLine::GetParamComponent(int, IStrip** ppIStrip)
{
    CPrArc* arc = nullptr;
    const HRESULT hr = FindParamOwner(&arc);
    if (hr != S_OK) return hr;
    return arc->GetCurvatureProfile().QueryInterface(IID_IStrip, reinterpret_cast<void**>(ppIStrip));
}
