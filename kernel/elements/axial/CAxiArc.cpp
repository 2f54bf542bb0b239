// Construction, the shared 2D arc, state, copying and persistence of the axial arc.
#include "CAxiArc.h"

#include <cmath>

#include "CArchive.h"
#include "CGeometryException.h"
#include "CMArc.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiArc, CAxiLine, VERSIONABLE_SCHEMA | 19)

namespace {
constexpr int kInvalidAxiArcCode = 1;
}  // namespace

CAxiArc::CAxiArc() : stateStack(*this, kDefaultStackSize) {}

CAxiArc::CAxiArc(int pointKind, int knot, int pointMode) : CAxiArc() { Init(pointKind, knot, pointMode); }

CAxiLine* CAxiArc::Create(int pointKind, int knot, int pointMode) const
{
    auto* arc = new CAxiArc;
    arc->Init(pointKind, knot, pointMode);
    return arc;
}

CMArc& CAxiArc::GetSharedArc()
{
    // One instance serves all axial arcs, and each load overwrites it. A caller must read its
    // answer before anything loads another segment, and must load again after calling a query that
    // loads by itself.
    static CMArc shared(CMLine::kOwnedPoints);
    return shared;
}

bool CAxiArc::ToMArc(CMArc& m, bool validate) const
{
    // Without both values there is no arc to build, whatever validate says.
    if (!HasBothPoints()) {
        CGeometryException e(kInvalidAxiArcCode, "Invalid axi arc ", "CAxiArc", "ToMArc");
        e.m_note = "Invalid geometry";
        throw e;
    }
    const double a = GetStartValue();
    const double b = GetEndValue();
    if (m.GetStart() != nullptr) m.SetStart(GetStartZ(), a);
    if (m.GetEnd() != nullptr) m.SetEnd(GetEndZ(), b);
    bool unwrapped = false;
    // Angles more than half a turn apart are taken to lie on two sides of the seam, so the lower
    // one is raised by a full turn. With a = 6.0 and b = 0.5 the gap is 5.5, the end becomes 6.783
    // and the arc spans 0.783. Only m is changed; the axial points keep their values.
    if (start->IsPeriodic() && std::fabs(b - a) > num::kPi + num::kTolerance) {
        C2DPoint* lower = a < b ? m.GetStart() : m.GetEnd();
        if (lower != nullptr) lower->y += num::kTwoPi;
        unwrapped = true;
    }
    m.curvature = curvature;
    // The ends and the curvature have just been replaced, so what m derived from the old ones no
    // longer holds. Without validate it stays marked so, and the caller has to call Update before
    // it relies on that geometry.
    m.SetGeometryValid(false);
    if (validate && !m.Update()) {
        CGeometryException e(kInvalidAxiArcCode, "Invalid axi arc ", "CAxiArc", "ToMArc");
        e.m_note = "Invalid geometry";
        throw e;
    }
    return unwrapped;
}

int CAxiArc::GeometryFailed() const
{
    g_modelContext.status = CModelContext::kStatusGeometryFailed;
    return -1;
}

int CAxiArc::LoadSharedArc(bool validate) const
{
    CMArc& shared = GetSharedArc();
    shared.ClearStates();  // copies saved by one query mean nothing to the next
    try {
        ToMArc(shared, validate);
        return 1;
    } catch (const CGeometryException&) {
        // The exception ends here: queries see only the -1 and the status in the model context,
        // and fall back or give up on a result below 1.
        g_modelContext.exceptionCaught = 1;
        return GeometryFailed();
    }
}

bool CAxiArc::SetCurvature(double k)
{
    if (std::fabs(k - curvature) <= num::kTolerance) return false;
    // The snapshot is taken before the assignment, so it holds the old curvature for a later
    // PopState. A change within tolerance returns above and leaves no snapshot.
    PushState();
    curvature = k;
    StoreModified(true);
    return true;
}

bool CAxiArc::ReverseCurvature()
{
    // A flat segment has no side to swap, so it reports no change. Unlike SetCurvature this pushes
    // no state; a caller that wants to go back must push first.
    if (std::fabs(curvature) <= num::kTolerance) return false;
    curvature = -curvature;
    StoreModified(true);
    return true;
}

bool CAxiArc::TakeCurvature(const CMLine* line)
{
    const auto* arc = dynamic_cast<const CMArc*>(line);
    if (arc == nullptr || std::fabs(arc->curvature - curvature) < num::kTolerance) return false;
    StoreModified(true);
    PushState();
    curvature = arc->curvature;
    return true;
}

bool CAxiArc::AssignEnds(const CAxiLine& other, int mode)
{
    bool changed = CAxiLine::AssignEnds(other, mode);
    if (const auto* arc = dynamic_cast<const CAxiArc*>(&other)) {
        // The comparison has to come before the assignment below, and it is joined with the base's
        // result so that a change in the ends alone still counts. CopyState also comes through
        // here.
        changed = std::fabs(arc->curvature - curvature) > num::kTolerance || changed;
        curvature = arc->curvature;
    }
    StoreModified(changed);
    return changed;
}

bool CAxiArc::ToMLine(CMLine& m) const
{
    bool changed = CAxiLine::ToMLine(m);
    auto* arc = dynamic_cast<CMArc*>(&m);
    if (arc != nullptr && std::fabs(arc->curvature - curvature) > num::kTolerance) {
        arc->curvature = curvature;
        // Only the mark is cleared; unlike ToMArc with validate, nothing is rebuilt, and angles
        // are not unwrapped here.
        arc->SetGeometryValid(false);
        changed = true;
    }
    return changed;
}

CAxiLine* CAxiArc::SplitAt(double z)
{
    CAxiLine* n = CAxiLine::SplitAt(z);
    // Both pieces of a cut arc lie on the same circle, so the new piece takes the signed curvature
    // unchanged. The cast also covers a null result, which is passed on as it is.
    if (auto* arc = dynamic_cast<CAxiArc*>(n)) arc->curvature = curvature;
    return n;
}

// Snapshots hold no points: they compare by curvature, and by the ends only where both have them.
bool CAxiArc::IsSameState(const CAxiArc& other) const
{
    if (std::fabs(curvature - other.curvature) > num::kTolerance) return false;
    if (start != nullptr && other.start != nullptr && !start->IsEqual(*other.start)) return false;
    return end == nullptr || other.end == nullptr || end->IsEqual(*other.end);
}

bool CAxiArc::IsValid() { return CAxiLine::IsValid() && IsGeometryValid(); }

bool CAxiArc::IsModified() const { return CElem::IsModified() || CAxiLine::IsModified(); }

bool CAxiArc::Assign(const CElem* source)
{
    bool changed = CAxiLine::Assign(source);
    if (const auto* arc = dynamic_cast<const CAxiArc*>(source)) {
        changed = std::fabs(arc->curvature - curvature) > num::kTolerance || changed;
        curvature = arc->curvature;
        StoreModified(changed);
    }
    return changed;
}

CElem* CAxiArc::CopyTo(CElem* target) const
{
    CAxiLine::CopyTo(target);
    // Going through SetCurvature makes the target push its state and mark itself modified, but
    // only when its curvature really differs.
    if (auto* arc = dynamic_cast<CAxiArc*>(target)) arc->SetCurvature(curvature);
    return target;
}

void CAxiArc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Starts at zero, so a load that does not set k yields a flat segment.
        double k = 0.0;
        LoadSegment(ar, &k);
        curvature = k;
        return;
    }
    CAxiLine::Serialize(ar);
    // The curvature follows the base's data in the archive; changing this order changes the stored
    // format.
    ar << curvature;
}
