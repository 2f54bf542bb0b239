/*
 * Holds a piecewise function over an axial base: with n + 1 knots, the array itself has n line or
 * arc segments and knots has n + 1 points. Neighbouring segments share the point between them, so
 * setting one knot value moves both. Once an axis is set, EnsureInitialized or SetConstant builds
 * the chain, while CopyFrom adapts it to another profile. Evaluation finds the interval containing
 * z and asks its segment. The modified flag gathers edits and decides whether AcceptChanges and
 * RevertChanges do anything.
 */
#include "CProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "AngleFunctions.h"
#include "AxiSegmentLinks.h"
#include "CAxiArc.h"
#include "CAxiPoint.h"
#include "CAxiPointS1.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CProfile, CObArray, VERSIONABLE_SCHEMA | 19)

namespace {

constexpr int kArcKind = 1;
constexpr int kBothPoints = 3;
constexpr int kEndPointOnly = 2;

}  // namespace

// The qualified name selects Interval's own SetEmpty, whatever a derived interval type may define.
CProfile::CProfile() { limits.Interval::SetEmpty(); }

CProfile::~CProfile()
{
    // With owns at zero, the segments and points are left for another holder to delete.
    if (owns != 0) DeleteAll();
}

CAxiLine* CProfile::GetSegment(int i) const
{
    return i >= 0 && i < GetSize() ? static_cast<CAxiLine*>(GetAt(i)) : nullptr;
}

CAxiPointBase* CProfile::GetKnotPoint(int i) const
{
    return i >= 0 && i < knots.GetSize() ? static_cast<CAxiPointBase*>(knots.GetAt(i)) : nullptr;
}

bool CProfile::SetAxisAndInit(CAxiBase* a)
{
    SetAxis(a);
    return EnsureInitialized();
}

// Returns false only without an axis. Segments are built only if there are too few, but the values
// are set to 0 in either case.
bool CProfile::EnsureInitialized()
{
    if (initialised != 0) return true;
    if (axis == nullptr) return false;
    if (GetSize() < axis->GetKnotCount() - 1) BuildSegmentsLike(nullptr);
    // The flag must be up before SetConstant runs, because SetConstant calls back here while it is
    // down and the two would recurse without end.
    initialised = 1;
    SetConstant(0.0);
    return true;
}

void CProfile::BuildSegments(int segmentKind) { BuildChain(nullptr, segmentKind); }

void CProfile::BuildSegmentsLike(const CProfile* pattern) { BuildChain(pattern, 0); }

void CProfile::BuildChain(const CProfile* pattern, int segmentKind)
{
    // The old chain goes first, so pattern must be a different profile: this one would already be
    // empty when its arcs are looked up.
    DeleteAll();
    const int n = axis != nullptr ? axis->GetKnotCount() - 1 : 0;
    for (int i = 0; i < n; ++i) {
        // A pattern shorter than the axis gives plain segments beyond its end, since IsSegmentArc
        // is false there.
        const int kind = pattern == nullptr ? segmentKind : (pattern->IsSegmentArc(i) ? kArcKind : 0);
        // The first segment brings both its points, each later one only its end, and its start is
        // linked to the previous end. Three segments thus yield 2 + 1 + 1 = 4 points.
        CAxiLine* s = CreateAxiElement(kind, mode, i, i == 0 ? kBothPoints : kEndPointOnly);
        if (i == 0) {
            knots.Add(s->GetStart());
        } else {
            AxiSegmentLinks::SetStart(*s, GetSegment(i - 1)->GetEnd());
        }
        Add(s);
        knots.Add(s->GetEnd());
    }
}

void CProfile::DeleteAll()
{
    // The segments do not own their points (mode 2 and 3): the knot array does.
    for (int i = 0; i < GetSize(); ++i) delete GetAt(i);
    for (int i = 0; i < knots.GetSize(); ++i) delete knots.GetAt(i);
    RemoveAll();
    knots.RemoveAll();
    // A cleared flag makes the next EnsureInitialized set the profile up again.
    initialised = 0;
}

double CProfile::GetValue(double z) const
{
    // Points look up their knots in the model context's current axial base, not in the profile, so
    // the scope must live until the segment has answered.
    AxiBaseScope scope(axis);
    // Without an axis the index -1 makes GetSegment return null, and the value is then 0.
    const CAxiLine* s = GetSegment(axis != nullptr ? axis->FindInterval(z) : -1);
    if (s == nullptr) return 0.0;
    const double v = s->GetValueAt(z);
    // In angle mode a result past the seam is brought back: 3 pi / 2 becomes -pi / 2.
    return mode == kAngleMode ? NormalizeAngle(v) : v;
}

double CProfile::GetKnotValue(int i) const
{
    const CAxiPointBase* p = GetKnotPoint(i);
    return p != nullptr ? p->GetValue() : 0.0;
}

CAxiPointBase* CProfile::NewKnotPoint(const CAxiPointBase& from) const
{
    const CRuntimeClass* cls = mode == kAngleMode ? RUNTIME_CLASS(CAxiPointS1) : RUNTIME_CLASS(CAxiPoint);
    return static_cast<CAxiPointBase*>(CElem::CloneAs(from, cls));
}

// Updates the knot array and both adjoining segments together so that they keep sharing one point.
// At either end of the profile one neighbour is null. The replaced point is not deleted here.
void CProfile::LinkKnot(int i, CAxiPointBase* p)
{
    knots.SetAt(i, p);
    if (CAxiLine* after = GetSegment(i)) AxiSegmentLinks::SetStart(*after, p);
    if (CAxiLine* before = GetSegment(i - 1)) AxiSegmentLinks::SetEnd(*before, p);
}

bool CProfile::SetMode(int m)
{
    if (mode == m) return false;
    // NewKnotPoint chooses the point class from mode, so the new mode must be stored before the
    // loop.
    mode = m;
    if (GetSize() == 0) return false;
    for (int i = 0; i < knots.GetSize(); ++i) {
        CAxiPointBase* old = GetKnotPoint(i);
        LinkKnot(i, NewKnotPoint(*old));
        // Deleted only after LinkKnot, when neither the array nor a segment refers to it.
        delete old;
    }
    modified = 1;
    return true;
}

bool CProfile::ResetArcCurvatures()
{
    bool changed = false;
    for (int i = 0; i < GetSize(); ++i) {
        auto* arc = dynamic_cast<CAxiArc*>(GetSegment(i));
        // Lines, and arcs already flat within tolerance, are skipped and do not count as a change.
        if (arc == nullptr || std::fabs(arc->GetCurvature()) <= num::kTolerance) continue;
        // Written without a saved state: a snapshot without points carries the curvature.
        CAxiArc flat;
        AxiSegmentLinks::SetKnotIndex(flat, arc->GetKnotIndex());
        arc->AssignEnds(flat, 0);
        changed = true;
    }
    return changed;
}

bool CProfile::SetConstant(double value)
{
    if (axis == nullptr) return false;
    // An axis without knots has no interval: the profile is then empty, not one short.
    const int intervals = std::max(0, axis->GetKnotCount() - 1);
    // A chain whose length no longer fits the axis is discarded and rebuilt with plain segments.
    // EnsureInitialized fills it with 0, and the loop below then writes the requested value.
    if (initialised == 0 || GetSize() != intervals) {
        initialised = 0;
        if (GetSize() != intervals) DeleteAll();
        if (!EnsureInitialized()) return false;
    }
    bool changed = false;
    for (int i = 0; i < axis->GetKnotCount() && i < knots.GetSize(); ++i) {
        // The call stands left of the || so that it still runs for the remaining points once
        // changed is true.
        changed = GetKnotPoint(i)->SetValue(value, false) || changed;
    }
    changed = ResetArcCurvatures() || changed;
    if (changed) modified = 1;
    return changed;
}

bool CProfile::AddToAll(double delta)
{
    if (std::fabs(delta) < num::kTolerance) return false;
    for (int i = 0; i < knots.GetSize(); ++i) GetKnotPoint(i)->AddValue(delta, false);
    // Reports true once delta passes the tolerance, whatever the single points answer.
    return true;
}

// Values and curvatures must both flip for the curve to be mirrored about zero. An angle of pi
// stays put, because -pi normalises back to pi.
bool CProfile::Negate()
{
    bool changed = false;
    for (int i = 0; i < knots.GetSize(); ++i) {
        CAxiPointBase* p = GetKnotPoint(i);
        changed = p->SetValue(-p->GetValue(), false) || changed;
    }
    for (int i = 0; i < GetSize(); ++i) changed = GetSegment(i)->ReverseCurvature() || changed;
    if (changed) modified = 1;
    return changed;
}

CElem* CProfile::FindElementAt(double z) const
{
    if (axis == nullptr) return nullptr;
    const int i = axis->FindInterval(z);
    // Within 1% of the axis length of a knot, the point wins over the segment. On a length of 200
    // with knots at 0 and 50, z = 48.5 gives point 1 and z = 30 gives segment 0.
    const double tol = 0.01 * axis->GetLength();
    // The lower knot is tried first, so it wins in an interval short enough for both to match.
    if (std::fabs(z - axis->GetKnot(i)) < tol) return GetKnotPoint(i);
    if (std::fabs(z - axis->GetKnot(i + 1)) < tol) return GetKnotPoint(i + 1);
    return GetSegment(i);
}

// Either output pointer may be null if the caller does not need that side. The first knot has no
// segment before it and the last none after.
void CProfile::GetNeighbours(int knot, CAxiLine** before, CAxiLine** after) const
{
    if (before != nullptr) *before = knot >= 1 ? GetSegment(knot - 1) : nullptr;
    if (after != nullptr) *after = knot < GetSize() ? GetSegment(knot) : nullptr;
}

// The segment's own knot index decides the slot, and an index out of range is ignored. The segment
// it displaces is not deleted, so the caller must do that.
void CProfile::SetSegment(CAxiLine* s)
{
    if (s == nullptr) return;
    const int i = s->GetKnotIndex();
    if (i < 0 || i >= GetSize()) return;
    if (GetAt(i) != s) modified = 1;
    SetAt(i, s);
}

bool CProfile::SetSegmentClass(const CRuntimeClass* cls, int i)
{
    if (cls == nullptr) return false;
    // A negative i converts the whole profile: with 4 segments, first is 0 and last is 3.
    const int first = i < 0 ? 0 : i;
    const int last = i < 0 ? GetSize() - 1 : i;
    for (int j = first; j <= last && j < GetSize(); ++j) {
        CAxiLine* old = GetSegment(j);
        if (std::string_view(old->GetRuntimeClass()->m_lpszClassName) == cls->m_lpszClassName) continue;
        auto* copy = dynamic_cast<CAxiLine*>(CElem::CloneAs(*old, cls));
        // A failed conversion stops here, and segments converted earlier in the loop keep their
        // new class.
        if (copy == nullptr) return false;
        // The copy takes over the existing points, so the knot array remains their owner and the
        // neighbours stay joined.
        AxiSegmentLinks::SetStart(*copy, old->GetStart());
        AxiSegmentLinks::SetEnd(*copy, old->GetEnd());
        // SetSegment reads this index to find the slot, so it has to be set first.
        AxiSegmentLinks::SetKnotIndex(*copy, j);
        SetSegment(copy);
        delete old;
    }
    return true;
}

bool CProfile::IsSegmentArc(int i) const
{
    const CAxiLine* s = GetSegment(i);
    return s != nullptr && s->IsArc();
}

int CProfile::HasArcSegments() const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (IsSegmentArc(i)) return 1;
    }
    return 0;
}

double CProfile::GetMinValue() const
{
    AxiBaseScope scope(axis);
    // An empty profile returns this starting value.
    double lowest = num::kUnbounded;
    for (int i = 0; i < GetSize(); ++i) {
        double z = 0.0;
        lowest = std::min(lowest, GetSegment(i)->GetMinValue(&z));
    }
    return lowest;
}

void CProfile::GetValueRange(AngleInterval& r) const
{
    AxiBaseScope scope(axis);
    r.Interval::SetEmpty();
    for (int i = 0; i < GetSize(); ++i) {
        AngleInterval part;
        GetSegment(i)->GetValueRange(part);
        if (i == 0) {
            // The first range is assigned rather than united, so the result does not depend on how
            // Unite treats an empty interval. Without segments, r stays empty.
            r = part;
        } else {
            r.Unite(part);
        }
    }
}

bool CProfile::IsConsistent(bool deep) const
{
    if (axis == nullptr) return false;
    AxiBaseScope scope(axis);
    const int n = GetSize();
    // Three segments need 4 knots on the axis and 4 points in the array.
    if (n + 1 != axis->GetKnotCount() || n + 1 != knots.GetSize()) return false;
    bool anyModified = false;
    for (int i = 0; i <= n; ++i) {
        CAxiPointBase* p = GetKnotPoint(i);
        // The kind of each point must match the mode: periodic in angle mode, plain otherwise.
        if (p == nullptr || !p->IsValid() || p->IsPeriodic() != (mode == kAngleMode)) return false;
        anyModified = anyModified || p->IsModified();
        // The last point has no segment after it.
        if (i == n) break;
        CAxiLine* s = GetSegment(i);
        if (s == nullptr || !s->IsValid() || s->GetStart() != p || s->GetEnd() != GetKnotPoint(i + 1)) return false;
        anyModified = anyModified || s->IsModified();
    }
    // The deep test also fails when the flag is raised with no modified element, or is down while
    // an element is modified.
    return !deep || anyModified == (modified != 0);
}

// The answer comes from the elements under this profile's axis, not from the modified flag, which
// UpdateModified brings in line.
bool CProfile::IsModified() const
{
    AxiBaseScope scope(axis);
    for (int i = 0; i < GetSize(); ++i) {
        if (GetKnotPoint(i)->IsModified() || GetSegment(i)->IsModified()) return true;
    }
    return false;
}

bool CProfile::IsKnotModified(int i, bool joint) const
{
    const CElem* e = joint ? static_cast<const CElem*>(GetKnotPoint(i)) : GetSegment(i);
    return e != nullptr && e->IsModified();
}

// The flag is only raised here, never lowered.
bool CProfile::UpdateModified()
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetSegment(i)->UpdateModified()) modified = 1;
    }
    for (int i = 0; i < knots.GetSize(); ++i) {
        if (GetKnotPoint(i)->IsModified()) modified = 1;
    }
    return modified != 0;
}

void CProfile::SetModified(bool flag)
{
    modified = flag ? 1 : 0;
    for (int i = 0; i < knots.GetSize(); ++i) GetKnotPoint(i)->SetModified(flag);
    for (int i = 0; i < GetSize(); ++i) GetSegment(i)->SetModified(flag);
}

// Clears the marks of the points alone; segments and the profile's own flag keep theirs.
void CProfile::ClearModified()
{
    for (int i = 0; i < knots.GetSize(); ++i) GetKnotPoint(i)->SetModified(false);
}

void CProfile::AcceptChanges()
{
    // Changes made directly on elements are passed over while the flag is down, so UpdateModified
    // should run first.
    if (modified == 0) return;
    for (int i = 0; i < GetSize(); ++i) GetSegment(i)->AcceptChanges();
    for (int i = 0; i < knots.GetSize(); ++i) GetKnotPoint(i)->AcceptChanges();
}

void CProfile::RevertChanges(bool clear)
{
    if (modified == 0) return;
    for (int i = 0; i < GetSize(); ++i) GetSegment(i)->RevertChanges(clear);
    for (int i = 0; i < knots.GetSize(); ++i) GetKnotPoint(i)->RevertChanges(clear);
    // Without clear the flag stays up, so a further revert or accept still reaches the elements.
    if (clear) modified = 0;
}

// Points and segments are kept with their values; the next EnsureInitialized sets those values to
// 0.
void CProfile::Reset()
{
    initialised = 0;
    mode = kPlainMode;
    modified = 0;
    limits.Interval::SetEmpty();
}

bool CProfile::CopyFrom(const CProfile& other)
{
    axis = other.axis;
    bool changed = false;
    // Done before any rebuild, because BuildChain creates its elements in the current mode.
    if (mode != other.mode) changed = SetMode(other.mode) || changed;
    // Segments of another kind would drop the other profile's curvatures: rebuild for those too.
    bool fits = axis != nullptr && GetSize() == axis->GetKnotCount() - 1 && GetSize() == other.GetSize();
    for (int i = 0; fits && i < GetSize(); ++i) fits = IsSegmentArc(i) == other.IsSegmentArc(i);
    if (!fits) {
        BuildSegmentsLike(&other);
        changed = true;
    }
    for (int i = 0; i < other.knots.GetSize() && i < knots.GetSize(); ++i) {
        changed = GetKnotPoint(i)->Assign(*other.GetKnotPoint(i), false) || changed;
    }
    for (int i = 0; i < other.GetSize() && i < GetSize(); ++i) {
        changed = GetSegment(i)->AssignEnds(*other.GetSegment(i), 0) || changed;
    }
    mode = other.mode;
    name = other.name;
    // A rebuild clears this flag through DeleteAll. Left down, it would let the next
    // EnsureInitialized overwrite the copied values with 0.
    initialised = 1;
    if (changed) modified = 1;
    return changed;
}

// Exchanges the element pointers without cloning. The axis, limits and owns stay with each object,
// so both axes need the same number of knots for the exchanged chains to fit.
void CProfile::SwapRecord(CProfile& other)
{
    CObArray segments;
    segments.Copy(*this);
    CObArray::Copy(other);
    other.CObArray::Copy(segments);
    CObArray points;
    points.Copy(knots);
    knots.Copy(other.knots);
    other.knots.Copy(points);
    std::swap(name, other.name);
    std::swap(mode, other.mode);
    std::swap(initialised, other.initialised);
    std::swap(modified, other.modified);
}
