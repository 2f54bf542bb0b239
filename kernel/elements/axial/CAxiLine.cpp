// Construction, end points, copying and persistence of the axial segment.
#include "CAxiLine.h"

#include <GL/gl.h>

#include <cmath>

#include "CArchive.h"
#include "CAxiArc.h"
#include "CAxiBase.h"
#include "CMLine.h"
#include "Interval.h"
#include "MathArchive.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiLine, CLineElem, VERSIONABLE_SCHEMA | 19)

namespace {
constexpr double kEndOffset = num::kTolerance6;           // ClampZ's step off a knot
constexpr double kNearEnd = 2.0 * num::kTolerance6;       // ClampZ's zone below the end
}  // namespace

CAxiLine* CreateAxiElement(int segmentKind, int pointKind, int knot, int pointMode)
{
    if (segmentKind == 1) return new CAxiArc(pointKind, knot, pointMode);
    return new CAxiLine(pointKind, knot, pointMode);
}

// The qualified call names this class's Init, because a derived override is not reachable while
// the base is being constructed.
CAxiLine::CAxiLine(int pointKind, int knot, int pointMode) { CAxiLine::Init(pointKind, knot, pointMode); }

CAxiLine::~CAxiLine() { DeleteOwnedPoints(); }

// Points that are not owned are only forgotten here, since the profile deletes them. A point
// serving as both ends is deleted once.
void CAxiLine::DeleteOwnedPoints()
{
    if (OwnsPoints()) {
        delete start;
        if (end != start) delete end;
    }
    start = end = nullptr;
}

// Any earlier points are dropped first, so a segment can be initialised again. Mode 4 with knot 2
// makes an owned start on knot 2 and an owned end on knot 3; mode 1 leaves the end null for the
// caller to attach, as SplitAt does.
void CAxiLine::Init(int pointKind, int knot, int pointMode)
{
    DeleteOwnedPoints();
    ownsPoints = 0;
    if (pointMode == kOwnedPoints) {
        // Ownership is recorded before the mode is folded into kBothEnds, after which modes 3 and
        // 4 look the same.
        ownsPoints = 1;
        pointMode = kBothEnds;
    }
    if (pointMode == kNewStart || pointMode == kBothEnds) {
        start = CreateAxiPoint(pointKind);
        if (start != nullptr) start->SetKnotIndex(knot);
    }
    if (pointMode == kNewEnd || pointMode == kBothEnds) {
        end = CreateAxiPoint(pointKind);
        if (end != nullptr) end->SetKnotIndex(knot + 1);
    }
    knotIndex = knot;
}

// SplitAt makes its second piece through this virtual call, so an overriding class decides the
// type of that piece.
CAxiLine* CAxiLine::Create(int pointKind, int knot, int pointMode) const
{
    return new CAxiLine(pointKind, knot, pointMode);
}

// ---- interval and ends ----

double CAxiLine::GetStartZ() const
{
    const CAxiBase* base = g_modelContext.axiBase;
    // With a current base, a segment still at kNoInterval makes GetKnot throw std::out_of_range.
    return base != nullptr ? base->GetKnot(knotIndex) : 0.0;
}

double CAxiLine::GetEndZ() const
{
    const CAxiBase* base = g_modelContext.axiBase;
    return base != nullptr ? base->GetKnot(knotIndex + 1) : 1.0;
}

double CAxiLine::GetStartValue() const { return start != nullptr ? start->GetValue() : -num::kUnbounded; }

double CAxiLine::GetEndValue() const { return end != nullptr ? end->GetValue() : -num::kUnbounded; }

// The parameter of z in the interval; without a current base the interval is [0, 1].
double CAxiLine::ParamAt(double z) const
{
    if (const CAxiBase* base = g_modelContext.axiBase) return base->GetParamInInterval(z, knotIndex);
    return Interval::Clamp(0.0, 1.0, z);
}

// The deep form asks only the two points and leaves out the segment's own flag.
bool CAxiLine::IsEndModified(bool deep) const
{
    if (!deep) return CElem::IsModified();
    return (start != nullptr && start->IsModified()) || (end != nullptr && end->IsModified());
}

bool CAxiLine::UpdateModified()
{
    // The points' state is latched into the segment's own flag, so it still shows after the
    // points' flags are cleared.
    if (IsEndModified(true)) StoreModified(true);
    return CElem::IsModified();
}

// Every z is moved, even one in mid-interval. With the end at 10 and an offset e, 10 becomes 10 -
// e, while 10 - 3e becomes 10 - 2e.
double CAxiLine::ClampZ(double z) const
{
    return GetEndZ() - z <= kNearEnd ? z - kEndOffset : z + kEndOffset;
}

// The extremes follow the unwrapped values: an angle segment from 3.0 to -3.0 gives 3.0 to about
// 3.283, not -3.0 to 3.0.
void CAxiLine::GetValueRange(Interval& r) const { r.Set(GetMinValue(nullptr), GetMaxValue(nullptr)); }

// ---- element vocabulary ----

void CAxiLine::Draw()
{
    if (!HasBothPoints()) return;
    glBegin(GL_LINES);
    glVertex2d(GetStartZ(), GetStartValue());
    glVertex2d(GetEndZ(), GetEndValue());
    glEnd();
}

bool CAxiLine::IsValid()
{
    // Both ends must agree on being periodic, because the unwrapping asks only the start point.
    if (!HasBothPoints() || start->IsPeriodic() != end->IsPeriodic()) return false;
    return CElem::IsValid();
}

bool CAxiLine::IsModified() const { return CElem::IsModified() || IsEndModified(true); }

// A segment that owns its points keeps them and takes the values, so that no point ends up
// owned twice or lost.
void CAxiLine::TakePoints(const CAxiLine& other)
{
    // A null point in the other segment leaves the present one in place.
    if (!OwnsPoints()) {
        if (other.start != nullptr) start = other.start;
        if (other.end != nullptr) end = other.end;
        return;
    }
    if (start != nullptr && other.start != nullptr && start != other.start) start->Assign(*other.start, false);
    if (end != nullptr && other.end != nullptr && end != other.end) end->Assign(*other.end, false);
}

bool CAxiLine::Assign(const CElem* source)
{
    if (source == nullptr) return false;
    // The element part is copied before the source's class is known, so a source that is no axial
    // line still passes that much on.
    const bool c = CElem::Assign(source);
    const auto* line = dynamic_cast<const CAxiLine*>(source);
    if (line == nullptr) {
        StoreModified(c);
        return c;
    }
    TakePoints(*line);
    // The result covers the element part and the knot index, not changes in the point values.
    const bool changed = knotIndex != line->knotIndex || c;
    knotIndex = line->knotIndex;
    if (changed) StoreModified(true);
    return changed;
}

CElem* CAxiLine::CopyTo(CElem* target) const
{
    CLineElem::CopyTo(target);
    if (auto* line = dynamic_cast<CAxiLine*>(target)) {
        line->TakePoints(*this);
        line->knotIndex = knotIndex;
    } else if (auto* m = dynamic_cast<CMLine*>(target)) {
        ToMLine(*m);
    }
    return target;
}

// Values are copied into the existing points and no pointer is shared. Mode 1 takes the start, 2
// the end, 3 and 4 both, while the knot index is taken in any mode.
bool CAxiLine::AssignEnds(const CAxiLine& other, int mode)
{
    bool changed = false;
    if ((mode == kNewStart || mode >= kBothEnds) && start != nullptr && other.start != nullptr) {
        changed = start->Assign(*other.start, false) || changed;
    }
    if ((mode == kNewEnd || mode >= kBothEnds) && end != nullptr && other.end != nullptr) {
        // Assign stands before the || so that an earlier change cannot skip it.
        changed = end->Assign(*other.end, false) || changed;
    }
    changed = knotIndex != other.knotIndex || changed;
    knotIndex = other.knotIndex;
    // This also clears the flag when nothing differed.
    StoreModified(changed);
    return changed;
}

// ---- persistence ----

void CAxiLine::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        LoadSegment(ar, nullptr);
        return;
    }
    CLineElem::Serialize(ar);
    // LoadSegment reads the same order: index, start, end, and then a curvature if asked for.
    ar << static_cast<LONG>(knotIndex);
    ar << start << end;
}

void CAxiLine::LoadSegment(CArchive& ar, double* curvature)
{
    // Reading the base part can replace the ownership flag, yet the old points must be judged by
    // the old one.
    const BYTE oldOwns = ownsPoints;
    const size_t mark = ar.GetLoadMark();
    CAxiPointBase* loaded[2] = {nullptr, nullptr};
    try {
        CLineElem::Serialize(ar);
        LONG index = 0;
        ar >> index;
        // A segment not yet placed on an interval (as constructed) stores kNoInterval; any
        // other negative index names no interval of any axial base.
        if (index < kNoInterval) throw CArchiveException(CArchiveException::badIndex);
        for (CAxiPointBase*& point : loaded) {
            point = static_cast<CAxiPointBase*>(ar.ReadObject(RUNTIME_CLASS(CAxiPointBase)));
            // An owning segment deletes its points: it may not own one read before it.
            if (OwnsPoints() && point != nullptr && !ar.WasCreatedSince(mark, point)) {
                throw CArchiveException(CArchiveException::badIndex);
            }
        }
        if (curvature != nullptr) ReadFinite(ar, *curvature);
        // For a segment that owned its points and loads a record that does not, the old flag comes
        // back, the old points are deleted, and only then does the new flag apply. Nothing is
        // replaced until the last read has succeeded.
        const BYTE newOwns = ownsPoints;
        ownsPoints = oldOwns;
        DeleteOwnedPoints();
        ownsPoints = newOwns;
        knotIndex = index;
        start = loaded[0];
        end = loaded[1];
    } catch (...) {
        ownsPoints = oldOwns;
        ar.DeleteCreatedSince(mark, {loaded[0], loaded[1]});
        throw;
    }
}

// Points are handed over whether owned or not, so a joint shared by two segments is listed by
// each. Clearing the flag and pointers keeps the destructor from deleting them too.
void CAxiLine::TakeApart(std::vector<CObject*>& parts)
{
    for (CAxiPointBase* point : {start, end}) {
        if (point != nullptr) parts.push_back(point);
    }
    start = end = nullptr;
    ownsPoints = 0;
}
