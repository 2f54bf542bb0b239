/*
 * Ties a patch's parameter square to its axis and judges how wide the patch is. The interval is
 * not stored: the start curve's knot index picks two neighbouring knots of the axis, and the
 * range, parameter and side queries derive from them. Both curves and the axis must therefore be
 * set before positions or collapse are asked for. Width tests compare the two curves' points,
 * against a caller's tolerance or a limit scaled from the mesh step.
 */
#include "CLnLine.h"

#include <cmath>

#include "CAxiBase.h"
#include "CLnPoint.h"
#include "CMLine.h"
#include "CSectionAxiBase.h"
#include "Interval.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_DYNAMIC(CLnLine, CObject)

namespace {

// A cross-section narrower than this share of the mesh step counts as no width.
constexpr double kDegenerateShareOfStep = 0.01;
// How far past the middle of the interval IsCollapsed looks a second time.
constexpr double kCollapseProbeOffset = num::kTolerance6;

}  // namespace

CLnLine::CLnLine() = default;

// The curves belong to the profile points' curve strips, whatever ownsCurves says.
CLnLine::~CLnLine() = default;

void CLnLine::NotifyModified(CElem* /*source*/, bool /*flag*/) {}

CMLine* CLnLine::CreateCrossElement(int kind) { return new CMLine(kind); }

// Goes through the virtual call, so an arc patch hands back its own element type here without
// overriding this method.
CMLine* CLnLine::CreateCrossElementAt(int kind, double /*s*/, double /*t*/) { return CreateCrossElement(kind); }

// A semicircle's length over its diameter: a chord of 2 bounds a path of about 3.14.
double CLnLine::GetChordLengthFactor() { return num::kPi / 2.0; }

// ---- parameters and ranges ----

double CLnLine::GetStartZ() const { return axis->GetKnot(GetKnotIndex()); }

double CLnLine::GetEndZ() const { return axis->GetKnot(GetKnotIndex() + 1); }

void CLnLine::GetZRange(Interval& out) const { out.Set(GetStartZ(), GetEndZ()); }

int CLnLine::GetKnotIndex() const { return startCurve->GetKnotIndex(); }

double CLnLine::GetZAtParam(double s) const { return axis->GetZInInterval(s, GetKnotIndex()); }

double CLnLine::GetLocalParam(double z) const
{
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    // An interval this short would make the division below meaningless, so every z maps to the
    // middle.
    if (z1 - z0 < num::kTolerance) {
        return 0.5;
    }
    // With knots at 2 and 6, z = 5 gives 0.75; clamping keeps a z just outside, which IsInRange
    // still accepts, within [0, 1].
    return (Interval::Clamp(z0, z1, z) - z0) / (z1 - z0);
}

bool CLnLine::IsInRange(double z) const
{
    return GetStartZ() - num::kTolerance <= z && z <= GetEndZ() + num::kTolerance;
}

double CLnLine::ClampZ(double z) const { return startCurve->ClampZ(z); }

bool CLnLine::GetSideKnot(int side, int& knot) const
{
    if (side == kSideStart) {
        knot = GetKnotIndex();
        return true;
    }
    if (side == kSideEnd) {
        knot = GetKnotIndex() + 1;
        return true;
    }
    // For the curve sides knot keeps the caller's value, so test the result before reading it.
    return false;
}

// ---- curves ----

double CLnLine::GetDegenerateChord()
{
    const double step = g_modelContext.meshStep;
    if (!IsUsableStep(step)) {
        return num::kTolerance;
    }
    return std::max(kDegenerateShareOfStep * step, num::kTolerance);
}

bool CLnLine::AreBothCurvesPolar() const { return GetCurveKind() == CLnPoint::kPolar; }

// 0 also covers a missing curve or two differing kinds, so it does not prove that the curves
// agree.
int CLnLine::GetCurveKind() const
{
    if (startCurve == nullptr || endCurve == nullptr) {
        return 0;
    }
    const int kind = startCurve->GetKind();
    return kind == endCurve->GetKind() ? kind : 0;
}

bool CLnLine::IsEndCollapsed(bool atStart, double tol) const
{
    C2DPoint a;
    C2DPoint b;
    if (atStart) {
        startCurve->GetStartXY(a);
        endCurve->GetStartXY(b);
    } else {
        startCurve->GetEndXY(a);
        endCurve->GetEndXY(b);
    }
    return a.Dist(b) < tol;
}

bool CLnLine::IsCollapsed() const
{
    const double limit = GetDegenerateChord();
    const double zc = 0.5 * (GetStartZ() + GetEndZ());
    // Both samples must be narrow; one at or above the limit settles it. The interval's ends are
    // not looked at.
    for (const double z : {zc, zc + kCollapseProbeOffset}) {
        C2DPoint a;
        C2DPoint b;
        startCurve->GetXYAtParam(z, a);
        endCurve->GetXYAtParam(z, b);
        if (a.Dist(b) >= limit) {
            return false;
        }
    }
    return true;
}

double CLnLine::GetCurveDistance() { return startCurve->GetMeanDistance(*endCurve); }

// ---- MorphingOffScope ----

MorphingOffScope::MorphingOffScope()
    : savedSection(g_modelContext.sectionAxiBase), savedMorphism(g_modelContext.morphism)
{
    // CLnArc finds its morphism through this pointer, so clearing the morphism alone would leave
    // arc patches morphing.
    g_modelContext.sectionAxiBase = nullptr;
    g_modelContext.morphism = nullptr;
}

MorphingOffScope::~MorphingOffScope()
{
    // Each scope puts back what it found, so nested scopes unwind correctly.
    g_modelContext.sectionAxiBase = savedSection;
    g_modelContext.morphism = savedMorphism;
}
