// Building, checking and measuring the 2D strip.
#include "CMLineStrip.h"

#include <algorithm>
#include <unordered_set>

#include "CArchive.h"
#include "CMArc.h"

namespace {

// The values match the mode argument of CMLine::SharePoints, which receives them unchanged.
constexpr int kTakeStart = 1;
constexpr int kTakeEnd = 2;

// The minimum starts high and the maximum low, so the first complete segment replaces both. This
// holds for coordinates between -1e8 and 1e8.
constexpr double kExtentStartMin = 1e8;
constexpr double kExtentStartMax = -1e8;
constexpr double kExtentZ = 1.0;
constexpr double kEmptyExtent[6] = {0.0, 1.0, 0.0, 1.0, 0.0, 1.0};

// A segment's end pointers can only be handed to it by another segment (SharePoints); this one
// exists to carry the wanted points. It never owns them.
class PointCarrier : public CMLine {
public:
    PointCarrier(C2DPoint* startPoint, C2DPoint* endPoint)
    {
        start = startPoint;
        end = endPoint;
    }
};

// SharePoints also copies the selection byte, which must not change here.
void AttachPoints(CMLine& segment, C2DPoint* startPoint, C2DPoint* endPoint, int take)
{
    PointCarrier carrier(startPoint, endPoint);
    carrier.SetSelected(segment.IsSelected());
    // The carrier may die right after this, because only its point pointers are taken over. The
    // call also clears the segment's ownership flag, as the joint list requires.
    segment.SharePoints(&carrier, take);
}

void ExtendBox(CMLine& segment, double box[6])
{
    for (int axis = 0; axis < 2; ++axis) {
        box[2 * axis] = std::min(box[2 * axis], segment.GetMin(axis, nullptr));
        box[2 * axis + 1] = std::max(box[2 * axis + 1], segment.GetMax(axis, nullptr));
    }
}

[[noreturn]] void RefuseRecord(int cause) { throw CArchiveException(cause); }

}  // namespace

CMLineStrip::CMLineStrip() : m_stripFace(*this), m_projectionFace(*this) {}

CMLineStrip::~CMLineStrip() = default;

CMLine* CMLineStrip::SegmentAt(POSITION pos) const { return static_cast<CMLine*>(GetAt(pos)); }

// Wraps from the tail to the head, so it does not return null on a filled list. Loops that use it
// must count their steps.
POSITION CMLineStrip::NextCyclic(POSITION pos) const
{
    GetNext(pos);
    return pos != nullptr ? pos : GetHeadPosition();
}

POSITION CMLineStrip::PrevCyclic(POSITION pos) const
{
    GetPrev(pos);
    return pos != nullptr ? pos : GetTailPosition();
}

// ---- building ----

void CMLineStrip::AddSegment(CMLine* segment)
{
    if (segment == nullptr) return;
    if (segment->GetStart() == nullptr) {
        // A segment without a start continues from the last joint. Adding segments made with point
        // modes 3, 2 and 0 gives a closed triangle: the first brings two joints, the second one
        // more, and the third only connects the tail joint to the head joint.
        C2DPoint* joint = m_joints.IsEmpty() ? nullptr : static_cast<C2DPoint*>(m_joints.GetTail());
        if (joint == nullptr) {
            joint = new C2DPoint;
            m_joints.AddTail(joint);
        }
        AttachPoints(*segment, joint, nullptr, kTakeStart);
    } else {
        m_joints.AddTail(segment->GetStart());
    }
    if (segment->GetEnd() != nullptr) {
        m_joints.AddTail(segment->GetEnd());
    } else {
        // A missing end closes the strip onto its first joint. No joint is added, so a closed
        // strip has as many joints as segments.
        AttachPoints(*segment, nullptr, static_cast<C2DPoint*>(m_joints.GetHead()), kTakeEnd);
    }
    AddTail(segment);
}

bool CMLineStrip::RebuildWith(bool (*refresh)(CMLine&))
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // The first refusal ends the pass: later segments are not refreshed and the joint list is
        // not rebuilt.
        if (!refresh(*SegmentAt(pos))) return false;
        GetNext(pos);
    }
    // Existing joints are left alone; only a strip that has segments but no joints gets its list
    // from them.
    if (!IsEmpty() && m_joints.IsEmpty()) RebuildJointList();
    return true;
}

bool CMLineStrip::RebuildJoints()
{
    return RebuildWith([](CMLine& s) { return s.Update(); });
}

bool CMLineStrip::RebuildJointsChecked()
{
    return RebuildWith([](CMLine& s) { return s.Validate(true); });
}

void CMLineStrip::RebuildJointList()
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CMLine* segment = SegmentAt(pos);
        GetNext(pos);
        if (segment->GetStart() != nullptr) m_joints.AddTail(segment->GetStart());
        // The position has already advanced, so it denotes the following segment, whose start
        // becomes the missing end. The last segment has no successor and keeps a missing end.
        if (segment->GetEnd() == nullptr && pos != nullptr) {
            AttachPoints(*segment, nullptr, SegmentAt(pos)->GetStart(), kTakeEnd);
        }
    }
    C2DPoint* last = static_cast<CMLine*>(GetTail())->GetEnd();
    // In a closed strip the last end is already listed as the first start, and adding it again
    // would break the joint count that IsValid expects.
    if (last != nullptr && m_joints.Find(last) == nullptr) m_joints.AddTail(last);
}

// ---- queries ----

void CMLineStrip::GetExtent(double box[6])
{
    // A strip with a single joint and no segments gets a box of no width around that point, with z
    // from -1 to 1.
    if (IsEmpty() && m_joints.GetCount() == 1) {
        const auto* p = static_cast<const C2DPoint*>(m_joints.GetHead());
        const double joint[6] = {p->x, p->x, p->y, p->y, -kExtentZ, kExtentZ};
        std::copy(joint, joint + 6, box);
        return;
    }
    if (IsEmpty()) {
        std::copy(kEmptyExtent, kEmptyExtent + 6, box);
        return;
    }
    const double start[6] = {kExtentStartMin, kExtentStartMax, kExtentStartMin, kExtentStartMax,
                             -kExtentZ, kExtentZ};
    std::copy(start, start + 6, box);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CMLine* segment = SegmentAt(pos);
        GetNext(pos);
        if (segment->IsComplete()) ExtendBox(*segment, box);  // an open end has no coordinates
    }
}

// Joints need their flags changed along with the segments, because CMLine::MovePoints skips a
// joint that is still marked as modified.
void CMLineStrip::SetModified(bool modified)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        static_cast<CMLine*>(GetNext(pos))->SetModified(modified);
    }
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) {
        static_cast<C2DPoint*>(m_joints.GetNext(pos))->SetModified(modified);
    }
}

bool CMLineStrip::IsClosed() const
{
    if (IsEmpty()) return false;
    const auto* first = static_cast<const CMLine*>(GetHead());
    const auto* last = static_cast<const CMLine*>(GetTail());
    // Closed means that both ends are the same joint object; two points with equal coordinates do
    // not count.
    return first != nullptr && last != nullptr && first->GetStart() != nullptr &&
           first->GetStart() == last->GetEnd();
}

// Walks backwards from the head while the preceding segment ends in the current start joint. For a
// list B, C, A with A leading to B and C not leading to A, it steps from B to A and stops there.
// In a closed chain the count ends the walk, and the head is returned.
POSITION CMLineStrip::FindChainStart() const
{
    POSITION chainStart = GetHeadPosition();
    for (int visited = 0; visited < GetCount(); ++visited) {
        const POSITION before = PrevCyclic(chainStart);
        const C2DPoint* joint = SegmentAt(chainStart)->GetStart();
        if (joint == nullptr || SegmentAt(before)->GetEnd() != joint) return chainStart;
        chainStart = before;
    }
    return GetHeadPosition();
}

bool CMLineStrip::HasSegment(CMLine* segment) const { return Find(segment) != nullptr; }

bool CMLineStrip::HasJoint(C2DPoint* joint) const { return m_joints.Find(joint) != nullptr; }

bool CMLineStrip::IsEndJoint(C2DPoint* joint) const
{
    // A closed strip has no free ends, although its joint list still has a head and a tail.
    if (joint == nullptr || IsClosed() || m_joints.IsEmpty()) return false;
    return joint == m_joints.GetHead() || joint == m_joints.GetTail();
}

// ---- the strip check ----

bool CMLineStrip::ChainJointsInOrder() const
{
    const POSITION first = FindChainStart();
    POSITION pos = first;
    POSITION jointPos = m_joints.GetHeadPosition();
    const CMLine* previous = nullptr;
    // Counted, because NextCyclic wraps around. The strip must not be empty, since previous is
    // dereferenced after the loop; IsValid calls this for two or more segments.
    for (int i = 0; i < GetCount(); ++i, pos = NextCyclic(pos)) {
        const CMLine* segment = SegmentAt(pos);
        if (jointPos == nullptr) return false;
        const CObject* joint = m_joints.GetNext(jointPos);
        if (segment->GetStart() != joint) return false;
        // Neighbours must share the joint object itself: the previous end, this start and the next
        // list entry have to be one pointer.
        if (previous != nullptr && previous->GetEnd() != joint) return false;
        previous = segment;
    }
    const bool closedChain = previous->GetEnd() == SegmentAt(first)->GetStart();
    // The last segment must either return to the first start or end in the last joint listed.
    return closedChain || previous->GetEnd() == m_joints.GetTail();
}

bool CMLineStrip::AllComplete() const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (!SegmentAt(pos)->IsComplete()) return false;
        GetNext(pos);
    }
    return true;
}

bool CMLineStrip::IsValid()
{
    const int n = GetCount();
    const int m = m_joints.GetCount();
    // A strip without segments is valid whatever joints it holds, such as a lone starting point.
    if (n == 0) return true;
    // Three segments need three joints when closed and four when open.
    if (m != n && m != n + 1) return false;
    // The extra joint of an open strip contradicts a closed one, so the two together are refused.
    // A single segment skips this whole test and only has to be complete.
    if (n >= 2 && (!ChainJointsInOrder() || (m == n + 1 && IsClosed()))) return false;
    return AllComplete();
}

// ---- loading ----

// Every joint must be a point and every segment a 2D segment whose two ends are joints of this
// strip; a record without joints is completed later by RebuildJoints from the segments' points.
// The joint list owns the points, so a segment that claims to own its ends is refused too.
const CRuntimeClass* CMLineStrip::JointClass() const { return RUNTIME_CLASS(C2DPoint); }

const CRuntimeClass* CMLineStrip::SegmentClass() const { return RUNTIME_CLASS(CMLine); }

// Without joints the segments bring their own points, which the strip's owner deletes with
// them: those too must be this record's.
void CMLineStrip::CheckLoaded(const LoadedObjects& loaded) const
{
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) {
        // Other methods use static_cast on the joint list without checking, so a wrong class has
        // to be stopped here.
        if (dynamic_cast<C2DPoint*>(m_joints.GetNext(pos)) == nullptr) RefuseRecord(CArchiveException::badClass);
    }
    const std::unordered_set<const CObject*> joints = MembersOf(m_joints);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const auto* segment = dynamic_cast<const CMLine*>(GetNext(pos));
        if (segment == nullptr) RefuseRecord(CArchiveException::badClass);
        if (segment->OwnsPoints()) RefuseRecord(CArchiveException::badIndex);
        if (m_joints.IsEmpty()) {
            if (!MadeByLoad(loaded, segment->GetStart()) || !MadeByLoad(loaded, segment->GetEnd())) {
                RefuseRecord(CArchiveException::badIndex);
            }
            continue;
        }
        // Null joints were refused above, so the set cannot contain null and a segment with a
        // missing end fails here too.
        if (!joints.contains(segment->GetStart()) || !joints.contains(segment->GetEnd())) {
            RefuseRecord(CArchiveException::badIndex);
        }
    }
}
