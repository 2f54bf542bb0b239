// Centre, end angles and the evaluation of the arc along its parameter.
#include <cmath>

#include "AngleArc.h"
#include "AngleFunctions.h"
#include "Box2D.h"
#include "C2DCircle.h"
#include "CMArc.h"
#include "CGeometryException.h"
#include "LineSegment.h"
#include "Mat.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

// Where the circle reaches its extreme along an axis: minimum of x, of y; maximum of x, of y.
constexpr double kMinAngle[2] = {num::kPi, -num::kPi / 2};
constexpr double kMaxAngle[2] = {0.0, num::kPi / 2};

double Det3(const double rows[3][3])
{
    Mat m(3, 3);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Mat counts rows and columns from 1, hence the shift from the zero-based array.
            m(i + 1, j + 1) = rows[i][j];
        }
    }
    return m.Determinant();
}

}  // namespace

// The division has no guard: a zero curvature gives infinity, so the evaluating methods branch off
// the straight case before they ask for the radius.
double CMArc::Radius() const { return 1.0 / std::fabs(curvature); }

// Coincident end points count as straight whatever the curvature, because no chord direction
// exists from which a centre could be placed. A true result therefore does not mean that the
// curvature is zero.
bool CMArc::IsStraight() const { return IsZeroLength() || std::fabs(curvature) < num::kTolerance; }

bool CMArc::Update() { return CalcCenter(true); }

// The argument is ignored: geometry is recomputed only while the valid byte is down. Code that
// changes the curvature or an end point must call Update or clear that byte, otherwise the old
// centre and angles stay in use.
bool CMArc::Validate(bool) { return IsGeometryValid() || Update(); }

// An arc without both end points (a record may hold one) has no geometry to compute.
bool CMArc::CalcCenter(bool shortArc)
{
    if (!CMLine::IsComplete()) {
        SetGeometryValid(false);
        return false;
    }
    // A straight arc is marked valid without touching centre or angles, which keep their earlier
    // values. Readers must therefore test IsStraight before they use them; a successful Validate
    // alone is not enough.
    if (IsStraight()) {
        SetGeometryValid(true);
        return true;
    }
    // The byte goes down before the attempt, so that each failing return below leaves the geometry
    // marked stale.
    SetGeometryValid(false);
    if (ChordLength() < ArcChordTolerance) {
        return false;
    }
    const C2DPoint previous = center;
    if (!ComputeCenter(shortArc)) {
        center = previous;
        return false;
    }
    SetGeometryValid(true);
    // The angles are measured about the centre, so they can only follow once the new centre is in
    // place.
    UpdateAngles();
    return true;
}

// The centre lies on the perpendicular through the chord's midpoint, at distance h = sqrt(r*r -
// d*d/4). For start (0,0), end (2,0) and k = 0.5: r = 2, d = 2, h = 1.732, q = 0.866, so the
// centre is (1, 1.732). With k = -0.5 it is (1, -1.732). Passing shortArc as false mirrors the
// centre in the same way, which selects the long arc. The centre is written only on success.
bool CMArc::ComputeCenter(bool shortArc)
{
    const double k = curvature;
    if (std::fabs(k) < num::kTolerance) {
        return false;
    }
    const double r = 1.0 / k;
    const double dx = end->x - start->x;
    const double dy = end->y - start->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < ArcChordTolerance || d > 2.0 * std::fabs(r) + num::kTolerance) {
        return false;
    }
    double h2 = r * r - d * d / 4.0;
    // A chord that exceeds the diameter by no more than rounding makes h2 slightly negative. It is
    // treated as a half circle with its centre on the chord's midpoint; the square root would
    // otherwise yield NaN.
    if (h2 < 0.0) {
        if (h2 < -num::kTolerance) {
            return false;
        }
        h2 = 0.0;
    }
    double h = std::sqrt(h2);
    if (k < 0.0) {
        h = -h;
    }
    if (!shortArc) {
        h = -h;
    }
    const double q = h / d;
    center.SetXY(start->x + dx / 2.0 - q * dy, start->y + dy / 2.0 + q * dx);
    return true;
}

// Reads the stored centre without validating it, so the centre must be current. Differences below
// the tolerance leave the old angle in place and do not count as a change; MoveThrough uses the
// result to decide whether the arc was modified.
bool CMArc::UpdateAngles()
{
    bool changed = false;
    const double a = GetPointAngle(start);
    if (std::fabs(a - angleStart) >= num::kTolerance) {
        angleStart = a;
        changed = true;
    }
    const double b = GetPointAngle(end);
    if (std::fabs(b - angleEnd) >= num::kTolerance) {
        angleEnd = b;
        changed = true;
    }
    return changed;
}

bool CMArc::IsComplete()
{
    if (!CMLine::IsComplete()) {
        return false;
    }
    // Stale geometry or a very short chord says nothing about consistency, so having both end
    // points is enough here.
    if (!IsGeometryValid() || ChordLength() < ArcChordTolerance) {
        return true;
    }
    if (std::fabs(curvature) > num::kTolerance) {
        const double r = Radius();
        double e1 = start->Dist(center) - r;
        double e2 = end->Dist(center) - r;
        // For radii above 1 the error is taken relative to the radius, since rounding grows with
        // it: a miss of 0.001 on a radius of 1000 counts as 0.000001. Smaller radii keep the
        // absolute error.
        if (r > 1.0) {
            e1 /= r;
            e2 /= r;
        }
        if (std::fabs(e1) > num::kTolerance || std::fabs(e2) > num::kTolerance ||
            ChordLength() > 2.0 * r + num::kTolerance) {
            return false;
        }
    }
    return IsNormalAngle(angleStart) && IsNormalAngle(angleEnd);
}

// Uses the centre as it stands, because a const method cannot refresh it; callers validate first.
// A null point gives angle 0.
double CMArc::GetPointAngle(const C2DPoint* p) const
{
    if (p == nullptr) {
        return 0.0;
    }
    return NormalizeAngle(std::atan2(p->y - center.y, p->x - center.x));
}

// The angle is not compared with the end angles, so any point of the full circle can be asked for.
void CMArc::GetPointAtAngle(double angle, double xy[2])
{
    Validate(true);
    const double r = Radius();
    xy[0] = center.x + std::cos(angle) * r;
    xy[1] = center.y + std::sin(angle) * r;
}

void CMArc::GetPointAtAngle(double angle, C2DPoint* p)
{
    double xy[2];
    GetPointAtAngle(angle, xy);
    p->x = xy[0];
    p->y = xy[1];
}

void CMArc::GetPoint(double t, double xy[2])
{
    if (start->IsEqual(*end)) {
        xy[0] = start->x;
        xy[1] = start->y;
        return;
    }
    if (IsStraight()) {
        ChordPoint(t, xy);
        return;
    }
    // Without a valid centre only the ends are known. A t near or past 0 or 1 gets the matching
    // joint; anything between has no defined position and throws.
    if (!Validate(true)) {
        const C2DPoint* nearEnd = t > 1.0 - num::kTolerance ? end : (t < num::kTolerance ? start : nullptr);
        if (nearEnd == nullptr) {
            throw CGeometryException("Invalid Arc", kClassName, "GetPoint(double,double*)");
        }
        xy[0] = nearEnd->x;
        xy[1] = nearEnd->y;
        return;
    }
    // Two end angles alone fit two arcs; the sign of the curvature tells which way round to go.
    GetPointAtAngle(InterpolateAngle(angleStart, angleEnd, t, curvature > 0.0), xy);
}

// A null target still evaluates the point, so an invalid arc can throw here too.
void CMArc::GetPoint(double t, C2DPoint* out)
{
    double xy[2];
    GetPoint(t, xy);
    if (out != nullptr) {
        out->x = xy[0];
        out->y = xy[1];
    }
}

void CMArc::GetTangentAt(double t, SMat& dir)
{
    if (IsStraight()) {
        LineSegment seg;
        GetFrame(seg);
        dir = seg.direction;
        return;
    }
    C2DPoint u;
    GetPoint(t, &u);
    u -= center;
    u.Normalize();
    // The tangent is the unit radius turned by a quarter in the direction of travel: for u = (1,0)
    // it is (0,1) counter-clockwise and (0,-1) clockwise.
    const double s = curvature >= 0.0 ? 1.0 : -1.0;
    dir.Set(-s * u.y, s * u.x, 0.0);
}

void CMArc::GetNormalAt(double t, C2DPoint& n)
{
    if (IsStraight()) {
        ChordNormal(n);
        return;
    }
    Validate(true);
    C2DPoint u;
    GetPoint(t, &u);
    u -= center;
    u.Normalize();
    double s = (*end - *start).CrossSign(u);
    // The cross product vanishes where the radius runs parallel to the chord, as at the ends of a
    // half circle. The curvature then decides: towards the centre for positive values, away from
    // it for negative ones.
    if (s == 0.0) {
        s = curvature > 0.0 ? -1.0 : 1.0;
    }
    n.x = s * u.x;
    n.y = s * u.y;
}

// The direction is derived from the normal, so a normal that could not be formed shows up as a
// zero vector and a false result. A null dir makes this a pure test.
bool CMArc::GetDirection(double t, C2DPoint* dir)
{
    C2DPoint n;
    GetNormalAt(t, n);
    C2DPoint d;
    d.SetNormalOf(n, false);
    if (dir != nullptr) {
        dir->x = d.x;
        dir->y = d.y;
    }
    return std::fabs(d.x) > num::kTolerance || std::fabs(d.y) > num::kTolerance;
}

// The parameter is ignored: the result is the sweep of the whole arc, 0 when straight. GetLength
// and SetSweep use only its magnitude, the latter taking the direction from the curvature.
double CMArc::GetAngleAt(double)
{
    if (IsStraight()) {
        return 0.0;
    }
    Validate(true);
    if (!IsGeometryValid()) {
        throw CGeometryException(1, "Zero length arc", "CMLineStrip", "GetAngleAt()");
    }
    const bool ccw = curvature > -num::kTolerance;
    const double d = AngleDifference(angleEnd, angleStart, ccw);
    return NormalizeAngle(ccw ? d : -d);
}

double CMArc::GetLength()
{
    if (start->IsEqual(*end)) {
        return 0.0;
    }
    if (IsStraight()) {
        return ChordLength();
    }
    // Sweep times radius: a sweep of pi/2 with curvature 0.5 gives a length of pi.
    return std::fabs(GetAngleAt()) / std::fabs(curvature);
}

double CMArc::GetLengthBetween(double t0, double t1)
{
    if (IsStraight()) {
        return CMLine::GetLengthBetween(t0, t1);
    }
    // Length is proportional to t along an arc, and the result is negative when t1 is less than
    // t0.
    return (t1 - t0) * GetLength();
}

double CMArc::GetMin(int axis, double* other)
{
    if (IsStraight()) {
        return ChordMax(axis, other, false);
    }
    if (!Validate(false)) {
        if (ChordLength() < ArcChordTolerance) {
            return start->GetCoord(axis);
        }
        // With no geometry, the minimum is the large positive value and GetMax returns the
        // negative one, so neither disturbs a running minimum or maximum.
        if (other != nullptr) {
            *other = num::kUnbounded;
        }
        return num::kUnbounded;
    }
    // The circle's own extreme counts only if the arc passes through it; otherwise an end point is
    // the extreme. For a unit circle about the origin, running counter-clockwise from -3pi/4 to
    // -pi/4, the lowest y is -1 at x = 0, while the lowest x is that of the start, -0.707.
    if (IsAngleInArc(kMinAngle[axis], angleStart, angleEnd, curvature > 0.0)) {
        if (other != nullptr) {
            *other = center.GetCoord(1 - axis);
        }
        return center.GetCoord(axis) - Radius();
    }
    return ChordMax(axis, other, false);
}

double CMArc::GetMax(int axis, double* other)
{
    if (IsStraight()) {
        return ChordMax(axis, other, true);
    }
    if (!Validate(false)) {
        if (ChordLength() < ArcChordTolerance) {
            return start->GetCoord(axis);
        }
        if (other != nullptr) {
            *other = -num::kUnbounded;
        }
        return -num::kUnbounded;
    }
    if (IsAngleInArc(kMaxAngle[axis], angleStart, angleEnd, curvature > 0.0)) {
        if (other != nullptr) {
            *other = center.GetCoord(1 - axis);
        }
        return center.GetCoord(axis) + Radius();
    }
    return ChordMax(axis, other, true);
}

void CMArc::GetBoundingBox(Box2D& box)
{
    box.u.Set(GetMin(0, nullptr), GetMax(0, nullptr));
    box.v.Set(GetMin(1, nullptr), GetMax(1, nullptr));
}

// The arc is expected to run towards larger x, where a counter-clockwise arc is the lower half of
// its circle. With centre (0,0), radius 5 and x = 3 the result is -4 for positive curvature and 4
// for negative. Since x is checked against the circle and not against the end points, a value
// beyond an end lies on the extended curve.
double CMArc::GetValAt(double x)
{
    if (IsStraight()) {
        return LineValAt(x);
    }
    Validate(true);
    if (!IsGraph(0)) {
        throw CGeometryException("Unprojectable arc", kClassName, "GetValAt(double)");
    }
    const double r = Radius();
    const double dx = x - center.x;
    double q = r * r - dx * dx;
    if (q < 0.0) {
        // Within the tolerance the abscissa is the circle's edge; beyond it there is no value.
        if (q < -num::kTolerance) {
            throw CGeometryException("Invalid arc", kClassName, "GetValAt(double)");
        }
        q = 0.0;
    }
    return curvature > 0.0 ? center.y - std::sqrt(q) : center.y + std::sqrt(q);
}

double CMArc::GetSlopeAt(double x)
{
    if (IsStraight()) {
        return CMLine::GetSlopeAt(x);
    }
    const double y = GetValAt(x);
    const C2DPoint n = C2DPoint(x, y) - center;
    if (std::fabs(n.y) < num::kTolerance) {
        if (n.x < -num::kTolerance) {
            return num::kUnbounded;
        }
        if (n.x > num::kTolerance) {
            return -num::kUnbounded;
        }
    }
    // The tangent is perpendicular to the radius: for n = (3,-4) the slope is 0.75.
    return -(n.x / n.y);
}

bool CMArc::IsGraph(int axis)
{
    if (!Validate(false)) {
        return false;
    }
    if (IsStraight()) {
        C2DPoint u;
        GetUnitDirection(u);
        return std::fabs(u.GetCoord(axis)) > num::kTolerance;
    }
    const bool ccw = curvature > 0.0;
    // Passing through angle 0 or pi makes x turn back, so one x would have two y values; the
    // angles pi/2 and -pi/2 do the same for y.
    if (axis == 0) {
        return !IsAngleInsideArc(0.0, angleStart, angleEnd, ccw) &&
               !IsAngleInsideArc(num::kPi, angleStart, angleEnd, ccw);
    }
    if (axis == 1) {
        return !IsAngleInsideArc(num::kPi / 2, angleStart, angleEnd, ccw) &&
               !IsAngleInsideArc(-num::kPi / 2, angleStart, angleEnd, ccw);
    }
    return true;
}

// The stored centre is copied without validation, so callers such as IntersectLine validate first.
// A false result leaves c untouched.
bool CMArc::GetCircle(C2DCircle& c) const
{
    if (std::fabs(curvature) < num::kTolerance) {
        return false;
    }
    c.centre = center;
    c.radius = Radius();
    return true;
}

void CMArc::GetAngleArc(AngleArc& a) const { a.Set(angleStart, angleEnd); }

// Signed like the curvature. A chord of 2 with curvature 0.5 gives 0.5, a half sweep of 30
// degrees. A magnitude above 1 means that the chord is longer than the diameter and no such arc
// exists.
double CMArc::GetSinHalfSweep() const { return ChordLength() / 2.0 * curvature; }

bool CMArc::IsChordWithinDiameter() const { return std::fabs(GetSinHalfSweep()) <= 1.0; }

// Yields A, B, C, D of A(x*x + y*y) + Bx + Cy + D = 0 as signed 3x3 determinants. For (0,0),
// (1,1), (2,0) they are -2, 4, 0, 0, so the centre -B/2A, -C/2A is (1,0). Collinear points give A
// = 0 and still return true; the caller must test A before dividing, as MoveThrough does.
bool CMArc::CircleThroughPoints(const C2DPoint& p, double out[4]) const
{
    const C2DPoint* pts[3] = {start, &p, end};
    double a[3][3];
    double b[3][3];
    double c[3][3];
    double d[3][3];
    for (int i = 0; i < 3; ++i) {
        const double x = pts[i]->x;
        const double y = pts[i]->y;
        const double s = x * x + y * y;
        a[i][0] = x, a[i][1] = y, a[i][2] = 1.0;
        b[i][0] = s, b[i][1] = y, b[i][2] = 1.0;
        c[i][0] = s, c[i][1] = x, c[i][2] = 1.0;
        d[i][0] = s, d[i][1] = x, d[i][2] = y;
    }
    out[0] = Det3(a);
    out[1] = -Det3(b);
    out[2] = Det3(c);
    out[3] = -Det3(d);
    return true;
}
