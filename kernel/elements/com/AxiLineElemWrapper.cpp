/*
 * Presents a segment through IElement, with "Curvature" at index 0 for an arc and no parameters
 * for a line. Access by index goes through FindArc, which fetches the element from the weak
 * reference on each call; access by name passes this object to shared helpers. The method bodies
 * here run inside ComGuard. The object starts with no references, so its creator must obtain the
 * first one.
 */
#include "AxiLineElemWrapper.h"

#include <cmath>

#include "ComGuard.h"
#include "ElemNamedAccess.h"
#include "NumericConstants.h"

namespace {

constexpr const char* kCurvatureName = "Curvature";

}  // namespace

// The arc test is made once and kept, so the parameter count and the names can still be answered
// after the segment is gone. A null element counts as a line.
AxiLineElemWrapper::AxiLineElemWrapper(CAxiLine* element)
    : m_element(element), m_isArc(dynamic_cast<CAxiArc*>(element) != nullptr ? 1 : 0)
{
    SetRefCount(0);
}

HRESULT AxiLineElemWrapper::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        return QueryElementFace(this, riid, ppvObject);
    });
}

HRESULT AxiLineElemWrapper::GetParamCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_isArc;
        return S_OK;
    });
}

HRESULT AxiLineElemWrapper::FindArc(int index, CAxiArc** arc) const
{
    // The order of the tests decides the error: a line gives DISP_E_BADINDEX for any index, and an
    // arc that no longer exists gives ERROR_INTERNAL_ERROR before the index is looked at.
    if (m_isArc == 0) return DISP_E_BADINDEX;
    *arc = dynamic_cast<CAxiArc*>(m_element.Get());
    if (*arc == nullptr) return ERROR_INTERNAL_ERROR;
    return index == 0 ? S_OK : DISP_E_BADINDEX;
}

HRESULT AxiLineElemWrapper::GetParam(int index, double* pd)
{
    return ComGuard([&] {
        CAxiArc* arc = nullptr;
        const HRESULT hr = FindArc(index, &arc);
        // Past this point arc is not null, since FindArc returns S_OK only after its cast
        // succeeded.
        if (hr != S_OK) return hr;
        if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pd = arc->GetCurvature();
        return S_OK;
    });
}

HRESULT AxiLineElemWrapper::SetParam(int index, double d)
{
    return ComGuard([&] {
        CAxiArc* arc = nullptr;
        const HRESULT hr = FindArc(index, &arc);
        if (hr != S_OK) return hr;
        // A difference within the tolerance leaves the arc alone and still returns S_OK, so
        // writing back a value just read causes no SetCurvature call.
        if (std::fabs(arc->GetCurvature() - d) > num::kTolerance) arc->SetCurvature(d);
        return S_OK;
    });
}

HRESULT AxiLineElemWrapper::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        // By name a line answers DISP_E_PARAMNOTOPTIONAL, while by index it answers
        // DISP_E_BADINDEX.
        if (m_isArc == 0) return DISP_E_PARAMNOTOPTIONAL;
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT AxiLineElemWrapper::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        if (m_isArc == 0) return DISP_E_PARAMNOTOPTIONAL;
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT AxiLineElemWrapper::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        if (m_isArc == 0 || paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (index != 0) return DISP_E_BADINDEX;
        return ReturnElemText(kCurvatureName, paramName);
    });
}

HRESULT AxiLineElemWrapper::GetParamId(const char* szParamName, int* plId)
{
    return ComGuard([&] {
        if (m_isArc == 0) return DISP_E_PARAMNOTOPTIONAL;
        return MatchSingleParamName(szParamName, kCurvatureName, plId);
    });
}

HRESULT AxiLineElemWrapper::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        return ReturnElemText(m_isArc != 0 ? "AxialArc" : "AxialLine", name);
    });
}
