/*
 * Presents a knot point as an element with one parameter, its value, at index 0. Reads and writes
 * by index fetch the point from the weak reference on each call, because a host may keep the
 * wrapper longer than the profile keeps the point. Access by name hands this object to shared
 * helpers. The parameter count, parameter name and class name are constants and need no living
 * point.
 */
#include "AxiPointElemWrapper.h"

#include <cmath>

#include "ComGuard.h"
#include "ElemNamedAccess.h"
#include "NumericConstants.h"

namespace {

constexpr const char* kValueName = "CrossValue";

}  // namespace

AxiPointElemWrapper::AxiPointElemWrapper(CAxiPointBase* element) : m_element(element) { SetRefCount(0); }

HRESULT AxiPointElemWrapper::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        return QueryElementFace(this, riid, ppvObject);
    });
}

HRESULT AxiPointElemWrapper::GetParamCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = 1;
        return S_OK;
    });
}

HRESULT AxiPointElemWrapper::GetParam(int index, double* pd)
{
    return ComGuard([&] {
        CAxiPointBase* point = m_element.Get();
        // A lost point is reported here before a bad index, whereas SetParam tests the index
        // first. With both wrong, reading gives ERROR_INTERNAL_ERROR and writing gives
        // DISP_E_BADINDEX.
        if (point == nullptr) return ERROR_INTERNAL_ERROR;
        if (index != 0) return DISP_E_BADINDEX;
        if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pd = point->GetValue();
        return S_OK;
    });
}

HRESULT AxiPointElemWrapper::SetParam(int index, double d)
{
    return ComGuard([&] {
        if (index != 0) return DISP_E_BADINDEX;
        CAxiPointBase* point = m_element.Get();
        if (point == nullptr) return ERROR_INTERNAL_ERROR;
        // A value within the tolerance of the present one is not written, and the call still
        // returns S_OK.
        if (std::fabs(point->GetValue() - d) > num::kTolerance) point->SetValue(d, true);
        return S_OK;
    });
}

HRESULT AxiPointElemWrapper::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT AxiPointElemWrapper::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT AxiPointElemWrapper::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        if (paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // The output pointer is tested first, so a null pointer with a bad index gives
        // DISP_E_PARAMNOTOPTIONAL.
        if (index != 0) return DISP_E_BADINDEX;
        return ReturnElemText(kValueName, paramName);
    });
}

HRESULT AxiPointElemWrapper::GetParamId(const char* szParamName, int* plId)
{
    return ComGuard([&] {
        return MatchSingleParamName(szParamName, kValueName, plId);
    });
}

HRESULT AxiPointElemWrapper::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] { return ReturnElemText("AxialPoint", name); });
}
