// The axial base's own IUnknown and its IAxiBase face. Nothing here throws to a host.
#include "CAxiBase.h"
#include "ComGuard.h"

namespace {
// Without an outer object the base lives as long as its owner; the counts are constants.
constexpr ULONG kStandaloneAddRef = 2;
constexpr ULONG kStandaloneRelease = 1;
}  // namespace

HRESULT CAxiBase::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IAxiBase) || IsEqualIID(riid, IID_IUnknown)) {
            *ppv = static_cast<IAxiBase*>(&axiBaseFace);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

ULONG CAxiBase::AddRef() { return outer != nullptr ? outer->AddRef() : kStandaloneAddRef; }

ULONG CAxiBase::Release() { return outer != nullptr ? outer->Release() : kStandaloneRelease; }

HRESULT CAxiBase::XAxiBase::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IAxiBase)) {
            *ppv = static_cast<IAxiBase*>(this);
            AddRef();
            return S_OK;
        }
        if (IsEqualIID(riid, IID_IUnknown)) return owner.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CAxiBase::XAxiBase::GetCrossPosition(double* pz)
{
    return ComGuard([&] {
        if (pz == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pz = owner.crossPosition;
        return S_OK;
    });
}

HRESULT CAxiBase::XAxiBase::SetCrossPosition(double z)
{
    return ComGuard([&] {
        if (!owner.IsInRange(z)) return DISP_E_PARAMNOTOPTIONAL;
        owner.crossPosition = z;
        return S_OK;
    });
}

HRESULT CAxiBase::XAxiBase::GetCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = owner.GetSize();
        return S_OK;
    });
}

// The host counts array entries, and an entry may hold no knot yet (a fresh base has two):
// such an entry is not found rather than read through a null pointer.
bool CAxiBase::XAxiBase::HasKnotEntry(int knot) const
{
    return knot >= 0 && knot < owner.GetSize() && owner.GetAt(knot) != nullptr;
}

HRESULT CAxiBase::XAxiBase::GetKnotValue(int knot, double* pz)
{
    return ComGuard([&] {
        if (!HasKnotEntry(knot)) return TYPE_E_ELEMENTNOTFOUND;
        if (pz == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pz = owner.GetKnot(knot);
        return S_OK;
    });
}

HRESULT CAxiBase::XAxiBase::SetKnotValue(int knot, double z)
{
    return ComGuard([&] {
        if (!HasKnotEntry(knot)) return TYPE_E_ELEMENTNOTFOUND;
        return owner.SetKnot(knot, z) < 1 ? HR_CHANGE_REFUSED : S_OK;
    });
}
