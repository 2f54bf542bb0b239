/*
 * Intersects a circle with circles, segments, arcs and the edges of a square, merging two nearly
 * equal hits into one wherever contact is within num::kTolerance of tangency. IntersectElem passes
 * a curved arc on as its whole circle to IntersectCircle, so its points may lie off the element;
 * PickSolution drops those, and IntersectBox drops hits outside the square. ArcFromIntersections
 * turns two crossings into an angle interval. Nothing is cached, so each answer follows the
 * current radius and centre.
 */
#include "C2DCircle.h"

#include <algorithm>
#include <cmath>

#include "AngleFunctions.h"
#include "AngleInterval.h"
#include "CMArc.h"
#include "NumericConstants.h"
#include "ParamRect.h"

namespace {

// Rounding may leave a square that is zero in exact arithmetic slightly negative.
double SafeSqrt(double v) { return std::sqrt(std::max(v, 0.0)); }

void SetAngular(AngleInterval& out)
{
    out.angular = 1;
    out.degrees = false;
    out.inverted = false;
}

void SetArcEnds(CMArc& arc, const C2DPoint& from, const C2DPoint& to)
{
    arc.SetStart(from.x, from.y);
    arc.SetEnd(to.x, to.y);
    arc.Update();
}

}  // namespace

// Returns 0, 1, 2 or kCoincident; out may be null when only the count matters, otherwise it needs
// room for two points. Of two crossings, out[0] lies to the right of the direction towards the
// other centre and out[1] to the left.
int C2DCircle::IntersectCircle(const C2DCircle& other, C2DPoint* out) const
{
    const double r1 = radius;
    const double r2 = other.radius;
    const double d = centre.Dist(other.centre);
    if (d < num::kTolerance) {
        return std::fabs(r1 - r2) < num::kTolerance ? kCoincident : 0;
    }
    if (d > r1 + r2 + num::kTolerance || d < std::fabs(r1 - r2) - num::kTolerance) {
        return 0;
    }
    const C2DPoint u = (1.0 / d) * (other.centre - centre);
    C2DPoint n;
    n.SetNormalOf(u, true);
    if (std::fabs(d - std::fabs(r1 - r2)) < num::kTolerance) {
        if (out != nullptr) {
            // With one circle touching the other from inside, the contact lies beyond the smaller
            // circle's centre. For r1 = 2, r2 = 5, d = 3 it is 2 behind this centre, which is 5
            // from the other one.
            out[0] = centre + (r1 > r2 ? r1 : -r1) * u;
        }
        return 1;
    }
    if (std::fabs(d - (r1 + r2)) < num::kTolerance) {
        if (out != nullptr) {
            out[0] = centre + r1 * u;
        }
        return 1;
    }
    // Heron's formula gives the area of the triangle with sides r1, r2 and d; its height over d is
    // half the common chord. For r1 = r2 = 5 and d = 6: s = 8, area = 12, h = 4, a = 3.
    const double s = (r1 + r2 + d) / 2.0;
    const double area = SafeSqrt(s * (s - r1) * (s - d) * (s - r2));
    const double h = 2.0 * area / d;
    double a = SafeSqrt(r1 * r1 - h * h);
    // The angle at this centre is then obtuse, so the foot of the chord lies behind the centre;
    // the square root has lost that sign.
    if (r2 * r2 > r1 * r1 + d * d) {
        a = -a;
    }
    if (out != nullptr) {
        const C2DPoint foot = centre + a * u;
        out[0] = foot - h * n;
        out[1] = foot + h * n;
    }
    return 2;
}

int C2DCircle::IntersectElem(CMLine& elem, C2DPoint* out) const
{
    auto* arc = dynamic_cast<CMArc*>(&elem);
    if (arc != nullptr && !arc->IsStraight()) {
        C2DCircle other;
        // The arc's derived geometry is brought up to date before its circle is read. A straight
        // arc skips this branch and is handled as a segment below.
        arc->Validate(true);
        arc->GetCircle(other);
        return IntersectCircle(other, out);
    }
    C2DPoint foot;
    // The qualified call forces the segment's distance even when elem is a straight arc.
    const double q = elem.CMLine::Dist(centre, &foot, false);
    if (q > radius + num::kTolerance) {
        return 0;
    }
    if (std::fabs(q - radius) < num::kTolerance) {
        if (out != nullptr) {
            out[0] = foot;
        }
        return 1;
    }
    const double s = SafeSqrt(radius * radius - q * q);
    C2DPoint v;
    // A line through the centre leaves foot - centre too short to give a direction, so the
    // element's own is used. Otherwise the chord runs at right angles to it: radius 5 and q = 3
    // give points 4 either side of the foot.
    if (q <= num::kTolerance) {
        elem.GetUnitDirection(v);
    } else {
        v.SetNormalOf(foot - centre, true);
        v.Normalize();
    }
    if (out != nullptr) {
        out[0] = foot + s * v;
        out[1] = foot - s * v;
    }
    return 2;
}

int C2DCircle::PickSolution(CMLine& elem, C2DPoint* out) const
{
    C2DPoint local[2];
    // The points are needed for the range test even when the caller wants only the count.
    // kCoincident is passed through unchanged.
    C2DPoint* pts = out != nullptr ? out : local;
    const int n = IntersectElem(elem, pts);
    if (n != 1 && n != 2) {
        return n;
    }
    const bool firstWithin = elem.LocatePoint(pts[0]) < position::kBeforeStart;
    const bool secondWithin = n == 2 && elem.LocatePoint(pts[1]) < position::kBeforeStart;
    if (!firstWithin) {
        if (secondWithin) {
            // A lone survivor is moved to the front, so the first returned-count entries of out
            // are the valid ones.
            pts[0] = pts[1];
            return 1;
        }
        return 0;
    }
    return secondWithin ? 2 : 1;
}

void C2DCircle::ArcFromIntersections(const C2DCircle& other, AngleInterval& out) const
{
    SetAngular(out);
    C2DPoint pts[2];
    const int n = IntersectCircle(other, pts);
    const bool centreInside = other.Locate(centre) == kInside;
    if (n == kCoincident || ((n == 0 || n == 1) && centreInside)) {
        out.SetFull();
        return;
    }
    if (n == 0) {
        out.SetEmpty();
        return;
    }
    if (n == 1) {
        const double a = GetAngle(pts[0]);
        out.min = out.max = a;
        out.state = arc::kPartial;
        return;
    }
    const double a0 = GetAngle(pts[0]);
    const double a1 = GetAngle(pts[1]);
    out.Set(a0, a1);
    // The two angles bound two complementary arcs. A point midway from a0 to a1 shows whether that
    // arc is the one inside the other circle; if not, the interval is inverted to mean the rest.
    C2DPoint middle;
    GetPointAt(InterpolateAngle(a0, a1, 0.5, true), middle);
    if (other.Locate(middle) != kInside) {
        out.inverted = true;
    }
}

int C2DCircle::Locate(const C2DPoint& p) const
{
    const double d = p.Dist(centre);
    if (d < radius - num::kTolerance) {
        return kInside;
    }
    return d > radius + num::kTolerance ? kOutside : kOnCircle;
}

double C2DCircle::GetAngle(const C2DPoint& p) const
{
    return NormalizeAngle(std::atan2(p.y - centre.y, p.x - centre.x));
}

void C2DCircle::GetPointAt(double angle, C2DPoint& out) const
{
    out.x = centre.x + radius * std::cos(angle);
    out.y = centre.y + radius * std::sin(angle);
}

int C2DCircle::IntersectBox(const ParamRect& square, CMArc& out) const
{
    if (radius < num::kTolerance) {
        return kNoArc;
    }
    C2DPoint kept[2];
    int count = 0;
    CMLine side(CMLine::kOwnedPoints);
    for (int k = 0; k < ParamRect::kEdgeCount && count < 2; ++k) {
        square.GetEdge(k, side);
        C2DPoint hits[2];
        const int n = IntersectElem(side, hits);
        for (int i = 0; i < n && i < 2 && count < 2; ++i) {
            // A circle through a corner meets two edges at the same point, which must count once.
            const bool known = count > 0 && kept[0].IsEqual(hits[i]);
            if (square.IsInside(hits[i]) && !known) {
                kept[count++] = hits[i];
            }
        }
    }
    if (count == 0) {
        return 0;
    }
    if (out.GetStart() == nullptr || out.GetEnd() == nullptr) {
        return kNoArc;
    }
    // Set before SetArcEnds, whose Update call must see it. It is positive in each case, so the
    // order of the ends alone selects the arc.
    out.curvature = 1.0 / radius;
    if (count == 1) {
        // A circle that only touches the square: a degenerate arc at the point, whose every
        // sample is that point.
        SetArcEnds(out, kept[0], kept[0]);
        return 1;
    }
    // A positive turn means kept[1] is reached counterclockwise from kept[0] in under half a turn:
    // about (0, 0), points (1, 0) and (0, 1) keep their order. Points half a turn apart give 0,
    // and the square's GetCentreSide decides instead; if that is 0 too, no arc is chosen.
    const double turn = centre.TurnSign(kept[0], kept[1]);
    bool forward = turn > 0.0;
    if (turn == 0.0) {
        const double side = square.GetCentreSide(kept[0], kept[1]);
        if (side == 0.0) {
            return kNoArc;
        }
        forward = side < 0.0;
    }
    SetArcEnds(out, forward ? kept[0] : kept[1], forward ? kept[1] : kept[0]);
    return 2;
}
