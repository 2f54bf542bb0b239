// The arc segment's cross arcs, their admissible curvatures, and its arc patches.
#include <algorithm>
#include <cmath>

#include "Box2D.h"
#include "CLnArc.h"
#include "CMArc.h"
#include "CPrArc.h"
#include "CPrPoint.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "PieceCount.h"

namespace {

// A curvature limit never exceeds that of a circle of this fraction of the axis length, so that
// points that come close somewhere along the axis do not pin the curvature near zero elsewhere.
constexpr double kLimitAxisFraction = 0.03;
// The fewest intervals over which the sampled box takes cross arcs.
constexpr int kMinBoxSamples = 2;
// Bounds the sample count of a tiny sampling step so that the count stays an int, where no
// section has published its resolution.
constexpr int kMaxBoxSamples = 1000000;
// Intervals per unit of the published resolution: the box is what the step is made from (its
// extent over the resolution), and its extent covers the axis, so the mesh never takes the
// axis in more than resolution steps. A stale step finer than that buys the box nothing.
constexpr int kBoxSamplesPerResolution = 2;

double Reciprocal(double v)
{
    if (std::fabs(v) <= num::kTolerance) return std::copysign(num::kUnbounded, v);
    return 1.0 / v;
}

}  // namespace

int CPrArc::BoxSampleCount(double length)
{
    const double step = g_modelContext.meshStep;
    if (!IsUsableStep(step)) return kMinBoxSamples;
    const double n = std::trunc((length - num::kTolerance) / step);
    const int resolution = g_modelContext.resolution;
    const int most = resolution > 0 ? std::clamp(kBoxSamplesPerResolution * resolution, kMinBoxSamples, kMaxBoxSamples)
                                    : kMaxBoxSamples;
    return piece_count::Clamped(n, kMinBoxSamples, most);
}

double CPrArc::GetCurvatureAt(double z) const
{
    const double v = curvature.GetValue(z);
    return IsRadiusMode() ? Reciprocal(v) : v;
}

bool CPrArc::GetCrossection(double z, CElem& out)
{
    if (auto* arc = dynamic_cast<CMArc*>(&out)) return GetCrossection(z, *arc);
    return CPrLine::GetCrossection(z, out);
}

bool CPrArc::GetCrossection(double z, CMArc& out)
{
    CPrLine::GetCrossection(z, static_cast<CMLine&>(out));
    out.curvature = GetCurvatureAt(z);
    const bool hasEnds = startPoint != nullptr && endPoint != nullptr;
    if (hasEnds && out.GetStart() != nullptr && out.GetEnd() != nullptr) return out.Update();
    return true;
}

bool CPrArc::GetCrossRange(double z, CProfile* which, Interval& out)
{
    if (which != &curvature) return false;
    CMArc arc(CMLine::kOwnedPoints);
    GetCrossection(z, arc);
    arc.GetParamRange(&arc.curvature, out);
    if (IsRadiusMode()) {
        out.SetInverted(true);
        out.Set(Reciprocal(out.min), Reciprocal(out.max));
    }
    return true;
}

void CPrArc::GetCrossArcBox(double z, Box2D& box)
{
    CMArc arc(CMLine::kOwnedPoints);
    GetCrossection(z, arc);
    arc.GetBoundingBox(box);
}

bool CPrArc::GetBoundingBox(Box2D& box, bool)
{
    const CAxiBase* axis = GetAxis();
    if (axis == nullptr || startPoint == nullptr || endPoint == nullptr) return false;
    const double length = axis->GetLength();
    const int n = BoxSampleCount(length);
    box.Reset();
    for (int k = 0; k <= n; ++k) {
        Box2D sample;
        GetCrossArcBox(axis->GetFirstKnot() + k * (length / n), sample);
        box.Unite(sample);
    }
    return true;
}

bool CPrArc::ValidateAt(double z, const C2DPoint& p, bool atStart)
{
    CMArc arc(CMLine::kOwnedPoints);
    GetCrossection(z, arc);
    C2DPoint* moved = atStart ? arc.GetStart() : arc.GetEnd();
    moved->x = p.x;
    moved->y = p.y;
    return arc.Update();
}

int CPrArc::PassThrough(double z, CMLine& cross)
{
    const int ends = CPrLine::PassThrough(z, cross);
    if (ends < 0) return ends;
    int bend = 0;
    if (const auto* arc = dynamic_cast<const CMArc*>(&cross)) {
        const double k = arc->GetCurvature();
        // A straight cross-section in radius mode is the flat radius, not a division by zero.
        const double value = !IsRadiusMode() ? k : (std::fabs(k) < num::kTolerance ? kFlatRadius : 1.0 / k);
        bend = curvature.SetValueAt(z, value);
        if (bend < 0) return bend;
    }
    const bool changed = ends > 0 || bend > 0;
    if (changed) StoreModified(true);
    return changed ? 1 : 0;
}

void CPrArc::SetCurvatureLimits()
{
    if (startPoint == nullptr || endPoint == nullptr) return;
    const double d = startPoint->GetKnotDistance(*endPoint, !IsRadiusMode());
    if (d < num::kTolerance) return;
    if (IsRadiusMode()) {
        curvature.SetLimits(num::kUnbounded, -num::kUnbounded);
        return;
    }
    double k = 2.0 / d;
    if (const CAxiBase* axis = GetAxis()) {
        const double shortest = kLimitAxisFraction * axis->GetLength();
        if (shortest > num::kTolerance && d < shortest) k = 1.0 / shortest;
    }
    curvature.SetLimits(-k, k);
}

// ---- arc patches ----

void CPrArc::AttachCurvatureElements(bool rebuild)
{
    if (rebuild) CPrLine::RebuildSurfaceElements();
    for (int i = 0; i < curvature.GetSegmentCount(); ++i) {
        CLnLine* patch = GetSurfaceElement(i);
        if (patch == nullptr) break;
        if (auto* arc = dynamic_cast<CLnArc*>(patch)) {
            arc->SetCurvatureElement(curvature.GetSegment(i));
            arc->SetRadiusMode(IsRadiusMode());
        }
    }
}

CLnLine* CPrArc::CreateSurfaceElement(int i, int mode)
{
    auto* patch = new CLnArc;
    FillSurfaceElement(*patch, i, mode);
    if (i < curvature.GetSegmentCount()) patch->SetCurvatureElement(curvature.GetSegment(i));
    patch->SetRadiusMode(IsRadiusMode());
    return patch;
}

void CPrArc::AttachSurfaceElement(CLnLine& patch, int i)
{
    CPrLine::AttachSurfaceElement(patch, i);
    if (auto* arc = dynamic_cast<CLnArc*>(&patch)) {
        arc->SetCurvatureElement(i < curvature.GetSegmentCount() ? curvature.GetSegment(i) : nullptr);
        arc->SetRadiusMode(IsRadiusMode());
    }
}

bool CPrArc::CheckGeometry(int from, int to)
{
    const int n = GetIntervalCount();
    const int first = from < 0 ? 0 : from;
    const int last = from < 0 ? n : std::min(to, n);
    CLnArc patch(CLnArc::kOwnedCurves);
    patch.SetAxis(GetAxis());
    for (int i = first; i < last; ++i) {
        // An interval the points or the profile do not cover cannot be checked: it fails.
        if (startPoint == nullptr || endPoint == nullptr || i >= curvature.GetSegmentCount()) return false;
        AttachSurfaceElement(patch, i);
        if (!patch.IsValid()) return false;
    }
    return true;
}
