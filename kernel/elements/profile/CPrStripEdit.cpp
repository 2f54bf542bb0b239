// Editing the profile strip's chain: removing segments and joints, splitting along the axis,
// closing, reversing and reordering the chain, and the angular span of an open outline.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "AngleArc.h"
#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "NumericConstants.h"
#include "PointsInOrder.h"

namespace {

// CreateNew answers an element; a profile segment's is a profile segment of its own class.
CPrLine* NewSegmentLike(const CPrLine& segment) { return static_cast<CPrLine*>(segment.CreateNew()); }

double Radius(const C2DPoint& p) { return std::hypot(p.x, p.y); }

}  // namespace

// ---- removing ----

CPrStrip::JointSegments CPrStrip::FindJointSegments(const CPrPoint* joint) const
{
    // Looks for the segment that starts at the joint and takes its predecessor as the incoming
    // one. In an open chain A, B, C with joints a, b, c, d, joint a has only out = A, joint b has
    // in = A and out = B, and joint d has only in = C. Both stay null for a joint that touches no
    // segment.
    JointSegments at;
    const bool closed = IsClosed();
    for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) {
        if (SegmentAt(pos)->GetStartPoint() != joint) continue;
        at.out = SegmentAt(pos);
        POSITION before = pos;
        GetPrev(before);
        if (before != nullptr) {
            at.in = SegmentAt(before);
        } else if (closed) {
            // The head has no predecessor in the list, but in a closed chain the tail ends where
            // the head starts.
            at.in = static_cast<CPrLine*>(GetTail());
        }
        return at;
    }
    // Reached when no segment starts at the joint, as with the end point of an open chain.
    if (!IsEmpty() && joint == GetLastJoint()) {
        at.in = static_cast<CPrLine*>(GetTail());
        if (closed) at.out = static_cast<CPrLine*>(GetHead());
    }
    return at;
}

void CPrStrip::RemoveJoint(CPrPoint* joint)
{
    // Only the list entry goes. The strip's reference remains until the caller hands the joint to
    // Leave.
    if (const POSITION pos = m_joints.Find(joint)) m_joints.RemoveAt(pos);
}

// The points an end segment of an open chain takes along: its outer end, or every joint when
// it is the only segment.
PointsInOrder CPrStrip::OuterPointsOf(POSITION pos) const
{
    const CPrLine* segment = SegmentAt(pos);
    PointsInOrder points;
    if (GetCount() == 1) {
        // The joints overlap with the segment's own two points; PointsInOrder keeps each once, so
        // none is released twice.
        points.AddAll(Joints());
        points.Add(segment->GetStartPoint());
        points.Add(segment->GetEndPoint());
    } else {
        points.Add(pos == GetTailPosition() ? segment->GetEndPoint() : segment->GetStartPoint());
    }
    return points;
}

// A closed chain gives up any segment; an open one only an end segment.
bool CPrStrip::CanRemoveSegment(const CPrLine* segment) const
{
    // The cast is there because Find takes a non-const pointer; the segment is not changed.
    const POSITION pos = segment != nullptr ? Find(const_cast<CPrLine*>(segment)) : nullptr;
    if (pos == nullptr) return false;
    return IsClosed() || pos == GetHeadPosition() || pos == GetTailPosition();
}

bool CPrStrip::CanRemoveElement(const CPrElem* element) const
{
    if (const auto* segment = dynamic_cast<const CPrLine*>(element)) return CanRemoveSegment(segment);
    const auto* joint = dynamic_cast<const CPrPoint*>(element);
    // Only a joint of this strip: anything else must leave the lists alone.
    if (joint == nullptr || m_joints.Find(const_cast<CPrPoint*>(joint)) == nullptr) return false;
    const JointSegments at = FindJointSegments(joint);
    const bool inner = at.in != nullptr && at.out != nullptr;
    // An end joint of an open chain, or the single joint of a one-point outline, can go at any
    // time. In a closed chain, four joints may drop to three, but three may not drop to two.
    return !inner || !IsClosed() || GetJointCount() >= kMinClosedJointsToMerge;
}

bool CPrStrip::RemoveSegment(CPrLine* segment)
{
    if (!CanRemoveSegment(segment)) return false;
    const POSITION pos = Find(segment);
    // Both facts must be read before RemoveAt, since taking the segment out opens a closed chain
    // and invalidates pos.
    const bool closed = IsClosed();
    const bool interior = pos != GetHeadPosition() && pos != GetTailPosition();
    PointsInOrder leaving;
    if (!closed) {
        leaving = OuterPointsOf(pos);
        for (CPrPoint* point : leaving) RemoveJoint(point);
    }
    RemoveAt(pos);
    // Removing B from a closed A, B, C, D leaves the list A, C, D, while the chain now runs C, D,
    // A. Losing the head or tail leaves the rest already in order.
    if (closed && interior) Reorder();
    if (!IsEmpty()) {
        // A chain that has just been opened needs its last segment's end point in the joint list,
        // which a closed chain leaves out.
        CompleteJointList();
    } else if (GetJointCount() > 1) {
        // One remaining joint may stay as a one-point outline; if there are more, all of them
        // leave.
        leaving.AddAll(Joints());
        m_joints.RemoveAll();
    }
    // Releasing comes last, when neither list refers to these elements any longer, because a
    // release may delete them.
    Leave(segment);
    for (CPrPoint* point : leaving) Leave(point);
    return true;
}

// An inner joint: the incoming segment, made flat, takes over the outgoing one's end.
void CPrStrip::RemoveInnerJoint(CPrPoint* joint, const JointSegments& at)
{
    at.in->MakeFlat();
    // With A from a to b and B from b to c, removing b leaves A running from a to c. The end is
    // read from the outgoing segment while the strip still holds it; the joint itself is released
    // by RemoveElement.
    at.in->SetEndPoint(at.out->GetEndPoint());
    RemoveAt(Find(at.out));
    RemoveJoint(joint);
    RebuildJointCurves();
    Leave(at.out);
}

bool CPrStrip::RemoveElement(CPrElem* element)
{
    if (!CanRemoveElement(element)) return false;
    if (auto* segment = dynamic_cast<CPrLine*>(element)) return RemoveSegment(segment);
    auto* joint = static_cast<CPrPoint*>(element);
    // The neighbours have to be found before either list changes.
    const JointSegments at = FindJointSegments(joint);
    if (at.in != nullptr && at.out != nullptr) {
        RemoveInnerJoint(joint, at);
    } else if (CPrLine* end = at.in != nullptr ? at.in : at.out) {
        // An end joint takes its only segment along, and that segment's other joint stays as the
        // new end. Removing c from a, b, c leaves a, b; removing a from a single segment a, b
        // leaves b as a one-point outline.
        RemoveAt(Find(end));
        Leave(end);
    }
    RemoveJoint(joint);
    Leave(joint);
    return true;
}

// ---- splitting along the axis ----

void CPrStrip::SplitAt(double z, int knot, CPrStrip& tail)
{
    tail.DeleteElements();
    if (IsEmpty()) {
        // A one-point outline has no segments to carry the split, so its joint is split directly.
        if (GetJointCount() == 1) {
            auto* point = new CPrPoint;
            GetFirstJoint()->SplitAt(z, knot, *point);
            tail.m_joints.AddTail(point);
        }
    } else {
        SplitChainInto(z, knot, tail);
    }
    ClearModified();
    tail.ClearModified();
}

void CPrStrip::SplitChainInto(double z, int knot, CPrStrip& tail)
{
    const bool closed = IsClosed();
    CPrLine* previous = nullptr;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CPrLine* segment = SegmentAt(pos);
        GetNext(pos);
        CPrLine* part = NewSegmentLike(*segment);
        segment->SplitAt(z, knot, *part);
        auto* start = new CPrPoint;
        segment->GetStartPoint()->SplitAt(z, knot, *start);
        part->SetStartPoint(start);
        // Neighbouring parts share one new point: the start made for this segment also ends the
        // part before it. Each joint is thus split once, and the tail is joined up like the
        // original chain.
        if (previous != nullptr) previous->SetEndPoint(start);
        tail.AddTail(part);
        tail.m_joints.AddTail(start);
        previous = part;
    }
    if (closed) {
        // The last part ends at the tail's first joint, so the tail is closed too and needs no
        // further point.
        previous->SetEndPoint(tail.GetFirstJoint());
        return;
    }
    auto* end = new CPrPoint;
    // The end point of an open chain starts no segment, so the loop has not split it. Two segments
    // with joints a, b, c give a tail of two parts and three new joints.
    static_cast<CPrLine*>(GetTail())->GetEndPoint()->SplitAt(z, knot, *end);
    previous->SetEndPoint(end);
    tail.m_joints.AddTail(end);
}

// ---- closing, reversing, reordering ----

void CPrStrip::ReverseChain()
{
    // The snapshot keeps the segments reachable while the list is emptied and refilled backwards:
    // A, B, C becomes C, B, A, each one reversed itself so that ends and starts still meet.
    const std::vector<CPrLine*> segments = Segments();
    CObList::RemoveAll();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        (*it)->Reverse();
        AddTail(*it);
    }
    if (!IsEmpty()) CompleteJointList();
}

int CPrStrip::CloseChain(bool reverse)
{
    // The reversal comes before the test, so it takes effect even when nothing is appended and 0
    // is returned.
    if (reverse) ReverseChain();
    if (!CanCloseChain()) return 0;
    auto* closing = new CPrLine(0);
    // The closing segment reuses the two outer points, so the joint list stays as it is: two
    // segments with three joints become three segments with three joints, the count a closed chain
    // has.
    closing->SetStartPoint(static_cast<CPrLine*>(GetTail())->GetEndPoint());
    closing->SetEndPoint(static_cast<CPrLine*>(GetHead())->GetStartPoint());
    if (CAxiBase* axis = GetAxis()) closing->SetAxis(axis);
    AddTail(closing);
    return 1;
}

void CPrStrip::CopyChain(CPrStrip& target) const
{
    const POSITION start = FindChainStart();
    if (start == nullptr) return;
    POSITION pos = start;
    const CPrLine* previous = nullptr;
    // Starts at the chain's first segment, wraps past the tail, and stops at the first segment
    // that does not begin where the previous one ended. The count bounds the walk, since a closed
    // chain has no end of its own. The target receives bare pointers without references.
    for (int i = 0; i < GetCount(); ++i, pos = NextCyclic(pos)) {
        CPrLine* segment = SegmentAt(pos);
        if (previous != nullptr && segment->GetStartPoint() != previous->GetEndPoint()) break;
        target.AddTail(segment);
        target.m_joints.AddTail(segment->GetStartPoint());
        previous = segment;
    }
    CPrPoint* last = previous->GetEndPoint();
    // An end point equal to the chain's start means the chain is closed, and listing it again
    // would duplicate the first joint.
    if (last != nullptr && last != SegmentAt(start)->GetStartPoint()) target.m_joints.AddTail(last);
}

void CPrStrip::CollectChain(const CPrStrip& source, POSITION start)
{
    POSITION pos = start != nullptr ? start : source.GetHeadPosition();
    // A closed source gives a closed copy only when taken from its head. Collecting A, B, C from B
    // yields B, C with joints b, c, a, an open chain that needs its end point listed.
    const bool fromFirst = pos == source.GetHeadPosition();
    const CPrLine* last = nullptr;
    while (pos != nullptr) {
        CPrLine* segment = source.SegmentAt(pos);
        source.GetNext(pos);
        AddTail(segment);
        m_joints.AddTail(segment->GetStartPoint());
        last = segment;
    }
    if (last == nullptr || (source.IsClosed() && fromFirst)) return;
    if (last->GetEndPoint() != nullptr) m_joints.AddTail(last->GetEndPoint());
}

// Elements that do not connect to the chain stay at the ends of the lists: the strip keeps
// holding its references to them rather than losing them.
void CPrStrip::Reorder()
{
    if (IsChainValid()) return;
    const std::vector<CPrLine*> segments = Segments();
    const std::vector<CPrPoint*> joints = Joints();
    // A temporary strip that only borrows the elements while this strip's lists are rebuilt from
    // it.
    CPrStrip chain;
    CopyChain(chain);
    RemoveAll();
    CollectChain(chain, nullptr);
    // Must come before the temporary strip is destroyed, because its destructor would release
    // elements that this strip still holds.
    chain.RemoveAll();
    std::unordered_set<const CObject*> inChain = MembersOf(*this);
    for (CPrLine* segment : segments) {
        // The insert succeeds only for a segment not yet in the list, so leftovers are appended
        // once and in their former order.
        if (inChain.insert(segment).second) AddTail(segment);
    }
    inChain = MembersOf(m_joints);
    for (CPrPoint* joint : joints) {
        if (inChain.insert(joint).second) m_joints.AddTail(joint);
    }
}

// ---- angular span ----

int CPrStrip::GetAngleRange(double z, AngleArc& out) const
{
    CPrPoint* firstJoint = GetFirstJoint();
    if (firstJoint == nullptr) {
        out.SetEmpty();
        return 0;
    }
    C2DPoint first;
    C2DPoint last;
    firstJoint->GetCrossection(z, first, false);
    GetLastJoint()->GetCrossection(z, last, false);
    const double firstRadius = Radius(first);
    const double lastRadius = Radius(last);
    // A last point at the origin has no usable polar angle, so out is left as the caller passed
    // it.
    if (lastRadius < num::kTolerance) return firstRadius < num::kTolerance ? -1 : 0;
    out.Set(first.GetPolarAngle(), last.GetPolarAngle());
    // The arc is filled in even when the radii differ: (3,4) and (0,5) both have radius 5 and give
    // 1, while (3,4) and (0,6) give 0 with out already set.
    return std::fabs(firstRadius - lastRadius) < num::kTolerance ? 1 : 0;
}

bool CPrStrip::IsCrossValidAt(double span) const
{
    const CAxiBase* axis = GetAxis();
    if (axis == nullptr) return false;
    // The outline must fit the span at both ends of the axis. An end where both points lie at the
    // origin (-1) passes without an angle check, while differing radii or a missing joint (0) fail
    // at once.
    for (const double z : {axis->GetFirstKnot(), axis->GetLastKnot()}) {
        AngleArc arc;
        const int range = GetAngleRange(z, arc);
        if (range == 0) return false;
        if (range == 1 && std::fabs(arc.GetLength() - span) > num::kTolerance) return false;
    }
    return true;
}
