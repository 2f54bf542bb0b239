// Edits of a profile: values at knots and inside intervals, knot insertion and splitting.
#include <algorithm>
#include <cmath>

#include "AxiSegmentLinks.h"
#include "CAxiArc.h"
#include "CGeometryException.h"
#include "CMLineStrip.h"
#include "CProfile.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "ProfileScratchStrip.h"

namespace {

// The values 0 and 1 double as offsets: the arc on side s of the joint at knot stands for segment
// knot - 1 + s.
constexpr int kBefore = ProfileScratchStrip::kBefore;
constexpr int kAfter = ProfileScratchStrip::kAfter;

// v moved by whole turns to lie within pi of reference: neighbours across the seam. Taken in
// one step, so a value many turns away costs no more than a near one.
double UnwrapNear(double v, double reference) { return reference + std::remainder(v - reference, num::kTwoPi); }

// A straight segment loads a straight arc: nothing of the joint loaded before may remain.
void LoadScratchArc(CMArc& arc, const CAxiLine& segment)
{
    arc.curvature = segment.IsArc() ? segment.GetCurvature() : 0.0;
    // The end points and the curvature have just been overwritten, so geometry derived from the
    // previous joint must not be reused.
    arc.SetGeometryValid(false);
}

// Negative codes pass through unchanged and any positive count or code becomes 1, as the edit
// functions promise.
int ToEditResult(int r) { return r < 0 ? r : (r > 0 ? 1 : 0); }

}  // namespace

int CProfile::SetValueAt(double z, double value)
{
    CElem* e = FindElementAt(z);
    if (e == nullptr) return -1;
    AxiBaseScope scope(axis);
    // The element at z is either a knot point or a segment. A knot point takes the value directly,
    // without the joint handling of SetKnotValueAt; the cast to CAxiLine below relies on there
    // being no third kind.
    if (auto* p = dynamic_cast<CAxiPointBase*>(e)) {
        if (!p->SetValue(value, true)) return 0;
        modified = 1;
        return 1;
    }
    const int r = static_cast<CAxiLine*>(e)->PassThrough(z, value, true, false);
    if (r >= 1) modified = 1;
    return ToEditResult(r);
}

int CProfile::SetValueAtZ(double z, double value, bool record)
{
    if (axis == nullptr || GetSize() == 0) return -1;
    // A z beyond either end edits the end knot instead of failing.
    z = std::clamp(z, axis->GetFirstKnot(), axis->GetLastKnot());
    const int i = axis->FindInterval(z);
    // A knot catches every z closer than one hundredth of the axis length. On an axis 200 long the
    // reach is 2: with a knot at 50, z = 51.5 moves that knot, while z = 53 bends the segment. The
    // lower knot wins when both are in reach.
    const double tol = 0.01 * axis->GetLength();
    int knot = -1;
    if (std::fabs(z - axis->GetKnot(i)) < tol) {
        knot = i;
    } else if (std::fabs(z - axis->GetKnot(i + 1)) < tol) {
        knot = i + 1;
    }
    if (knot < 0) return SetValueInInterval(i, z, value, record, false);
    AxiBaseScope scope(axis);
    const int r = SetKnotValueAt(GetKnotPoint(knot)->GetKnotIndex(), value, true);
    if (r >= 1) modified = 1;
    return r;
}

int CProfile::SetValueAtIfChanged(double z, double value)
{
    // The comparison is a plain difference at z itself, so angles a whole turn apart count as
    // different, and the edit may still land on a knot near z.
    if (std::fabs(GetValue(z) - value) < num::kTolerance) return 0;
    return SetValueAtZ(z, value, true);
}

int CProfile::SetKnotValueAt(int knot, double value, bool record)
{
    if (axis == nullptr || knot < 0 || knot >= knots.GetSize()) return -1;
    AxiBaseScope scope(axis);
    CAxiLine* before = nullptr;
    CAxiLine* after = nullptr;
    GetNeighbours(knot, &before, &after);
    // Only a joint between two arcs needs both curvatures solved together; at an end knot, or
    // beside a straight segment, one neighbour carries the edit.
    if (before != nullptr && after != nullptr && before->IsArc() && after->IsArc()) {
        return SetSmoothJoint(knot, value, before, after);
    }
    return SetJointThroughNeighbour(value, record, before, after);
}

int CProfile::SetJointThroughNeighbour(double value, bool record, CAxiLine* before, CAxiLine* after)
{
    int r = 0;
    // The knot point is shared, so moving it through one segment moves the other's end too. An arc
    // is preferred: the one after the knot is tried first, and if that is not an arc the segment
    // before it is used, whatever its kind. The last branch serves the first knot with a straight
    // segment after it.
    if (after != nullptr && after->IsArc()) {
        r = after->SetEndValue(true, value, record);
    } else if (before != nullptr) {
        r = before->SetEndValue(false, value, record);
    } else if (after != nullptr) {
        r = after->SetEndValue(true, value, record);
    }
    if (r >= 1) modified = 1;
    return ToEditResult(r);
}

// The joint moves in the (z, value) plane as the middle joint of the scratch strip, whose move
// keeps the sweep of both arcs.
int CProfile::SetSmoothJoint(int knot, double value, CAxiLine* before, CAxiLine* after)
{
    PrepareSmoothJoint(knot);
    ProfileScratchStrip& scratch = ProfileScratchStrip::Get();
    C2DPoint& joint = scratch.GetJoint();
    // An angle goes to the turn nearest the joint as loaded, not round the circle.
    const C2DPoint target(joint.x, mode == kAngleMode ? UnwrapNear(value, joint.y) : value);
    // Starting from kRefused makes a thrown geometry exception read as a refusal. The profile is
    // still untouched then, because only ApplySmoothJoint writes to it.
    int moved = CMLineStrip::kRefused;
    try {
        moved = scratch.GetStrip().MoveJointKeepSweep(&joint, &target, false);
    } catch (const CGeometryException&) {
        // An arc that could not be built has no sweep to keep.
    }
    if (moved == CMLineStrip::kRefused) return -1;
    if (!ApplySmoothJoint(knot)) return 0;
    const int r0 = before->LimitCurvature();
    if (r0 < 0) return r0;
    const int r1 = after->LimitCurvature();
    if (r1 < 0) return r1;
    modified = 1;
    return 1;
}

void CProfile::PrepareSmoothJoint(int knot)
{
    // Only inner knots have a segment on both sides: with 4 segments these are knots 1 to 3.
    if (knot < 1 || knot >= GetSize()) return;
    AxiBaseScope scope(axis);
    ProfileScratchStrip& scratch = ProfileScratchStrip::Get();
    CMArc& first = scratch.GetArc(kBefore);
    CMArc& second = scratch.GetArc(kAfter);
    // Both arcs use the same middle point, so three points describe the whole joint and writing
    // the middle one moves both arcs.
    C2DPoint* points[3] = {first.GetStart(), &scratch.GetJoint(), second.GetEnd()};
    for (int j = 0; j < 3; ++j) GetKnotPoint(knot - 1 + j)->UpdatePoint(*points[j]);
    if (mode == kAngleMode) {
        // Only neighbours across the seam from the joint are moved by a turn.
        points[0]->y = UnwrapNear(points[0]->y, points[1]->y);
        points[2]->y = UnwrapNear(points[2]->y, points[1]->y);
    }
    LoadScratchArc(first, *GetSegment(knot - 1));
    LoadScratchArc(second, *GetSegment(knot));
    scratch.GetStrip().RebuildJointsChecked();
    // ApplySmoothJoint compares this pair before writing anything back, so it must name the joint
    // just loaded.
    scratch.Hold(this, knot);
}

// Builds the scratch when no edit has yet; a scratch loaded before is never written back.
void CProfile::InitScratchStrip() { ProfileScratchStrip::Get().Forget(); }

bool CProfile::ApplySmoothJoint(int knot)
{
    ProfileScratchStrip& scratch = ProfileScratchStrip::Get();
    if (knot < 1 || knot >= GetSize() || !scratch.Holds(this, knot)) return false;
    AxiBaseScope scope(axis);
    const C2DPoint* points[3] = {scratch.GetArc(kBefore).GetStart(), &scratch.GetJoint(),
                                 scratch.GetArc(kAfter).GetEnd()};
    bool changed = false;
    // SetValue stands before the || so that it runs for all three points; the other way round, the
    // first change would skip the rest. Only y is written back, since z belongs to the axis.
    for (int j = 0; j < 3; ++j) changed = GetKnotPoint(knot - 1 + j)->SetValue(points[j]->y, true) || changed;
    for (int side : {kBefore, kAfter}) {
        // For knot 3 the sides are segments 2 and 3. A straight segment fails the cast and keeps
        // its shape.
        if (auto* a = dynamic_cast<CAxiArc*>(GetSegment(knot - 1 + side))) {
            changed = a->SetCurvature(scratch.GetArc(side).curvature) || changed;
        }
    }
    return changed;
}

int CProfile::SetValueInInterval(int i, double z, double value, bool record, bool fitHalfCircle)
{
    if (axis == nullptr || i < 0 || i >= GetSize()) return -1;
    AxiBaseScope scope(axis);
    // When the clamp reports true, an arc is fitted by FitThroughPoint even if the caller did not
    // ask for it.
    if (axis->ClampToInterval(i, &z)) fitHalfCircle = true;
    CAxiLine* s = GetSegment(i);
    auto* arc = dynamic_cast<CAxiArc*>(s);
    const int r = arc != nullptr && fitHalfCircle ? arc->FitThroughPoint(z, value, record)
                                                   : s->PassThrough(z, value, record, false);
    if (r < 0) return r;
    bool neighbourChanged = false;
    // The arcs on both sides are made valid again after the edit. A change there alone still
    // counts as a change of the profile; at the ends of the profile the missing neighbour is null.
    for (CAxiLine* n : {GetSegment(i - 1), GetSegment(i + 1)}) {
        if (n != nullptr && n->IsArc()) neighbourChanged = n->MakeValid() || neighbourChanged;
    }
    if (r == 0 && !neighbourChanged) return 0;
    modified = 1;
    return 1;
}

void CProfile::InsertKnot(int index, double z)
{
    CAxiLine* split = GetSegment(index - 1);
    if (index < 1 || split == nullptr) return;
    AxiBaseScope scope(axis);
    const int oldCount = GetSize();
    // The split has to come before any renumbering, while segment and axis still describe the old
    // interval.
    CAxiLine* n = split->SplitAt(z);
    InsertAt(index, n);
    // Points are still in their old positions here, whereas segments have already shifted by one.
    // Inserting at index 2 into 3 segments turns knots 2 and 3 into 3 and 4, and the segments now
    // at 2 and 3 take those indices. Adding the new point before this loop would renumber it as
    // well.
    for (int j = index; j <= oldCount; ++j) {
        GetKnotPoint(j)->SetKnotIndex(GetKnotPoint(j)->GetKnotIndex() + 1);
        AxiSegmentLinks::SetKnotIndex(*GetSegment(j), j);
    }
    knots.InsertAt(index, n->GetStart());
    n->GetStart()->SetModified(false);
}

bool CProfile::SplitAt(double /*z*/, int knot, CProfile* tail)
{
    if (tail == nullptr || tail == this || knot < 0 || knot >= GetSize()) return false;
    tail->DeleteAll();
    const int moved = GetSize() - knot;
    // Each side needs its own point at the cut: the head's last segment still ends on the
    // original, so the tail starts on a copy.
    CAxiPointBase* first = GetKnotPoint(knot)->Clone();
    first->SetKnotIndex(0);
    tail->knots.Add(first);
    for (int j = 0; j < moved; ++j) {
        CAxiLine* s = GetSegment(knot + j);
        AxiSegmentLinks::SetKnotIndex(*s, j);
        // Later segments start on the end of the one before, which moves along with them; only the
        // first must be relinked from the head's point.
        if (j == 0) AxiSegmentLinks::SetStart(*s, first);
        s->GetEnd()->SetKnotIndex(j + 1);
        tail->Add(s);
        tail->knots.Add(s->GetEnd());
    }
    // Splitting 5 segments at knot 2 moves 3: the head keeps segments 0 and 1 with knots 0 to 2,
    // the tail gets 3 segments and 4 points. The knot at the cut stays, hence knot + 1. The tail's
    // axis is not set here, so the caller must assign it.
    RemoveAt(knot, moved);
    knots.RemoveAt(knot + 1, moved);
    tail->limits = limits;
    tail->mode = mode;
    tail->name = name;
    tail->initialised = 1;
    modified = 1;
    return true;
}
