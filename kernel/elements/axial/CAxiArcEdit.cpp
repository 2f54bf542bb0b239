// Queries and edits of the axial arc, answered by the shared 2D arc.
#include <cmath>

#include "CAxiArc.h"
#include "CMArc.h"
#include "NumericConstants.h"

namespace {
bool IsFlat(double k) { return std::fabs(k) < num::kTolerance; }
}  // namespace

// ---- queries ----

double CAxiArc::GetValueAt(double z) const
{
    if (IsFlat(curvature)) return CAxiLine::GetValueAt(z);
    // At or beyond an end the end value is the answer, without touching the shared arc. For a
    // curved segment over z from 0 to 10, z = 12 gives the end value and is not extrapolated.
    if (z < GetStartZ() + num::kTolerance) return GetStartValue();
    if (z > GetEndZ() - num::kTolerance) return GetEndValue();
    if (LoadSharedArc(true) < 1) return CAxiLine::GetValueAt(z);  // the chord, status already set
    return GetSharedArc().GetValAt(z);
}

double CAxiArc::GetValueAtParam(double t) const
{
    if (LoadSharedArc(true) < 1) return CAxiLine::GetValueAtParam(t);
    C2DPoint p;
    GetSharedArc().GetPoint(t, &p);
    return p.y;
}

double CAxiArc::GetSlopeAt(double z) const
{
    if (IsFlat(curvature) || LoadSharedArc(true) < 1) return CAxiLine::GetSlopeAt(z);
    return GetSharedArc().GetSlopeAt(z);
}

double CAxiArc::GetMinValue(double* z) const
{
    if (LoadSharedArc(true) < 1) return CAxiLine::GetMinValue(z);
    return GetSharedArc().GetMin(1, z);
}

double CAxiArc::GetMaxValue(double* z) const
{
    if (LoadSharedArc(true) < 1) return CAxiLine::GetMaxValue(z);
    return GetSharedArc().GetMax(1, z);
}

int CAxiArc::FindZAtValue(double value, double* z) const
{
    // A segment that cannot be built reports no crossing, the same as an arc that misses the
    // level; only the model context's status tells them apart.
    if (LoadSharedArc(true) < 1) return 0;
    CMLine level(CMLine::kOwnedPoints);
    level.SetStart(GetStartZ(), value);
    level.SetEnd(GetEndZ(), value);
    // A line meets a circle at most twice, so a caller that passes z must give it room for two
    // values. A null z asks for the count alone.
    C2DPoint found[2];
    const int n = GetSharedArc().IntersectLine(&level, found);
    if (z != nullptr) {
        for (int i = 0; i < n && i < 2; ++i) z[i] = found[i].x;
    }
    return n;
}

// The arc needs its own test because it can dip through zero between ends of the same sign: with
// both ends at 1 and a positive curvature, a deep enough bulge crosses twice.
bool CAxiArc::CrossesZero() const { return CAxiLine::CrossesZero() || FindZAtValue(0.0, nullptr) > 0; }

bool CAxiArc::IsGeometryValid() const
{
    if (LoadSharedArc(true) < 1) return false;
    CMArc& shared = GetSharedArc();
    return shared.IsChordWithinDiameter() && shared.IsGraph(0);
}

bool CAxiArc::Tessellate(double step, DoubleArray& positions) const
{
    if (LoadSharedArc(true) < 1) return false;
    return GetSharedArc().SampleCoords(step, positions);
}

// ---- edits ----

int CAxiArc::SetValueAt(double z, double value, bool record)
{
    if (GetStartZ() + num::kTolerance < z && z < GetEndZ() - num::kTolerance) {
        return PassThrough(z, value, record, false);
    }
    return CAxiLine::SetValueAt(z, value, record);
}

int CAxiArc::PassThrough(double z, double value, bool record, bool halfCircle)
{
    if (start != nullptr && start->IsPeriodic()) return PassThroughAngle(z, value, record, halfCircle);
    return PassThroughPoint(z, value, record, halfCircle);
}

int CAxiArc::PassThroughPoint(double z, double value, bool record, bool halfCircle)
{
    if (LoadSharedArc(true) < 1) return -1;
    CMArc& shared = GetSharedArc();
    const C2DPoint p(z, value);
    // The trial runs on the shared arc alone. This segment takes over the curvature only after the
    // result has proved single-valued in z, so a refusal leaves it as it was.
    const int r = halfCircle ? shared.PassThrough(p, record) : shared.MoveThrough(p, false);
    if (r < 0 || !shared.IsGraph(0)) return GeometryFailed();
    if (r > 0) {
        // Pushed while the old curvature is still in place, so that the snapshot can bring it
        // back.
        if (record) PushState();
        StoreModified(true);
        curvature = shared.curvature;
    }
    return r;
}

// The target is moved into the turn of the current value, so the arc bends the short way.
int CAxiArc::PassThroughAngle(double z, double value, bool record, bool halfCircle)
{
    // This query loads the shared arc too, which does no harm because PassThroughPoint loads it
    // afresh.
    const double c = GetValueAt(z);
    double turns = 0.0;
    std::modf(c / num::kTwoPi, &turns);
    double ignored = 0.0;
    // The target keeps its fraction of a turn and takes the whole turns of c. With c = 7.0 and
    // value = 0.5, turns is 1 and v is 6.783. With c = 6.2 and value = 0.1, v starts at 0.1, more
    // than half a turn away, and the next line raises it to 6.383.
    double v = num::kTwoPi * turns + num::kTwoPi * std::modf(value / num::kTwoPi, &ignored);
    if (std::fabs(v - c) > num::kPi + num::kTolerance) v += v > c ? -num::kTwoPi : num::kTwoPi;
    return PassThroughPoint(z, v, record, halfCircle);
}

int CAxiArc::SetEndValue(bool atStart, double value, bool record)
{
    if (LoadSharedArc(true) < 1) return -1;
    const C2DPoint p(atStart ? GetStartZ() : GetEndZ(), value);
    // The move is tried on the shared arc first; a result below 1 returns before the end point or
    // the curvature is touched.
    const int r = GetSharedArc().MovePoint(atStart, p, false);
    if (r < 1) return r;
    if (!HasBothPoints()) return -1;
    (atStart ? start : end)->SetValue(value, record);
    SetCurvature(GetSharedArc().curvature);
    // LimitCurvature reloads the shared arc from this segment, so the new end value and curvature
    // must both be stored by now.
    LimitCurvature();
    return 1;
}

// The widest sweep over this chord that stays single-valued in z is pi - 2 |chord angle|.
int CAxiArc::LimitCurvature()
{
    if (LoadSharedArc(true) < 1) return -1;
    CMArc& shared = GetSharedArc();
    if (!shared.IsGraph(0)) {
        // The tangent at an end leans from the chord by half the sweep and must not pass the
        // vertical. A chord rising 10 over a length of 10 has a = pi/4, which leaves a sweep of
        // pi/2; a level chord allows the full half circle.
        const double a = std::atan((GetEndValue() - GetStartValue()) / (GetEndZ() - GetStartZ()));
        shared.SetSweep(num::kPi - 2.0 * std::fabs(a), false);
    }
    const double old = curvature;
    curvature = shared.curvature;
    return std::fabs(curvature - old) > num::kTolerance ? 1 : 0;
}

bool CAxiArc::MakeValid()
{
    // Loaded without validation, since a curvature too strong for its chord is just what is to be
    // repaired here; validating would fail before the clamp could run.
    if (LoadSharedArc(false) < 1) return false;
    CMArc& shared = GetSharedArc();
    const bool clamped = shared.ClampToHalfCircle();
    // Stored before LimitCurvature, which loads the shared arc again from this member and would
    // otherwise bring back the unclamped value.
    curvature = shared.curvature;
    shared.Update();
    if (LimitCurvature() >= 1) {
        StoreModified(true);
        return true;
    }
    if (clamped) StoreModified(true);
    return clamped;
}
