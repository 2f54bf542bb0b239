/*
 * Shows a 2D segment's curvature as parameter 0 when the segment is an arc, and no parameters when
 * it is straight. Indexed calls go through FindArc, which looks the segment up afresh each time
 * and chooses the refusal. Named calls turn the name into an index with GetParamId and then reuse
 * the indexed methods.
 */
#include "LineElemWrapper.h"

#include <cmath>

#include "CMArc.h"
#include "ComGuard.h"
#include "ElemNamedAccess.h"
#include "NumericConstants.h"

namespace {

constexpr const char* kCurvatureName = "Curvature";

}  // namespace

// The count starts at zero, so the creator holds no reference until it calls AddRef or
// QueryInterface.
LineElemWrapper::LineElemWrapper(CMLine* element) : m_element(element) { SetRefCount(0); }

HRESULT LineElemWrapper::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        return QueryElementFace(this, riid, ppvObject);
    });
}

HRESULT LineElemWrapper::GetParamCount(int* pnCount)
{
    return ComGuard([&] {
        CMLine* element = m_element.Get();
        if (element == nullptr) return ERROR_INTERNAL_ERROR;
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = dynamic_cast<CMArc*>(element) != nullptr ? 1 : 0;
        return S_OK;
    });
}

HRESULT LineElemWrapper::FindArc(int index, CMArc** arc) const
{
    CMLine* element = m_element.Get();
    if (element == nullptr) return ERROR_INTERNAL_ERROR;
    *arc = dynamic_cast<CMArc*>(element);
    // A straight segment is refused before the index is looked at: index 5 gives
    // DISP_E_PARAMNOTFOUND there but DISP_E_BADINDEX on an arc. With a bad index the arc pointer
    // is already filled in, so callers must go by the result.
    if (*arc == nullptr) return DISP_E_PARAMNOTFOUND;
    return index == 0 ? S_OK : DISP_E_BADINDEX;
}

HRESULT LineElemWrapper::GetParam(int index, double* pd)
{
    return ComGuard([&] {
        CMArc* arc = nullptr;
        const HRESULT hr = FindArc(index, &arc);
        if (hr != S_OK) return hr;
        if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pd = arc->GetCurvature();
        return S_OK;
    });
}

HRESULT LineElemWrapper::SetParam(int index, double d)
{
    return ComGuard([&] {
        CMArc* arc = nullptr;
        const HRESULT hr = FindArc(index, &arc);
        if (hr != S_OK) return hr;
        // A value within the tolerance of the present curvature succeeds without touching the arc.
        if (std::fabs(arc->GetCurvature() - d) < num::kTolerance) return S_OK;
        return arc->SetCurvature(d, true) ? S_OK : HR_CHANGE_REFUSED;
    });
}

HRESULT LineElemWrapper::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT LineElemWrapper::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT LineElemWrapper::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        if (paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        CMArc* arc = nullptr;
        const HRESULT hr = FindArc(index, &arc);
        if (hr != S_OK) return hr;
        return ReturnElemText(kCurvatureName, paramName);
    });
}

HRESULT LineElemWrapper::GetParamId(const char* szParamName, int* plId)
{
    // The segment is not consulted, so "Curvature" yields index 0 even for a straight one; the
    // refusal then comes from GetParam or SetParam.
    return ComGuard([&] {
        return MatchSingleParamName(szParamName, kCurvatureName, plId);
    });
}

HRESULT LineElemWrapper::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        if (name == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        CMLine* element = m_element.Get();
        if (element == nullptr) return ERROR_INTERNAL_ERROR;
        return ReturnElemText(dynamic_cast<CMArc*>(element) != nullptr ? "2DArc" : "2DLine", name);
    });
}
