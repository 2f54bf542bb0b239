// Evaluation of the straight patch: points, cross points and cross-sections, iso-curves and
// distances measured on the surface.
#include <algorithm>
#include <cmath>

#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CAxiLine.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CMLine.h"
#include "CVertex.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "Vector3Value.h"

namespace {

// A walk never takes more steps than this, however small the sampling step.
constexpr double kMaxWalkSteps = 1.0e6;
// The fine walk's steps per unit of length over the sampling step.
constexpr double kFineStepsFactor = num::kPi * 10.0;

// The whole sampling steps in length plus extra; withoutStep when there is no usable step (or
// no finite length) to count by.
int StepsFor(double length, int extra, int withoutStep)
{
    const double step = g_modelContext.meshStep;
    if (!IsUsableStep(step) || !std::isfinite(length)) {
        return withoutStep;
    }
    return static_cast<int>(std::min(std::trunc(length / step), kMaxWalkSteps)) + extra;
}

// The straight segment between the curves' points at z: (1 - t) S + t E.
void Interpolate(const CLnPoint& start, const CLnPoint& end, double z, double t, SMat& out)
{
    SMat s;
    SMat e;
    start.Evaluate(z, s, true);
    end.Evaluate(z, e, true);
    out.Set((1.0 - t) * s(1) + t * e(1), (1.0 - t) * s(2) + t * e(2), z);
}

// The second coordinate a curve gives a cross point that lies on the axis.
double AxisAngleOf(CLnPoint& curve, double s)
{
    if (curve.IsPolar()) {
        return curve.GetYElement()->GetValueAtParam(s);
    }
    double xy[2];
    curve.EvaluateAtFraction(s, xy, true);
    return xy[1];
}

}  // namespace

void CLnLine::GetPoint(double s, double t, SMat& out) { Interpolate(*startCurve, *endCurve, GetZAtParam(s), t, out); }

void CLnLine::GetPointAtZ(double z, double t, SMat& out) { Interpolate(*startCurve, *endCurve, z, t, out); }

void CLnLine::GetCrossPointValues(double s, double t, double xyz[3])
{
    SMat p;
    GetPoint(s, t, p);
    p.Get(xyz[0], xyz[1], xyz[2]);
}

void CLnLine::GetCrossPoint(double s, double t, C2DPoint& out)
{
    SMat p;
    GetPoint(s, t, p);
    C2DPoint value(p(1), p(2));
    if (!out.IsCartesian()) {
        value.CartesianToPolar();
    }
    out.x = value.x;
    out.y = value.y;
    // On the axis a polar angle is undefined: it takes the one its neighbouring curves have.
    // A Cartesian point there is fully defined and stays where the surface puts it.
    if (!out.IsCartesian() && std::fabs(out.x) < num::kTolerance) {
        out.y = (1.0 - t) * AxisAngleOf(*startCurve, s) + t * AxisAngleOf(*endCurve, s);
    }
}

void CLnLine::GetSurfacePoint(double s, double t, CVertex& v)
{
    SMat p;
    GetPoint(s, t, p);
    v.SetPosition(p);
    v.SetParam(s, t);
}

void CLnLine::GetSurfacePointWithNormal(double s, double t, int slot, CVertex& v)
{
    GetSurfacePoint(s, t, v);
    SMat n;
    GetNormalAt(s, t, n);
    v.SetNormal(slot, n);
}

void CLnLine::GetNormal(double s, double t, Vector3Value& out)
{
    SMat n;
    GetNormalAt(s, t, n);
    out.SetVector(n);
}

void CLnLine::EvalSurfPoint(const C2DPoint& p, SMat& out) { GetPoint(p.x, p.y, out); }

double CLnLine::GetCrossDistance(double s, double t1, double t2)
{
    SMat a;
    SMat b;
    GetPoint(s, t1, a);
    GetPoint(s, t2, b);
    return a.Distance(b);
}

// ---- cross-sections ----

void CLnLine::GetCrossSection(double z, CMLine& out, bool morph, bool /*skipValidate*/)
{
    double xy[2];
    if (out.GetStart() != nullptr) {
        startCurve->EvaluateAtParam(z, xy, morph);
        out.SetStart(xy[0], xy[1]);
    }
    if (out.GetEnd() != nullptr) {
        endCurve->EvaluateAtParam(z, xy, morph);
        out.SetEnd(xy[0], xy[1]);
    }
}

void CLnLine::GetCrossSectionAtParam(double s, CMLine& out, bool morph, bool skipValidate)
{
    GetCrossSection(GetZAtParam(s), out, morph, skipValidate);
}

bool CLnLine::IsOnSurface(const CVertex& v)
{
    const double z = v.GetZ();
    if (!IsInRange(z)) {
        return false;
    }
    CMLine section(CMLine::kOwnedPoints);
    GetCrossSection(z, section, false, false);
    const C2DPoint p(v.GetX(), v.GetY());
    return std::fabs((*section.GetStart() - p).Cross(*section.GetEnd() - p)) < num::kTolerance;
}

// ---- iso-curves ----

bool CLnLine::GetIsoCurve(double t, CLnPoint& target, bool withMiddle)
{
    // target morphs when it is evaluated: it must pass through the unmorphed points.
    MorphingOffScope unmorphed;
    const bool polar = AreBothCurvesPolar();
    C2DPoint p;
    p.cartesian = polar ? 0 : 1;
    GetCrossPoint(0.0, t, p);
    if (target.PassThrough(GetStartZ(), p, false) < 0) {
        return false;
    }
    GetCrossPoint(1.0, t, p);
    if (target.PassThrough(GetEndZ(), p, false) < 0) {
        return false;
    }
    if (axis == nullptr || !withMiddle) {
        return true;
    }
    const double zc = GetIsoMiddleZ();
    C2DPoint middle;
    GetIsoPointAtZ(zc, t, middle);
    return target.PassThrough(zc, middle, false) >= 0;
}

double CLnLine::GetIsoMiddleZ() const
{
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    if (axis != nullptr) {
        const double cross = axis->GetCrossPosition();
        if (z0 + num::kTolerance <= cross && cross <= z1 - num::kTolerance) {
            return cross;
        }
    }
    return 0.5 * (z0 + z1);
}

void CLnLine::GetIsoPointAtZ(double z, double t, C2DPoint& out)
{
    SMat q;
    GetPointAtZ(z, t, q);
    out.x = q(1);
    out.y = q(2);
    out.cartesian = 1;
    if (AreBothCurvesPolar()) {
        out.CartesianToPolar();
        out.cartesian = 0;
    }
}

// ---- distances on the surface ----

double CLnLine::WalkDistance(const C2DPoint& a, const C2DPoint& b, int steps)
{
    SMat previous;
    SMat current;
    GetPoint(a.x, a.y, previous);
    double length = 0.0;
    for (int k = 1; k <= steps; ++k) {
        const double u = static_cast<double>(k) / steps;
        GetPoint((1.0 - u) * a.x + u * b.x, (1.0 - u) * a.y + u * b.y, current);
        length += current.Distance(previous);
        previous = current;
    }
    return length;
}

double CLnLine::GetSurfaceDistance(const C2DPoint& a, const C2DPoint& b)
{
    SMat pa;
    SMat pb;
    GetPoint(a.x, a.y, pa);
    GetPoint(b.x, b.y, pb);
    return WalkDistance(a, b, StepsFor(pa.Distance(pb), 1, 1));
}

// The fine walk sizes itself by the straight patch's coarse walk, named here rather than through
// the virtual slot: the arc patch answers that slot with this fine walk.
double CLnLine::GetSurfaceDistanceFine(const C2DPoint& a, const C2DPoint& b)
{
    const double coarse = CLnLine::GetSurfaceDistance(a, b);
    const int steps = StepsFor(coarse * kFineStepsFactor, 0, 1);
    return steps == 0 ? 0.0 : WalkDistance(a, b, steps);
}
