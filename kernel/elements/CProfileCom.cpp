// The profile as a strip for scripting hosts. Segments and knot points are handed out in new
// wrappers made by the com library; the wrappers hold their element weakly, so a host that keeps
// one after the profile rebuilt or retyped its points gets an error instead of freed memory.
#include "CProfile.h"
#include "ElementFaces.h"

HRESULT CProfile::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IStrip || riid == IID_IUnknown) {
        *ppv = static_cast<IStrip*>(&stripFace);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CProfile::AddRef() { return static_cast<ULONG>(++refCount); }

// The owner deletes the profile; the count only tells how many references are out.
ULONG CProfile::Release() { return static_cast<ULONG>(--refCount); }

HRESULT CProfile::XStrip::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IStrip) {
        *ppv = static_cast<IStrip*>(this);
        AddRef();
        return S_OK;
    }
    if (riid == IID_IUnknown) return owner.QueryInterface(riid, ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CProfile::XStrip::GetJointCount(int* pnCount)
{
    if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *pnCount = owner.GetKnotPointCount();
    return S_OK;
}

HRESULT CProfile::XStrip::GetElement(int index, BOOL segment, IElement** ppIElem)
{
    if (ppIElem == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *ppIElem = nullptr;
    const int last = segment ? owner.GetSegmentCount() - 1 : owner.GetSegmentCount();
    if (index < 0 || index > last) return DISP_E_BADINDEX;
    if (segment) {
        CAxiLine* s = owner.GetSegment(index);
        return s != nullptr ? ElementFaces::WrapSegment(s, ppIElem) : E_UNEXPECTED;
    }
    CAxiPointBase* p = owner.GetKnotPoint(index);
    return p != nullptr ? ElementFaces::WrapKnot(p, ppIElem) : E_UNEXPECTED;
}

HRESULT CProfile::XStrip::IsClosed(BOOL* pbClosed)
{
    if (pbClosed == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *pbClosed = FALSE;
    return S_OK;
}
