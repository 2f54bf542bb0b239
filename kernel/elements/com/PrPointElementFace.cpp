/*
 * Shows the two coordinates of a profile point as parameters 0 and 1. The values, names and name
 * lookup come from the owning point, while this face checks indexes and pointers and turns the
 * point's answers into result codes. Apart from QueryInterface, the interface methods here first
 * ask whether the point is detached, so that refusal wins over a bad index or a null pointer.
 */
#include "PrPointElementFace.h"

#include "ComGuard.h"
#include "ElemNamedAccess.h"

static_assert(kElementFaceIid == IID_IElement);

namespace {

// Must stay in step with IsComponent, which spells out the accepted indexes.
constexpr int kComponentCount = 2;

bool IsComponent(int index) { return index == 0 || index == 1; }

OwnedElementFace* MakePointFace(CPrElem& owner)
{
    // Null for an element that is not a CPrPoint, so no face is made for it.
    auto* point = dynamic_cast<CPrPoint*>(&owner);
    return point != nullptr ? new PrPointElementFace(*point) : nullptr;
}

// Every program linked with this library registers the face when it starts.
const bool g_registered = (ElementFaces::RegisterOwnedFace(RUNTIME_CLASS(CPrPoint), &MakePointFace), true);

}  // namespace

// A detached point answers as a live one: it is alive, and its other methods refuse.
HRESULT PrPointElementFace::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        if (ppvObject == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // IUnknown goes to the point as well, so asking the face for its identity gives the same
        // answer as asking the point.
        if (riid != IID_IElement) return m_owner.QueryInterface(riid, ppvObject);
        *ppvObject = static_cast<IElement*>(this);
        AddRef();
        return S_OK;
    });
}

HRESULT PrPointElementFace::GetParamCount(int* pnCount)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = kComponentCount;
        return S_OK;
    });
}

HRESULT PrPointElementFace::GetParam(int index, double* pd)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        if (!IsComponent(index)) return DISP_E_BADINDEX;
        if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pd = m_owner.GetComponentValue(index);
        return S_OK;
    });
}

HRESULT PrPointElementFace::SetParam(int index, double d)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        if (!IsComponent(index)) return DISP_E_BADINDEX;
        // Only a negative result is a refusal; zero and positive ones both count as success.
        return m_owner.SetComponentValue(index, d) < 0 ? HR_CHANGE_REFUSED : S_OK;
    });
}

HRESULT PrPointElementFace::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        // The name becomes an index through this face's GetParamId, and GetParam does the rest: a
        // name that resolves to 1 reads GetComponentValue(1). A name the point does not know ends
        // as DISP_E_UNKNOWNNAME.
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT PrPointElementFace::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT PrPointElementFace::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        if (paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (index > 1) return DISP_E_BADINDEX;
        return ReturnElemText(m_owner.GetComponentName(index), paramName);
    });
}

HRESULT PrPointElementFace::GetParamId(const char* szParamName, int* plId)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        return m_owner.GetParamId(szParamName, plId);
    });
}

HRESULT PrPointElementFace::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
        return ReturnElemText("2DPoint", name);
    });
}
