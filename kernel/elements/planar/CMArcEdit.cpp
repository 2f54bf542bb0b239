// The operations that change an arc while an outline is edited, and the ranges within which
// its end points may move.
#include <cmath>
#include <utility>

#include "AngleArc.h"
#include "AngleFunctions.h"
#include "AngularRanges.h"
#include "C2DCircle.h"
#include "CMArc.h"
#include "NumericConstants.h"

namespace {

// How close to the circle a point must be for MoveThrough to treat it as already on the arc.
constexpr double kOnArcTolerance = num::kTolerance8;
// The polar angle of a joint at the origin is free, but one full turn is one range, not two.
constexpr double kFullAngleStart = -num::kPi + 1.5 * num::kTolerance;

double SignOf(double v) { return v >= 0.0 ? 1.0 : -1.0; }

C2DPoint CartesianOf(const C2DPoint& p)
{
    C2DPoint c(p.x, p.y);
    if (!p.IsCartesian()) {
        c.PolarToCartesian();
    }
    return c;
}

void SetUnbounded(AngleInterval& range)
{
    range.angular = 0;
    range.inverted = false;
    range.SetFull();
}

}  // namespace

// ---- curvature and sweep ----

bool CMArc::SetCurvature(double k, bool saveState)
{
    if (std::fabs(curvature - k) < num::kTolerance) {
        return false;
    }
    // A refusal puts the modified byte back as the caller had it and touches no copy saved by
    // an earlier edit.
    ElemEdit edit = ElemEdit::ForParameter(*this, saveState);
    curvature = k;
    return edit.Finish(Update());
}

int CMArc::ClearCurvature()
{
    curvature = 0.0;
    return 0;
}

bool CMArc::SetSweep(double angle, bool saveState)
{
    if (std::fabs(angle) < num::kTolerance) {
        const bool wasCurved = std::fabs(curvature) > num::kTolerance;
        curvature = 0.0;
        return wasCurved;
    }
    const double d = ChordLength();
    if (d < num::kTolerance) {
        return false;
    }
    const double k = std::fabs(2.0 * std::sin(angle / 2.0) / d) * SignOf(curvature);
    return SetCurvature(k, saveState);
}

// ---- bending through a point ----

int CMArc::PassThrough(const C2DPoint& p, bool saveState)
{
    double mid[2];
    ChordPoint(0.5, mid);
    const double hc = ChordLength() / 2.0;
    if (p.Dist(C2DPoint(mid[0], mid[1])) > hc) {
        double k = 1.0 / hc;
        if (LocateOnChord(p) < position::kRight) {
            k = -k;
        }
        return SetCurvature(k, saveState) ? 1 : 0;
    }
    return MoveThrough(p, saveState);
}

// An unchanged arc must not leave the snapshot of this call on the stack.
int CMArc::RestoreAfterMoveThrough(bool saveState, int result)
{
    if (saveState) {
        PopState();
    }
    return result;
}

int CMArc::MoveThrough(const C2DPoint& p, bool saveState)
{
    if (std::fabs(p.Dist(center) - Radius()) < kOnArcTolerance &&
        IsAngleInArc(GetPointAngle(&p), angleStart, angleEnd, curvature >= 0.0)) {
        return 0;
    }
    if (saveState) {
        PushState();
    }
    const double hc = ChordLength() / 2.0;
    if (hc < num::kTolerance) {
        return RestoreAfterMoveThrough(saveState, p.IsEqual(*start) ? 0 : 1);
    }
    double mid[2];
    ChordPoint(0.5, mid);
    if (p.Dist(C2DPoint(mid[0], mid[1])) > hc) {
        // Only an arc sweeping more than pi passes through p.
        SetGeometryValid(false);
        return RestoreAfterMoveThrough(saveState, -1);
    }
    double c[4];
    CircleThroughPoints(p, c);
    if (std::fabs(c[0]) < num::kTolerance) {
        if (std::fabs(curvature) > num::kTolerance) {
            curvature = 0.0;
            return 1;
        }
        return RestoreAfterMoveThrough(saveState, 0);
    }
    const C2DPoint newCenter(-0.5 * c[1] / c[0], -0.5 * c[2] / c[0]);
    const bool centerMoved = newCenter != center;
    if (centerMoved) {
        center.x = newCenter.x;
        center.y = newCenter.y;
    }
    const double radius = 0.5 * std::sqrt(c[1] * c[1] + c[2] * c[2] - 4.0 * c[0] * c[3]) / std::fabs(c[0]);
    const double newCurvature = p.TurnSign(*end, *start) / radius;
    const bool curvatureChanged = std::fabs(newCurvature - curvature) > num::kTolerance;
    if (curvatureChanged) {
        curvature = newCurvature;
    }
    const bool anglesChanged = UpdateAngles();
    if (anglesChanged || curvatureChanged || centerMoved) {
        SetModified(true);
        return 1;
    }
    return RestoreAfterMoveThrough(saveState, 0);
}

int CMArc::Drag(const C2DPoint& to, const C2DPoint&) { return MoveThrough(to, true); }

int CMArc::MovePoint(bool atStart, const C2DPoint& p, bool saveState)
{
    if (!CMLine::IsComplete()) {
        return CMLine::MovePoint(atStart, p, saveState);  // an arc needs both ends for its sweep
    }
    const double sweep = GetAngleAt();
    const int moved = CMLine::MovePoint(atStart, p, saveState);
    if (moved < 1) {
        return moved;
    }
    SetSweep(sweep, saveState);
    if (!Update()) {
        return -1;
    }
    SetModified(true);
    return 1;
}

void CMArc::Reverse()
{
    CMLine::Reverse();
    curvature = -curvature;
    std::swap(angleStart, angleEnd);
}

// ---- sharing and copying ----

// Centre and angles belong to the old end points and curvature: whatever was taken, they are
// computed again (or left marked stale when the new ones make no arc).
bool CMArc::SharePoints(CMLine* other, int mode)
{
    const C2DPoint* oldStart = start;
    const C2DPoint* oldEnd = end;
    const double oldCurvature = curvature;
    bool changed = CMLine::SharePoints(other, mode);
    if (auto* arc = dynamic_cast<CMArc*>(other); arc != nullptr && arc != this) {
        changed = changed || std::fabs(arc->curvature - curvature) > num::kTolerance;
        curvature = arc->curvature;
    }
    if (changed) {
        SetModified(true);
    }
    if (start != oldStart || end != oldEnd || curvature != oldCurvature) {
        RecomputeGeometry();
    }
    return changed;
}

void CMArc::RecomputeGeometry()
{
    if (start != nullptr && end != nullptr) {
        Update();
    } else {
        SetGeometryValid(false);
    }
}

CElem* CMArc::CopyTo(CElem* target) const
{
    CMLine::CopyTo(target);
    if (auto* arc = dynamic_cast<CMArc*>(target)) {
        arc->SetCurvature(curvature, false);
    }
    return target;
}

bool CMArc::Assign(const CElem* source)
{
    const bool pointsChanged = CMLine::Assign(source);
    const auto* arc = dynamic_cast<const CMArc*>(source);
    if (arc == nullptr) {
        return pointsChanged;
    }
    if (pointsChanged || std::fabs(arc->curvature - curvature) > num::kTolerance) {
        CopyGeometry(*arc);
        return true;
    }
    return false;
}

void CMArc::CopyGeometry(const CMArc& source)
{
    AssignPoints(&source);
    curvature = source.curvature;
    angleStart = source.angleStart;
    angleEnd = source.angleEnd;
    m_geometryValid = source.m_geometryValid;
    m_editMark = source.m_editMark;
    m_selected = source.m_selected;
    m_modified = source.m_modified;
    center = source.center;
}

bool CMArc::ClampToHalfCircle()
{
    if (IsChordWithinDiameter()) {
        return false;
    }
    const double hc = ChordLength() / 2.0;
    const double k = hc <= num::kTolerance ? 0.0 : SignOf(curvature) / hc;
    if (std::fabs(k - curvature) <= num::kTolerance) {
        return false;
    }
    curvature = k;
    SetModified(true);
    return true;
}

// ---- ranges of end points ----

// The values one Cartesian coordinate of the moving end may take with the other end fixed: the
// chord must stay within the diameter.
void CMArc::CoordinateRange(bool atStart, int coord, AngleInterval& range)
{
    range.angular = 0;
    range.inverted = false;
    const C2DPoint moving = CartesianOf(*GetPointRef(atStart));
    const C2DCircle reach(CartesianOf(*GetPointRef(!atStart)), 2.0 * Radius());
    CMLine axisLine(kOwnedPoints);
    axisLine.SetStart(moving.x, moving.y);
    axisLine.SetEnd(moving.x + (coord == 0 ? 1.0 : 0.0), moving.y + (coord == 1 ? 1.0 : 0.0));
    C2DPoint hits[2];
    const int n = reach.IntersectElem(axisLine, hits);
    if (n == 1) {
        range.SetSorted(hits[0].GetCoord(coord), hits[0].GetCoord(coord));
    } else if (n == 2) {
        range.SetSorted(hits[0].GetCoord(coord), hits[1].GetCoord(coord));
    } else {
        range.Reset();
    }
}

void CMArc::PolarAngleRange(bool atStart, AngleInterval& range)
{
    range.angular = 1;
    range.inverted = false;
    range.degrees = false;
    const C2DPoint moving = CartesianOf(*GetPointRef(atStart));
    const double rho = moving.Length();
    if (rho < num::kTolerance) {
        range.Set(kFullAngleStart, num::kPi);
        return;
    }
    const C2DCircle orbit(C2DPoint(0.0, 0.0), rho);
    orbit.ArcFromIntersections(C2DCircle(CartesianOf(*GetPointRef(!atStart)), 2.0 * Radius()), range);
}

void CMArc::GetEndAngularRanges(bool atStart, AngularRanges& set)
{
    set.SetFull();
    if (IsStraight()) {
        return;
    }
    for (int coord = 0; coord < AngularRanges::kCoordCount; ++coord) {
        CoordinateRange(atStart, coord, set.GetRange(coord));
    }
}

namespace {

bool IsCurvedArc(CMLine* e)
{
    auto* arc = dynamic_cast<CMArc*>(e);
    return arc != nullptr && !arc->IsStraight();
}

}  // namespace

void CMArc::GetJointAngularRanges(CMLine* next, AngularRanges& set)
{
    if (next == nullptr) {
        GetEndAngularRanges(false, set);
        return;
    }
    if (IsStraight()) {
        if (!IsCurvedArc(next)) {
            set.SetFull();
            return;
        }
        Reverse();
        next->Reverse();
        next->GetJointAngularRanges(this, set);
        next->Reverse();
        Reverse();
        return;
    }
    CombineJointRanges(next, set);
}

// The joint is this arc's end and the next element's start: each coordinate may take the values
// that both elements allow.
void CMArc::CombineJointRanges(CMLine* next, AngularRanges& set)
{
    set.SetFull();
    const C2DPoint& joint = *end;
    const bool polar = !joint.IsCartesian();
    CMArc* nextArc = IsCurvedArc(next) ? static_cast<CMArc*>(next) : nullptr;
    auto rangeOf = [polar](CMArc* arc, bool atStart, int coord, AngleInterval& out) {
        if (arc == nullptr) {
            SetUnbounded(out);
        } else if (!polar) {
            arc->CoordinateRange(atStart, coord, out);
        } else if (coord == 0) {
            out.angular = 0;
            out.inverted = false;
            out.Set(0.0, 2.0 * arc->Radius());
        } else {
            arc->PolarAngleRange(atStart, out);
        }
    };
    for (int coord = 0; coord < AngularRanges::kCoordCount; ++coord) {
        AngleInterval& mine = set.GetRange(coord);
        AngleInterval theirs;
        rangeOf(this, false, coord, mine);
        rangeOf(nextArc, true, coord, theirs);
        if (polar && coord == 1) {
            AngleArc a;
            AngleArc b;
            a = mine;
            b = theirs;
            AngleIntervalSet pieces;
            pieces.SetIntersection(a, b);
            const int found = pieces.Find(CartesianOf(joint).GetPolarAngle());
            if (found >= 0) {
                mine = pieces.GetAt(found);
            } else {
                mine.SetEmpty();
            }
        } else if (nextArc != nullptr) {
            mine.Intersect(theirs);
        }
    }
}
