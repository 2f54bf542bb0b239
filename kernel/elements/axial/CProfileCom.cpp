// The profile as a strip for scripting hosts. Segments and knot points are handed out in new
// wrappers made by the com library; the wrappers hold their element weakly, so a host that keeps
// one after the profile rebuilt or retyped its points gets an error instead of freed memory.
#include "CProfile.h"
#include "ComGuard.h"
#include "CPrElem.h"
#include "ElementFaces.h"

namespace {

// The owner's reference, which never holds the carrier.
constexpr LONG kOwnerReference = 1;

}  // namespace

void CProfile::SetCarrier(const CPrElem* element, IUnknown* counted)
{
    carrier = element;
    carrierCount = counted;
}

bool CProfile::IsCarrierDetached() const { return carrier != nullptr && carrier->IsDetached(); }

HRESULT CProfile::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStrip || riid == IID_IUnknown) {
            *ppv = static_cast<IStrip*>(&stripFace);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

ULONG CProfile::AddRef()
{
    const LONG count = ++refCount;
    if (carrierCount != nullptr && count > kOwnerReference) carrierCount->AddRef();
    return static_cast<ULONG>(count);
}

// The owner deletes the profile; the count only tells how many references are out. Letting go
// of the carrier may delete it and this profile with it, so the count is taken first.
ULONG CProfile::Release()
{
    const LONG count = --refCount;
    if (carrierCount != nullptr && count >= kOwnerReference) carrierCount->Release();
    return static_cast<ULONG>(count);
}

HRESULT CProfile::XStrip::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStrip) {
            *ppv = static_cast<IStrip*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == IID_IUnknown) return owner.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CProfile::XStrip::GetJointCount(int* pnCount)
{
    return ComGuard([&] {
        if (owner.IsCarrierDetached()) return ERROR_INTERNAL_ERROR;
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = owner.GetKnotPointCount();
        return S_OK;
    });
}

HRESULT CProfile::XStrip::GetElement(int index, BOOL segment, IElement** ppIElem)
{
    return ComGuard([&] {
        if (ppIElem == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *ppIElem = nullptr;
        if (owner.IsCarrierDetached()) return ERROR_INTERNAL_ERROR;
        const int last = segment ? owner.GetSegmentCount() - 1 : owner.GetSegmentCount();
        if (index < 0 || index > last) return DISP_E_BADINDEX;
        if (segment) {
            CAxiLine* s = owner.GetSegment(index);
            return s != nullptr ? ElementFaces::WrapSegment(s, ppIElem) : E_UNEXPECTED;
        }
        CAxiPointBase* p = owner.GetKnotPoint(index);
        return p != nullptr ? ElementFaces::WrapKnot(p, ppIElem) : E_UNEXPECTED;
    });
}

HRESULT CProfile::XStrip::IsClosed(BOOL* pbClosed)
{
    return ComGuard([&] {
        if (owner.IsCarrierDetached()) return ERROR_INTERNAL_ERROR;
        if (pbClosed == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pbClosed = FALSE;
        return S_OK;
    });
}
