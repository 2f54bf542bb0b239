// The arc segment's IParamRange face: the admissible curvature (or radius) at the axis's cross
// position, for a host to offer before it sets the parameter.
#include "CAxiBase.h"
#include "CPrArc.h"
#include "Interval.h"

namespace {

// Radius mode admits the two rays outside the inverted range; every index gives the same range.
constexpr int kRadiusRangeCount = 2;
constexpr int kCurvatureRangeCount = 1;

}  // namespace

HRESULT CPrArc::ParamRangeFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IUnknown) return owner.QueryInterface(riid, ppv);
        *ppv = nullptr;
        if (riid != IID_IParamRange) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IParamRange*>(this);
        return S_OK;
    });
}

HRESULT CPrArc::GetParamRangeCount(int, int* pCount)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    if (pCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *pCount = IsRadiusMode() ? kRadiusRangeCount : kCurvatureRangeCount;
    return S_OK;
}

HRESULT CPrArc::GetParamRange(int nParam, int iRange, double* pMin, double* pMax)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    if (pMin == nullptr || pMax == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    int count = 0;
    GetParamRangeCount(nParam, &count);
    if (nParam != 0 || iRange < 0 || iRange >= count) return DISP_E_BADINDEX;
    if (GetAxis() == nullptr) return ERROR_INTERNAL_ERROR;
    Interval range;
    // A point that cannot be placed at the cross position throws: the face's guard answers.
    GetCrossRange(GetAxis()->GetCrossPosition(), &curvature, range);
    *pMin = range.min;
    *pMax = range.max;
    return S_OK;
}
