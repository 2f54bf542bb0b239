// Evaluation, distances, position codes, intersections, splitting and tessellation of the
// straight segment.
#include <cmath>
#include <utility>

#include "AngularRanges.h"
#include "CMArc.h"
#include "CMLine.h"
#include "CGeometryException.h"
#include "LineSegment.h"
#include "NumericConstants.h"
#include "PieceCount.h"
#include "SMat.h"

namespace {

// Growth of a tessellation buffer beyond the samples it must hold, so that a slightly finer
// step next time needs no new allocation.
constexpr double kTessellationReserve = 1.6;

// One measured pair for DistToElement: a distance and the point on either element that it belongs
// to.
struct Candidate {
    double dist;
    C2DPoint onThis;
    C2DPoint onOther;
};

SMat To3D(const C2DPoint& p) { return SMat(p.x, p.y, 0.0); }

// Vector components count from 1. The z value that To3D set to zero is dropped.
C2DPoint From3D(const Mat& v) { return C2DPoint(v(1), v(2)); }

// Null means that the caller does not want the result. Only the coordinates are written, so other
// state of the target point, such as its modified flag, stays.
void StoreXY(C2DPoint* target, const C2DPoint& value)
{
    if (target != nullptr) {
        target->x = value.x;
        target->y = value.y;
    }
}

}  // namespace

// ---- straight-line basics ----

double CMLine::ChordLength() const { return start->Dist(*end); }

// Both ends must exist; test IsComplete first where that is not certain.
bool CMLine::IsZeroLength() const { return ChordLength() < num::kTolerance; }

// On a degenerate segment the cross product vanishes for every point; only its one point is on it.
bool CMLine::IsOnLine(const C2DPoint& p) const
{
    if (IsZeroLength()) {
        return p.Dist(*start) < num::kTolerance;
    }
    // The cross product equals the distance from the line times the segment's length, so the
    // tolerance applies to that product. There is no check against the ends: a point far beyond
    // them still counts as on the line.
    return std::fabs((*start - p).Cross(*end - p)) < num::kTolerance;
}

void CMLine::GetFrame(LineSegment& out) const
{
    out.point = To3D(*start);
    out.SetEndPoint(To3D(*end));
}

// Overwrites out even when it returns false, while GetUnitNormal leaves its output alone in that
// case.
bool CMLine::GetUnitDirection(C2DPoint& out) const
{
    out = *end - *start;
    return out.Normalize();
}

bool CMLine::GetUnitNormal(C2DPoint& out) const
{
    C2DPoint dir;
    if (!GetUnitDirection(dir)) {
        return false;
    }
    out.SetNormalOf(dir, true);
    return true;
}

bool CMLine::GetDirection(double, C2DPoint* dir)
{
    C2DPoint u;
    const bool ok = GetUnitDirection(u);
    StoreXY(dir, u);
    return ok;
}

double CMLine::GetAngleAt(double) { return 0.0; }

// Returns the signed distance from the start along the unit direction. It is not limited to the
// segment: negative lies before the start, more than the length lies beyond the end. A segment
// without direction throws, and so do Dist, DistClamped and MoveThrough, which call this.
double CMLine::FindPtToLineProjection(const C2DPoint& p, C2DPoint* foot) const
{
    C2DPoint u;
    if (!GetUnitDirection(u)) {
        throw CGeometryException("Attempted projection on a zero length line", "CMLine",
                                 "FindPtToLineProjection(C2DPoint&,C2DPoint*)");
    }
    const double t = (p - *start).Dot(u);
    StoreXY(foot, *start + t * u);
    return t;
}

// ---- position codes ----

int CMLine::LocateOnChord(const C2DPoint& p) const
{
    C2DPoint u;
    if (!GetUnitDirection(u)) {
        // No direction: the point is either the segment's one point or off it.
        return p.Dist(*start) < num::kTolerance ? position::kAtStart : position::kLeft;
    }
    const C2DPoint w = p - *start;
    const double c = u.Cross(w);
    // The side is decided before the position along the segment. For (0,0)-(10,0) the point (12,3)
    // therefore gets a side code, and only a point within tolerance of the line, such as (12,0),
    // can get kBeyondEnd.
    if (c > num::kTolerance) {
        return position::kLeft;
    }
    if (c < -num::kTolerance) {
        return position::kRight;
    }
    const double len = ChordLength();
    const double s = u.Dot(w);
    if (s > len + num::kTolerance) {
        return position::kBeyondEnd;
    }
    if (s < -num::kTolerance) {
        return position::kBeforeStart;
    }
    // Strictly between the ends, more than a tolerance from each. What is left lies near an end,
    // and if the segment is so short that both are near, the end is reported.
    if (s > num::kTolerance && s < len - num::kTolerance) {
        return position::kInside;
    }
    return std::fabs(len - s) < num::kTolerance ? position::kAtEnd : position::kAtStart;
}

int CMLine::LocatePoint(const C2DPoint& p) { return LocateOnChord(p); }

// Goes through the virtual LocatePoint, so a subclass that overrides that one changes this answer
// as well.
int CMLine::LocatePointSide(const C2DPoint& p) { return LocatePoint(p); }

// ---- distances ----

double CMLine::Dist(const C2DPoint& p, C2DPoint* result, bool relative)
{
    C2DPoint foot;
    const double t = FindPtToLineProjection(p, &foot);
    const double dist = p.Dist(foot);
    // In relative mode the result holds no point: x is -1 as a marker and y is the foot's
    // parameter. For (0,0)-(10,0) and p = (12,3) the result is (-1, 1.2) and the return value 3,
    // since the distance is to the unbounded line.
    if (result != nullptr && relative) {
        const double len = ChordLength();
        result->x = -1.0;
        result->y = len < num::kTolerance ? 0.0 : t / len;
    } else {
        StoreXY(result, foot);
    }
    return dist;
}

double CMLine::DistClamped(const C2DPoint& p, C2DPoint* nearest)
{
    C2DPoint foot;
    FindPtToLineProjection(p, &foot);
    // Codes below kBeforeStart mean that the foot lies on the segment, ends included. Otherwise
    // the nearer end is the answer, and the start wins a tie.
    if (LocateOnChord(foot) < position::kBeforeStart) {
        StoreXY(nearest, foot);
        return p.Dist(foot);
    }
    const C2DPoint& closer = p.Dist(*end) < p.Dist(*start) ? *end : *start;
    StoreXY(nearest, closer);
    return p.Dist(closer);
}

double CMLine::DistToElement(CMLine* other, bool* replaced, C2DPoint* onThis, C2DPoint* onOther)
{
    auto* arc = dynamic_cast<CMArc*>(other);
    // A curved arc does the work itself. The roles are swapped in that call, so the two output
    // points have to be swapped too. An arc that is currently straight is handled below like a
    // line.
    if (arc != nullptr && !arc->IsStraight()) {
        return arc->DistToElement(this, replaced, onOther, onThis);
    }
    if (!IsComplete()) {
        return -1.0;
    }
    if (replaced != nullptr) {
        *replaced = false;
    }
    Candidate best{};
    bool first = true;
    auto consider = [&](const Candidate& c) {
        // A later candidate must be better by more than the tolerance, so near ties keep the
        // earlier one. The first candidate is this segment's start, hence *replaced stays false
        // exactly when that one wins.
        if (first || c.dist < best.dist - num::kTolerance) {
            if (!first && replaced != nullptr) {
                *replaced = true;
            }
            best = c;
            first = false;
        }
    };
    for (const C2DPoint* own : {start, end}) {
        Candidate c{0.0, *own, C2DPoint()};
        c.dist = other->Dist(*own, &c.onOther, false);
        consider(c);
    }
    for (const C2DPoint* theirs : {other->GetStart(), other->GetEnd()}) {
        Candidate c{0.0, C2DPoint(), *theirs};
        c.dist = Dist(*theirs, &c.onThis, false);
        consider(c);
    }
    StoreXY(onThis, best.onThis);
    StoreXY(onOther, best.onOther);
    return best.dist;
}

// ---- intersections ----

int CMLine::IntersectLine(const CMLine& other, C2DPoint* p) const
{
    C2DPoint n;
    C2DPoint d;
    GetUnitNormal(n);
    other.GetUnitDirection(d);
    const double k = n.Dot(d);
    if (std::fabs(k) >= num::kTolerance) {
        // Solves n·(other.start + t·d - start) = 0 for t. With this on the x axis from (0,0),
        // other starting at (1,-1) and d = (0,1), t is 1 and the crossing (1,0). Reversing n
        // changes the sign of both numerator and k, so t stays the same.
        const double t = -n.Dot(*other.start - *start) / k;
        StoreXY(p, *other.start + t * d);
        return 1;
    }
    return other.start->Dist(*start) <= num::kTolerance ? kSameLine : 0;
}

int CMLine::IntersectLineSegment(const CMLine& other, C2DPoint* p)
{
    C2DPoint crossing;
    // The crossing must lie on this segment, but other still counts as unbounded. The comparison
    // with 1 also rejects kSameLine, so overlapping lines give 0.
    if (IntersectLine(other, &crossing) != 1 || LocatePoint(crossing) >= position::kBeforeStart) {
        return 0;
    }
    StoreXY(p, crossing);
    return 1;
}

int CMLine::IntersectSegments(CMLine& other, C2DPoint* p)
{
    C2DPoint crossing;
    // The first call limits the crossing to this segment, the second test limits it to other.
    // Touching at an end counts as a hit.
    if (IntersectLineSegment(other, &crossing) != 1 ||
        other.LocatePoint(crossing) >= position::kBeforeStart) {
        return 0;
    }
    StoreXY(p, crossing);
    return 1;
}

// ---- evaluation ----

void CMLine::ChordPoint(double t, double xy[2]) const
{
    // The weights give exactly the start at t = 0 and the end at t = 1. Values outside that range
    // extrapolate.
    xy[0] = (1.0 - t) * start->x + t * end->x;
    xy[1] = (1.0 - t) * start->y + t * end->y;
}

void CMLine::GetPoint(double t, double xy[2]) { ChordPoint(t, xy); }

void CMLine::GetPoint(double t, C2DPoint* out)
{
    double xy[2];
    // Goes through the virtual array overload, so overriding that one is enough to change both.
    GetPoint(t, xy);
    StoreXY(out, C2DPoint(xy[0], xy[1]));
}

void CMLine::GetNormalVector(double, C2DPoint& out)
{
    // The direction turned by a quarter and not normalised, so its length is the segment's:
    // (0,0)-(3,4) gives (-4,3). ChordNormal scales the same vector to (-0.8,0.6).
    out.x = start->y - end->y;
    out.y = end->x - start->x;
}

void CMLine::ChordNormal(C2DPoint& n) const
{
    n.x = start->y - end->y;
    n.y = end->x - start->x;
    n.Normalize();
}

void CMLine::GetNormalAt(double, C2DPoint& n) { ChordNormal(n); }

void CMLine::GetPointAndNormal(double t, PointAndNormal* record)
{
    if (record == nullptr) {
        return;
    }
    GetPoint(t, record->point);
    C2DPoint n;
    GetNormalAt(t, n);
    record->normal[0] = n.x;
    record->normal[1] = n.y;
}

double CMLine::GetLength() { return IsComplete() ? ChordLength() : 0.0; }

// Signed: it is negative when t1 is less than t0. With length 10, going from 0.2 to 0.7 gives 5.
double CMLine::GetLengthBetween(double t0, double t1) { return GetLength() * (t1 - t0); }

// Needs ends with different x, as does LineValAt; a vertical segment has no finite slope.
double CMLine::GetSlopeAt(double) { return (end->y - start->y) / (end->x - start->x); }

double CMLine::LineValAt(double x) const
{
    return start->y + (end->y - start->y) * (x - start->x) / (end->x - start->x);
}

double CMLine::GetValAt(double x) { return LineValAt(x); }

// A tie goes to the end point.
double CMLine::ChordMax(int axis, double* other, bool largest) const
{
    const double a = start->GetCoord(axis);
    const double b = end->GetCoord(axis);
    // For (2,7)-(5,1), axis 0 and largest, the end wins: 5 is returned and *other becomes 1, the
    // remaining coordinate of the same point.
    const C2DPoint* winner = (largest ? a > b : a < b) ? start : end;
    if (other != nullptr) {
        *other = winner->GetCoord(1 - axis);
    }
    return winner->GetCoord(axis);
}

double CMLine::GetMax(int axis, double* other) { return ChordMax(axis, other, true); }

double CMLine::GetMin(int axis, double* other) { return ChordMax(axis, other, false); }

// ---- angular ranges ----

void CMLine::InitAngularRange(double, AngleInterval& range) { range.SetFull(); }

void CMLine::GetEndAngularRanges(bool atStart, AngularRanges& set)
{
    GetPointRef(atStart)->GetAngularRanges(set);
}

void CMLine::GetJointAngularRanges(CMLine* next, AngularRanges& set)
{
    if (next == nullptr) {
        GetEndAngularRanges(false, set);
        return;
    }
    // This compares the exact class, so a CMArc does not match even when it is straight. Two plain
    // lines put no limit on their joint.
    if (next->GetRuntimeClass() == RUNTIME_CLASS(CMLine)) {
        set.SetFull();
        return;
    }
    // The arc decides: seen from its own start, this segment is what follows it.
    Reverse();
    // With both reversed, next ends at the joint where this segment starts, so the arc sees an
    // ordinary successor. The second pair of calls restores both directions.
    next->Reverse();
    next->GetJointAngularRanges(this, set);
    next->Reverse();
    Reverse();
}

// ---- tessellation and sampling ----

int CMLine::Tessellate(PointAndNormal** records, double step, int* capacity)
{
    const double len = GetLengthBetween(0.0, 1.0);
    if (step < num::kTolerance || records == nullptr || capacity == nullptr) {
        return -1;
    }
    const int n = std::max(1, piece_count::Checked((len - num::kTolerance) / step, "CMLine", "Tessellate"));
    // For n = 4 this asks for 5 * 1.6 = 8 records. The factor also keeps the buffer at n or more
    // records for n = 1, where 3 are wanted.
    const int wanted = static_cast<int>((n + 1) * kTessellationReserve);
    // The buffer must be null or come from new[], and *capacity must be its true size, since both
    // are reused between calls. Old samples are not kept when it grows.
    if (*capacity < wanted) {
        delete[] *records;
        *records = new PointAndNormal[wanted];
        *capacity = wanted;
    }
    for (int k = 1; k <= n; ++k) {
        // Only interior points are sampled. With n = 4 the parameters are 0.2, 0.4, 0.6 and 0.8,
        // so both ends are left out.
        GetPointAndNormal(static_cast<double>(k) / (n + 1), &(*records)[k - 1]);
    }
    return n;
}

bool CMLine::SampleCoords(double, DoubleArray&) { return false; }

// ---- splitting ----

double CMLine::SplitAt(const C2DPoint& p, CMLine* second)
{
    if (second == nullptr) {
        return 0.0;
    }
    // Copied by value before the split, because this segment's end pointer is redirected there.
    // Writing the coordinates back afterwards gives second the exact old end instead of one
    // recomputed through LineSegment.
    const C2DPoint oldEnd = *end;
    const double s = SplitAtVector(To3D(p), second);
    second->SetEnd(oldEnd.x, oldEnd.y);
    return s;
}

double CMLine::SplitAtVector(const Mat& p, CMLine* second)
{
    if (second == nullptr) {
        return 0.0;
    }
    LineSegment seg;
    GetFrame(seg);
    LineSegment rest;
    const double s = seg.Split(p, rest);
    SMat restEnd;
    rest.GetEndPoint(restEnd);
    // Points that second already has are reused and overwritten; only missing ones are allocated.
    if (second->start == nullptr) {
        second->start = new C2DPoint;
    }
    if (second->end == nullptr) {
        second->end = new C2DPoint;
    }
    const C2DPoint splitPoint = From3D(rest.point);
    second->SetStart(splitPoint.x, splitPoint.y);
    const C2DPoint restEnd2D = From3D(restEnd);
    second->SetEnd(restEnd2D.x, restEnd2D.y);
    // Both segments now meet in one joint object, so moving it later moves both.
    end = second->start;
    return s;
}

CMLine* CMLine::SplitNew(const C2DPoint& p)
{
    CMLine* second = NewElement(1);
    // The old end has to be handed to second before this segment's end is redirected to the new
    // joint. The new start from mode 1 is kept, because mode 2 takes only the end.
    second->SharePoints(this, 2);
    end = second->start;
    end->MoveTo(p, false);
    return second;
}
