#include "NearestPair.h"

#include <cmath>
#include <vector>

#include "C2DPoint.h"
#include "CMArc.h"
#include "NumericConstants.h"

namespace {

CMArc* CurvedArc(CMLine& e)
{
    auto* arc = dynamic_cast<CMArc*>(&e);
    return arc != nullptr && !arc->IsStraight() ? arc : nullptr;
}

// The points of a that can hold the nearest pair with b: its ends, and on an arc the points of
// its circle that face b.
std::vector<C2DPoint> CandidatesOn(CMLine& a, CMLine& b)
{
    std::vector<C2DPoint> points{*a.GetStart(), *a.GetEnd()};
    CMArc* arc = CurvedArc(a);
    if (arc == nullptr) return points;
    C2DPoint facing;
    if (const CMArc* other = CurvedArc(b)) {
        facing = other->GetCenter() - arc->GetCenter();
        if (!facing.Normalize()) return points;  // concentric: the ends decide
    } else if (!b.GetUnitNormal(facing)) {
        return points;
    }
    const double r = 1.0 / std::fabs(arc->GetCurvature());
    for (double side : {1.0, -1.0}) {
        const C2DPoint q = arc->GetCenter() + (side * r) * facing;
        if (arc->LocatePoint(q) <= position::kOnArc) points.push_back(q);
    }
    return points;
}

// The distance from p to e with the nearest point of e; false for the centre of an arc, from
// which every point of it is equally near (the arc's ends, measured the other way, cover it).
bool Measure(const C2DPoint& p, CMLine& e, double& dist, C2DPoint& foot)
{
    if (CMArc* arc = CurvedArc(e)) {
        if (p.IsEqual(arc->GetCenter())) return false;
        dist = arc->Dist(p, &foot, false);
        return true;
    }
    dist = e.DistClamped(p, &foot);
    return true;
}

struct Best {
    double dist = -1.0;
    C2DPoint onA;
    C2DPoint onB;

    void Consider(double d, const C2DPoint& a, const C2DPoint& b)
    {
        if (dist >= 0.0 && d >= dist - num::kTolerance) return;
        dist = d;
        onA = a;
        onB = b;
    }
};

// A curved arc with no valid geometry has no curve to measure.
bool IsMeasurable(CMLine& e)
{
    CMArc* arc = CurvedArc(e);
    return arc == nullptr || arc->Validate(false);
}

// A point where the two meet, found by the curved arc (a's when both are), or between the two
// pieces of straight line.
bool FindCrossing(CMLine& a, CMLine& b, C2DPoint& at)
{
    CMArc* arc = CurvedArc(a);
    CMLine& other = arc != nullptr ? b : a;
    if (arc == nullptr) arc = CurvedArc(b);
    if (arc == nullptr) return a.IntersectSegments(b, &at) == 1;
    C2DPoint crossing[2];
    const int n = arc->IntersectLine(&other, crossing);
    if (n != 1 && n != 2) return false;  // none, or two arcs of one circle (their ends decide)
    at = crossing[0];
    return true;
}

}  // namespace

double NearestPair(CMLine& a, CMLine& b, C2DPoint& onA, C2DPoint& onB)
{
    if (!IsMeasurable(a) || !IsMeasurable(b)) return -1.0;
    C2DPoint crossing;
    if (FindCrossing(a, b, crossing)) {
        onA = crossing;
        onB = crossing;
        return 0.0;
    }
    Best best;
    double d = 0.0;
    C2DPoint foot;
    for (const C2DPoint& p : CandidatesOn(a, b)) {
        if (Measure(p, b, d, foot)) best.Consider(d, p, foot);
    }
    for (const C2DPoint& p : CandidatesOn(b, a)) {
        if (Measure(p, a, d, foot)) best.Consider(d, foot, p);
    }
    onA = best.onA;
    onB = best.onB;
    return best.dist;
}
