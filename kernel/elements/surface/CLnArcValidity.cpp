// Whether an arc of the required curvature fits the patch's chord everywhere on its interval:
// the fit measure, its derivative for the extremum search, and the validity check built on it.
#include <cmath>

#include "CAxiBase.h"
#include "CAxiLine.h"
#include "CGeometryException.h"
#include "CLnArc.h"
#include "CLnPoint.h"
#include "CMArc.h"
#include "CString.h"
#include "ModelContext.h"
#include "NumericConstants.h"

namespace {

// End checks: the band of the interval near a collapsed end that is sampled, the sample count,
// the share of the mesh step under which the curves count as meeting, the slope that makes a
// meeting end suspect.
constexpr double kEndBand = 0.035;
constexpr int kEndSamples = 7;
constexpr double kCollapseShare = 0.05;
constexpr double kSteepSlope = 10.0;
constexpr double kLargeValueShare = 0.1;
// Where an extremum comes this close to the limit the measure is also checked at fixed places.
constexpr double kCheckedParams[] = {0.25, 0.5, 0.75};

bool FitsChord(double measure) { return std::fabs(measure) <= 1.0; }

// The distance under which the curves count as meeting at an end. Without a published mesh
// step only curves that meet exactly do.
double CollapseTolerance()
{
    const double step = g_modelContext.meshStep;
    if (!IsUsableStep(step)) {
        return num::kTolerance;
    }
    return kCollapseShare * step;
}

}  // namespace

// ---- the fit measure ----

CLnArc::CLnArcFunction::CLnArcFunction(CLnArc& owner) : owner(owner) {}

double CLnArc::CLnArcFunction::Evaluate(double z)
{
    CMArc arc(CMLine::kOwnedPoints);
    owner.GetCrossSection(z, arc, true, false);
    return arc.GetSinHalfSweep();
}

double CLnArc::CLnArcFunction::Derivative(double z) { return GetDerivativeExtr(z); }

double CLnArc::CLnArcFunction::GetDerivativeExtr(double z)
{
    if (owner.IsRadiusMode()) {
        return GetRadiusDerivative(z);
    }
    const double f = Evaluate(z);
    // Into an end where the curves meet the measure is taken from the inside.
    if (owner.GetAxis() != nullptr && std::fabs(z + step - owner.GetEndZ()) <= num::kTolerance &&
        owner.IsEndCollapsed(false, num::kTolerance)) {
        return (f - Evaluate(z - step)) / step;
    }
    return (Evaluate(z + step) - f) / step;
}

double CLnArc::CLnArcFunction::RadiusAt(double z) const
{
    const CAxiLine* element = owner.GetCurvatureElement();
    return element == nullptr ? 0.0 : element->GetValueAt(z);
}

// Near a zero radius the measure is not evaluated at the zero: the difference is taken from the
// nearest regular position within the search tolerance.
double CLnArc::CLnArcFunction::GetRadiusDerivative(double z)
{
    const double r0 = std::fabs(RadiusAt(z));
    const double r1 = std::fabs(RadiusAt(z + tolerance));
    if (r0 > num::kTolerance && r1 > num::kTolerance) {
        return (Evaluate(z + step) - Evaluate(z)) / step;
    }
    if (std::fabs(r1 - r0) < num::kTolerance) {
        return 0.0;
    }
    const double half = tolerance / 2.0;
    if (std::fabs(z - owner.GetStartZ()) <= num::kTolerance) {
        z += half;
    } else if (std::fabs(z - owner.GetEndZ()) <= num::kTolerance) {
        z -= half;
    }
    const double zq = z + half;
    if (std::fabs(RadiusAt(z)) < num::kTolerance || std::fabs(RadiusAt(zq)) < num::kTolerance) {
        CString text;
        text.Format("Could not find a regular point near %4.4f", z);
        throw CGeometryException(text, kClassName, "GetDerivativeExtr(double)");
    }
    return (Evaluate(zq) - Evaluate(z)) / (zq - z);
}

// ---- validity ----

double CLnArc::FindRegularPoint(int mode, bool maximum, double* zOut)
{
    if (mode != kFitMeasure) {
        return -num::kUnbounded;
    }
    if (zeroCount < 0) {
        searchRange.Set(GetStartZ(), GetEndZ());
    }
    const double z = fitFunction.FindExtremum(searchRange.min, searchRange.max, !maximum);
    if (zOut != nullptr) {
        *zOut = z;
    }
    return fitFunction.Evaluate(z);
}

bool CLnArc::IsValid()
{
    try {
        if (!CLnLine::IsValid()) {
            return false;
        }
        // The element's and the curves' positions are those of the patch's own axis.
        AxiBaseScope scope(axis != nullptr ? axis : g_modelContext.axiBase);
        if (curvatureElement == nullptr) {
            return true;
        }
        if (!curvatureElement->IsValid()) {
            return false;
        }
        searchRange.Set(GetStartZ(), GetEndZ());
        const double tol = CollapseTolerance();
        return CheckZeroPositions() && CheckEnd(true, tol) && CheckEnd(false, tol) && CheckExtrema();
    } catch (const CGeometryException&) {
        return false;
    }
}

// A radius may vanish only where the curves' chord can vanish with it: on an interval end.
bool CLnArc::CheckZeroPositions()
{
    double zeros[2] = {0.0, 0.0};
    const int n = curvatureElement->FindZAtValue(0.0, zeros);
    zeroCount = n;
    zeroPositions[0] = zeros[0];
    zeroPositions[1] = zeros[1];
    if (!IsRadiusMode() || n <= 0) {
        return true;
    }
    // A radius that is zero all along (reported as a constant match) has no arc anywhere.
    if (n > 2) {
        return false;
    }
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    const Interval range(z0, z1);
    for (int i = 0; i < n; ++i) {
        if (!range.IsEndPoint(zeros[i])) {
            return false;
        }
    }
    const double off = fitFunction.tolerance;
    if (n == 2) {
        searchRange.Set(z0 + off, z1 - off);
    } else if (std::fabs(zeros[0] - z0) <= num::kTolerance) {
        searchRange.min = z0 + off;
    } else {
        searchRange.max = z1 - off;
    }
    return true;
}

// Where the curves meet at an end, a large curvature or steep curves can make the arc outgrow
// its chord within a band too narrow for the extremum search: that band is sampled instead.
bool CLnArc::CheckEnd(bool atStart, double tol)
{
    if (!IsEndCollapsed(atStart, tol)) {
        return true;
    }
    const double value = atStart ? curvatureElement->GetStartValue() : curvatureElement->GetEndValue();
    const bool steep = startCurve->IsSlopeAbove(atStart, kSteepSlope) || endCurve->IsSlopeAbove(atStart, kSteepSlope);
    if (std::fabs(value) <= kLargeValueShare / tol && !steep) {
        return true;
    }
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    const double band = kEndBand * (z1 - z0);
    Interval sampled;
    if (atStart) {
        sampled.Set(z0, z0 + band);
        searchRange.min = z0 + band;
    } else {
        sampled.Set(z1 - band, z1);
        searchRange.max = z1 - band;
    }
    for (int i = 0; i < kEndSamples; ++i) {
        if (!FitsChord(fitFunction.Evaluate(sampled.GetCosineSample(i, kEndSamples, atStart)))) {
            return false;
        }
    }
    return true;
}

bool CLnArc::CheckExtrema()
{
    constexpr double kLimitBand = num::kTolerance;
    const double highest = FindRegularPoint(kFitMeasure, true);
    if (std::fabs(highest) > 1.0 + kLimitBand) {
        return false;
    }
    const double lowest = FindRegularPoint(kFitMeasure, false);
    if (std::fabs(lowest) > 1.0 + kLimitBand) {
        return false;
    }
    if (std::fabs(highest) <= 1.0 - kLimitBand && std::fabs(lowest) <= 1.0 - kLimitBand) {
        return true;
    }
    for (double s : kCheckedParams) {
        if (!FitsChord(fitFunction.Evaluate(GetZAtParam(s)))) {
            return false;
        }
    }
    return true;
}
