// Position codes, distances, intersections and admissible parameter ranges of the arc.
#include <cmath>

#include "AngleArc.h"
#include "AngleFunctions.h"
#include "C2DCircle.h"
#include "CMArc.h"
#include "CGeometryException.h"
#include "NumericConstants.h"

namespace {

constexpr char kDistOperation[] = "Dist(C2DPoint&,C2DPoint*,bool)";
constexpr double kStrictBand = 0.5;  // of the radius: farther from the circle is "not near it"

// Reverses an arc for the duration of a computation, also when an exception leaves it.
class ReversalScope {
public:
    ReversalScope(CMArc& arc, bool active) : arc_(arc), active_(active)
    {
        if (active_) {
            arc_.Reverse();
        }
    }
    ~ReversalScope()
    {
        // A second Reverse undoes the first: it negates the curvature again and swaps the end
        // angles back.
        if (active_) {
            arc_.Reverse();
        }
    }
    // A copy would reverse the arc once more on destruction and leave it turned round.
    ReversalScope(const ReversalScope&) = delete;
    ReversalScope& operator=(const ReversalScope&) = delete;

private:
    CMArc& arc_;
    bool active_;
};

// Copies the coordinates alone and leaves any other state of the target as it was.
void StoreXY(C2DPoint& target, const C2DPoint& value)
{
    target.x = value.x;
    target.y = value.y;
}

}  // namespace

// For a curved arc the left and right codes mean inside and outside the circle, whichever way the
// arc runs; LocatePointSide turns them into sides of the direction of travel. Only a point on the
// circle within the tolerance is further sorted by its angle.
int CMArc::LocatePoint(const C2DPoint& p)
{
    if (IsStraight()) {
        return LocateOnChord(p);
    }
    Validate(true);
    const double rho = p.Dist(center);
    const double r = Radius();
    if (rho < r - num::kTolerance) {
        return position::kLeft;
    }
    if (rho > r + num::kTolerance) {
        return position::kRight;
    }
    return IsAngleInArc(GetPointAngle(&p), angleStart, angleEnd, curvature >= 0.0) ? position::kOnArc
                                                                                   : position::kBeyondEnd;
}

int CMArc::LocatePointSide(const C2DPoint& p)
{
    const int code = LocatePoint(p);
    if (IsStraight() || code < position::kLeft) {
        return code;
    }
    const bool inside = code == position::kLeft;
    // The centre is on the left of a counter-clockwise arc, so inside means left there; on a
    // clockwise arc inside means right.
    return (inside == (curvature > 0.0)) ? position::kLeft : position::kRight;
}

bool CMArc::IsOnArc(const C2DPoint& p)
{
    if (IsStraight()) {
        // Relies on the numeric order of the position codes: those below kBeforeStart count as
        // lying on the segment.
        return LocateOnChord(p) < position::kBeforeStart;
    }
    Validate(true);
    return std::fabs(p.Dist(center) - Radius()) <= num::kTolerance && IsAngleOnArc(p);
}

// Compares the angle only, so a point at any distance from the centre passes if its ray meets the
// arc. IsOnArc adds the distance test.
bool CMArc::IsAngleOnArc(const C2DPoint& p)
{
    Validate(true);
    return IsAngleInArc(GetPointAngle(&p), angleStart, angleEnd, curvature > 0.0);
}

bool CMArc::IsInDiameterCircle(const C2DPoint& p) const { return p.Dist(center) <= Radius(); }

double CMArc::DistFromCenter(const C2DPoint* p) const { return p == nullptr ? 0.0 : p->Dist(center); }

double CMArc::Dist(const C2DPoint& p, C2DPoint* nearest, bool relative)
{
    return Dist(p, nearest, relative, false);
}

// With relative set, nearest->y receives the parameter of the nearest point; otherwise nearest
// receives the point itself. With strict set, -1 reports a point that has no foot on the arc.
// Clockwise arcs are reversed for the duration, so that the computation can assume a positive
// curvature.
double CMArc::Dist(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict)
{
    const bool reversed = curvature < -num::kTolerance;
    ReversalScope scope(*this, reversed);
    // Stands in for a null nearest, because the code below writes to it unconditionally.
    C2DPoint local;
    return DistReversed(p, nearest != nullptr ? nearest : &local, relative, strict, reversed);
}

double CMArc::DistStraight(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict)
{
    if (ChordLength() < num::kTolerance) {
        throw CGeometryException("Attempted projection on a zero length arc", kClassName, kDistOperation);
    }
    // The clamped distance already includes the end points, so strict has no effect on this
    // branch.
    if (!relative) {
        return DistClamped(p, nearest);
    }
    const double dist = CMLine::Dist(p, nearest, true);
    // The base class leaves the parameter along the chord in y. A t of 1.3 is cut back to 1 and
    // the distance to the end is returned; under strict it gives -1 instead.
    const double t = nearest->y;
    if (t < -num::kTolerance) {
        if (strict) {
            return -1.0;
        }
        nearest->y = 0.0;
        return start->Dist(p);
    }
    if (t > 1.0 + num::kTolerance) {
        if (strict) {
            return -1.0;
        }
        nearest->y = 1.0;
        return end->Dist(p);
    }
    return dist;
}

// Runs on the counter-clockwise form of the arc; t values refer to the arc as the caller gave it.
double CMArc::DistReversed(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict, bool reversed)
{
    Validate(true);
    if (IsStraight()) {
        return DistStraight(p, nearest, relative, strict);
    }
    const double rho = DistFromCenter(&p);
    const double r = 1.0 / curvature;
    // For a radius of 4, distances from the centre between 2 and 6 are accepted. This runs before
    // the centre test, so a strict query at the centre normally returns -1 instead of throwing.
    if (strict && std::fabs(rho - r) > kStrictBand * r) {
        return -1.0;
    }
    if (relative) {
        nearest->x = -1.0;
    }
    // Every point of the arc is equally far from the centre, so no nearest one can be named.
    if (p.IsEqual(center)) {
        throw CGeometryException("Dist Arc to point in center not exist", kClassName, kDistOperation);
    }
    const double a = GetPointAngle(&p);
    if (IsAngleInArc(a, angleStart, angleEnd, true)) {
        if (!relative) {
            GetPointAtAngle(a, nearest);
            return nearest->Dist(p);
        }
        double fraction = 0.0;
        // Equal end angles leave no span to divide, and the fraction stays 0.
        if (std::fabs(angleEnd - angleStart) > num::kTolerance) {
            AngleArc span;
            GetAngleArc(span);
            fraction = span.GetFraction(a);
        }
        // The fraction was measured on the reversed arc: 0.25 there is 0.75 for the caller.
        nearest->y = reversed ? 1.0 - fraction : fraction;
        return std::fabs(r - rho);
    }
    if (strict) {
        return -1.0;
    }
    // Outside the sweep the nearest point is one of the joints; a tie goes to the start.
    const bool endWins = p.Dist(*end) < p.Dist(*start);
    const C2DPoint& winner = endWins ? *end : *start;
    if (relative) {
        // The end of a reversed arc is the caller's start, so the end winning on a reversed arc
        // gives 0, not 1.
        nearest->y = endWins != reversed ? 1.0 : 0.0;
    } else {
        nearest->MoveTo(winner, false);
    }
    return p.Dist(winner);
}

double CMArc::DistToElement(CMLine* other, bool* replaced, C2DPoint* onThis, C2DPoint* onOther)
{
    if (IsStraight()) {
        if (auto* arc = dynamic_cast<CMArc*>(other)) {
            return arc->DistToElement(this, replaced, onOther, onThis);
        }
        return CMLine::DistToElement(other, replaced, onThis, onOther);
    }
    if (replaced != nullptr) {
        *replaced = false;
    }
    C2DPoint localThis;
    C2DPoint localOther;
    C2DPoint& mine = onThis != nullptr ? *onThis : localThis;
    C2DPoint& theirs = onOther != nullptr ? *onOther : localOther;
    // Both points are read before they are written, so the coordinates passed in influence the
    // result.
    if (LocatePoint(mine) <= position::kOnArc) {
        return -1.0;
    }
    if (LocatePoint(theirs) <= position::kOnArc) {
        StoreXY(mine, theirs);
        return 0.0;
    }
    const double d1 = other->Dist(*start, &theirs, false);
    C2DPoint foot1 = theirs;
    C2DPoint foot2;
    const double d2 = other->Dist(*end, &foot2, false);
    // When both joints are equally far away, the foot closer to the other element's start is
    // reported, which makes the choice independent of rounding between d1 and d2.
    if (std::fabs(d2 - d1) < num::kTolerance) {
        const C2DPoint& otherStart = *other->GetStart();
        StoreXY(theirs, foot2.Dist(otherStart) < foot1.Dist(otherStart) ? foot2 : foot1);
        return d1;
    }
    if (d1 < d2) {
        return d1;
    }
    StoreXY(theirs, foot2);
    return d2;
}

// The line is first met with the full circle, then hits outside the sweep are dropped. A null out
// still gives the count. Counts from the circle other than 1 or 2 are passed on unchanged, with
// nothing stored.
int CMArc::IntersectLine(CMLine* line, C2DPoint out[2])
{
    C2DPoint local[2];
    C2DPoint* pts = out != nullptr ? out : local;
    if (IsStraight()) {
        return IntersectSegments(*line, pts);
    }
    Validate(true);
    C2DCircle circle;
    GetCircle(circle);
    C2DPoint found[2];
    const int n = circle.PickSolution(*line, found);
    if (n <= 0 || n > 2) {
        return n;
    }
    const bool firstOn = LocatePoint(found[0]) <= position::kOnArc;
    const bool secondOn = n == 2 && LocatePoint(found[1]) <= position::kOnArc;
    if (firstOn && secondOn) {
        const C2DPoint& lineStart = *line->GetStart();
        // Two hits are ordered by distance from the start of the line, not along the arc.
        const bool swap = found[1].Dist(lineStart) < found[0].Dist(lineStart);
        StoreXY(pts[0], found[swap ? 1 : 0]);
        StoreXY(pts[1], found[swap ? 0 : 1]);
        return 2;
    }
    if (firstOn || secondOn) {
        // A single surviving hit goes into the first slot, even if it was the second one found;
        // the other slot stays untouched.
        StoreXY(pts[0], found[firstOn ? 0 : 1]);
        return 1;
    }
    return 0;
}

// The parameter is recognised by its address, so param must point to this arc's own curvature or
// to a coordinate of its joints; a copy of the value is not recognised. With no match the range is
// left unchanged.
void CMArc::GetParamRange(const double* param, Interval& range) const
{
    if (param == &curvature) {
        const double d = ChordLength();
        if (d < num::kTolerance) {
            range.SetWhole(true);
        } else {
            // The chord may not exceed the diameter, so |k| is at most 2/d: a chord of 4 allows
            // -0.5 to 0.5.
            range.Set(-2.0 / d, 2.0 / d);
        }
        return;
    }
    for (int coord = 0; coord < 2; ++coord) {
        auto field = [coord](const C2DPoint* p) { return coord == 0 ? &p->x : &p->y; };
        const bool atStart = param == field(start);
        if (!atStart && param != field(end)) {
            continue;
        }
        if (std::fabs(curvature) < num::kTolerance) {
            range.SetWhole(true);
            return;
        }
        // One coordinate moves while the other three stay fixed, and the chord must still fit the
        // diameter. Curvature 0.2 gives a diameter of 10; with 6 across, the moving coordinate may
        // differ by sqrt(100 - 36) = 8 from the opposite joint, so a fixed value of 1 gives -7 to
        // 9.
        const double diameter = 2.0 / std::fabs(curvature);
        const double across = end->GetCoord(1 - coord) - start->GetCoord(1 - coord);
        const double w2 = diameter * diameter - across * across;
        // The fixed separation alone already exceeds the diameter, so no value of the moving
        // coordinate can satisfy the limit.
        if (w2 < 0.0) {
            range.Reset();
            return;
        }
        const double w = std::sqrt(w2);
        const double fixed = (atStart ? end : start)->GetCoord(coord);
        range.Set(fixed - w, fixed + w);
        return;
    }
}
