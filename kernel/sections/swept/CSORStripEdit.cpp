// Edits of the revolution strip that keep the profile and the swept lists in step: splitting,
// replacing and removing elements, and closing an open chain. The swept side changes first,
// then the profile, by the same rules.
#include "CMArc.h"
#include "CSORJoint.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "SORLists.h"

using sor_lists::IndexOf;
using sor_lists::Refill;
using sor_lists::ToVector;

namespace {

// A closed chain keeps at least three joints, and three segments, after a removal.
constexpr int kMinClosedCount = 4;

}  // namespace

// Cuts the element at the point and puts the new piece behind it in both chains. A segment A-B cut
// at P becomes A-P and P-B, with P placed right after A in the joint lists. The checks come before
// the first change, so a false return leaves the strip as it was.
bool CSORStrip::InsertElementAfter(CMLine* element, const C2DPoint* point)
{
    CSORSegment* swept = SweptOf(element);
    const POSITION node = m_profile.Find(element);
    if (point == nullptr || swept == nullptr || node == nullptr || !element->IsComplete()) return false;
    C2DPoint* oldStart = element->GetStart();
    CMLine* added = element->SplitNew(*point);
    m_profile.InsertAfter(node, added);
    C2DPoint* split = added->GetStart();
    m_profile.GetJoints().InsertAfter(m_profile.GetJoints().Find(oldStart), split);
    if (element->Update()) added->Update();

    // The new segment makes only its start joint, the one for the split point. Its end joint is
    // taken over from the segment that was cut.
    auto* segment = new CSORSegment(CSORSegment::kStartJoint, added);
    m_segments.InsertAfter(m_segments.Find(swept), segment);
    Link(added, segment);
    // The old end joint must be handed over before the next line overwrites it; the other way
    // round, the new segment would start and end at the split joint.
    segment->SetEndJoint(swept->GetEndJoint());
    swept->SetEndJoint(segment->GetStartJoint());
    m_joints.InsertAfter(m_joints.Find(swept->GetStartJoint()), segment->GetStartJoint());
    Link(split, segment->GetStartJoint());
    element->Update();
    segment->SetTable(&m_table);
    segment->SetCounts(m_angularCount, m_meridianCount);
    return true;
}

// On success the strip takes over newElement and deletes oldElement; on false nothing has changed
// and the caller still holds both.
bool CSORStrip::ReplaceElement(CMLine* oldElement, CMLine* newElement)
{
    const POSITION node = m_profile.Find(oldElement);
    if (oldElement == nullptr || newElement == nullptr || node == nullptr || oldElement == newElement) return false;
    CSORSegment* swept = SweptOf(oldElement);
    if (newElement->GetStart() == nullptr || newElement->GetEnd() == nullptr) {
        // The tag is put back after the points are shared, so the new element keeps the one it
        // came with.
        const int tag = newElement->GetTag();
        // Only missing ends are borrowed: an element with its own start but no end asks for
        // kEndJoint alone.
        newElement->SharePoints(oldElement, (newElement->GetStart() == nullptr ? CSORSegment::kStartJoint : 0) |
                                                (newElement->GetEnd() == nullptr ? CSORSegment::kEndJoint : 0));
        newElement->SetTag(tag);
    }
    if (swept != nullptr) {
        swept->SetElement(newElement);
        // The swept joints stay in place, and with them their corner state; only the profile
        // points they refer to change.
        if (swept->GetStartJoint() != nullptr) swept->GetStartJoint()->SetPoint(newElement->GetStart());
        if (swept->GetEndJoint() != nullptr) swept->GetEndJoint()->SetPoint(newElement->GetEnd());
        Link(newElement, swept);
    }
    m_profile.SetAt(node, newElement);
    // Deleted last, once the list node and the swept segment both refer to the new element.
    delete oldElement;
    return true;
}

// ---- removals ----

void CSORStrip::RemoveSweptSegment(CSORSegment* segment)
{
    // Null is accepted so that callers can pass the result of SweptOf without testing it.
    if (segment == nullptr) return;
    const POSITION pos = m_segments.Find(segment);
    if (pos != nullptr) m_segments.RemoveAt(pos);
    // Deletion does not depend on the list: a segment that was not found there is deleted too.
    delete segment;
}

void CSORStrip::RemoveSweptJoint(CSORJoint* joint)
{
    if (joint == nullptr) return;
    const POSITION pos = m_joints.Find(joint);
    if (pos != nullptr) m_joints.RemoveAt(pos);
    delete joint;
}

void CSORStrip::RemoveProfileSegment(CMLine* element)
{
    const POSITION pos = m_profile.Find(element);
    if (pos != nullptr) m_profile.RemoveAt(pos);
    delete element;
}

void CSORStrip::RemoveProfileJoint(C2DPoint* point)
{
    if (point == nullptr) return;
    const POSITION pos = m_profile.GetJoints().Find(point);
    if (pos != nullptr) m_profile.GetJoints().RemoveAt(pos);
    delete point;
}

// The first or the last segment of an open chain goes with its free end joint; the only
// segment goes with both.
bool CSORStrip::RemoveEndSegment(size_t index, size_t count)
{
    const std::vector<CMLine*> elements = ProfileVector();
    CMLine* element = elements[index];
    CSORSegment* swept = SweptOf(element);
    const bool first = index == 0;
    const bool last = index + 1 == count;
    // A middle segment of an open chain is refused before anything is touched, since taking it out
    // would leave two separate chains.
    if (!first && !last) return false;
    // Both points are read now because the element is deleted before they are.
    C2DPoint* startPoint = first ? element->GetStart() : nullptr;
    C2DPoint* endPoint = last ? element->GetEnd() : nullptr;
    if (swept != nullptr) {
        if (first) RemoveSweptJoint(swept->GetStartJoint());
        // When both ends share one joint, it has already gone with the start; this test prevents a
        // second deletion. The points below are guarded in the same way.
        if (last && swept->GetEndJoint() != swept->GetStartJoint()) RemoveSweptJoint(swept->GetEndJoint());
        RemoveSweptSegment(swept);
    }
    RemoveProfileSegment(element);
    RemoveProfileJoint(startPoint);
    if (endPoint != startPoint) RemoveProfileJoint(endPoint);
    return true;
}

// A closed chain that loses a segment opens at the gap: both chains are re-ordered to start
// with the segment after it, and the joint lists follow the chain.
void CSORStrip::ReorderAfterGap(size_t gap)
{
    std::vector<CMLine*> elements = ProfileVector();
    std::vector<CSORSegment*> swept = SegmentVector();
    std::vector<CMLine*> orderedElements;
    std::vector<CSORSegment*> orderedSwept;
    const size_t n = elements.size();
    // Starting at k = 1 leaves out the gap itself. With four segments and gap 1, the order becomes
    // 2, 3, 0.
    for (size_t k = 1; k < n; ++k) {
        const size_t i = (gap + k) % n;
        orderedElements.push_back(elements[i]);
        if (i < swept.size()) orderedSwept.push_back(swept[i]);
    }
    CMLine* removed = elements[gap];
    CSORSegment* removedSwept = gap < swept.size() ? swept[gap] : nullptr;
    // The lists are refilled before the removed pair is deleted, so they never hold a dangling
    // pointer.
    Refill(m_profile, orderedElements);
    Refill(m_segments, orderedSwept);
    delete removedSwept;
    delete removed;
    std::vector<C2DPoint*> points;
    std::vector<CSORJoint*> joints;
    // Each remaining segment gives its start, and the last one also its end. For the order 2, 3, 0
    // that is four points for three segments, the count an open chain needs. No joint is deleted,
    // because both ends of the gap still belong to its neighbours.
    for (CMLine* element : orderedElements) points.push_back(element->GetStart());
    if (!orderedElements.empty()) points.push_back(orderedElements.back()->GetEnd());
    for (C2DPoint* point : points) {
        if (CSORJoint* joint = SweptOf(point); joint != nullptr) joints.push_back(joint);
    }
    Refill(m_profile.GetJoints(), points);
    Refill(m_joints, joints);
}

// A closed chain can lose any of its segments, because it simply opens there; an open one can lose
// only its first or last.
bool CSORStrip::RemoveSegment(CMLine* element)
{
    const std::vector<CMLine*> elements = ProfileVector();
    const int index = IndexOf(elements, element);
    if (element == nullptr || index < 0) return false;
    if (!IsProfileClosed()) return RemoveEndSegment(static_cast<size_t>(index), elements.size());
    ReorderAfterGap(static_cast<size_t>(index));
    return true;
}

// The segment ending at the joint takes the end of the one starting there, which goes.
bool CSORStrip::MergeAtJoint(CMLine* previous, CMLine* next, C2DPoint* point)
{
    CSORSegment* sweptPrevious = SweptOf(previous);
    CSORSegment* sweptNext = SweptOf(next);
    // Tag and curvature are saved before the end point changes and restored after it, so the
    // merged segment keeps the character of the previous one. For A-B and B-C merged at B, the
    // result is A-C with the tag of A-B.
    const int tag = previous->GetTag();
    auto* arc = dynamic_cast<CMArc*>(previous);
    const double curvature = arc != nullptr ? arc->GetCurvature() : 0.0;
    previous->SharePoints(next, CSORSegment::kEndJoint);
    previous->SetTag(tag);
    if (arc != nullptr) arc->SetCurvature(curvature, false);
    previous->Update();
    // The end joint has to be read from the following segment before that segment is deleted on
    // the next line.
    if (sweptPrevious != nullptr && sweptNext != nullptr) sweptPrevious->SetEndJoint(sweptNext->GetEndJoint());
    RemoveSweptSegment(sweptNext);
    // The swept joint is looked up through the point, so it must go while the point still exists.
    RemoveSweptJoint(SweptOf(point));
    RemoveProfileSegment(next);
    RemoveProfileJoint(point);
    return true;
}

// The neighbours of the point decide what happens: with none, the joint alone goes; with two
// different ones, they merge; otherwise the single neighbour is removed as an end segment.
bool CSORStrip::RemoveJoint(C2DPoint* point)
{
    if (point == nullptr || m_profile.GetJoints().Find(point) == nullptr) return false;
    const std::vector<CMLine*> elements = ProfileVector();
    CMLine* previous = nullptr;
    CMLine* next = nullptr;
    for (CMLine* element : elements) {
        if (element->GetEnd() == point) previous = element;
        if (element->GetStart() == point) next = element;
    }
    const bool closed = IsProfileClosed();
    if (previous == nullptr && next == nullptr) {
        RemoveSweptJoint(SweptOf(point));
        RemoveProfileJoint(point);
        return true;
    }
    if (previous != nullptr && next != nullptr && previous != next) {
        // The count is taken before the removal: four joints may drop to three, but three are
        // refused.
        if (closed && m_profile.GetJoints().GetCount() < kMinClosedCount) return false;
        return MergeAtJoint(previous, next, point);
    }
    if (closed && m_profile.GetCount() < kMinClosedCount) return false;
    CMLine* end = previous != nullptr ? previous : next;
    // In an open chain a joint with a single neighbour lies at one end, so the index passed on is
    // the first or the last.
    return RemoveEndSegment(static_cast<size_t>(IndexOf(elements, end)), elements.size());
}

// ---- closing ----

void CSORStrip::ReverseChains()
{
    std::vector<CMLine*> elements = ProfileVector();
    std::vector<CSORSegment*> swept = SegmentVector();
    std::vector<C2DPoint*> points = ToVector<C2DPoint>(m_profile.GetJoints());
    std::vector<CSORJoint*> joints = ToVector<CSORJoint>(m_joints);
    // Turning the segments and reversing the lists belong together: A-B, B-C becomes C-B, B-A,
    // which still joins at B. Either step alone would break the chain.
    for (CMLine* element : elements) element->Reverse();
    for (CSORSegment* segment : swept) segment->SwapJoints();
    Refill(m_profile, std::vector<CMLine*>(elements.rbegin(), elements.rend()));
    Refill(m_segments, std::vector<CSORSegment*>(swept.rbegin(), swept.rend()));
    Refill(m_profile.GetJoints(), std::vector<C2DPoint*>(points.rbegin(), points.rend()));
    Refill(m_joints, std::vector<CSORJoint*>(joints.rbegin(), joints.rend()));
}

// Pairs points with joints and elements with segments purely by position, so both sides must
// already be in the same order. Where the lists differ in length, the surplus stays unlinked.
void CSORStrip::RelinkInOrder()
{
    const std::vector<C2DPoint*> points = ToVector<C2DPoint>(m_profile.GetJoints());
    const std::vector<CSORJoint*> joints = ToVector<CSORJoint>(m_joints);
    for (size_t i = 0; i < points.size() && i < joints.size(); ++i) {
        joints[i]->SetPoint(points[i]);
        Link(points[i], joints[i]);
    }
    const std::vector<CMLine*> elements = ProfileVector();
    const std::vector<CSORSegment*> swept = SegmentVector();
    for (size_t i = 0; i < elements.size() && i < swept.size(); ++i) {
        swept[i]->SetElement(elements[i]);
        Link(elements[i], swept[i]);
    }
}

bool CSORStrip::CloseProfile(bool reverse)
{
    if (reverse) ReverseChains();
    if (m_profile.GetCount() < 2 || IsProfileClosed() || m_segments.IsEmpty()) return false;
    auto* closing = new CMLine;
    m_profile.AddSegment(closing);
    // Built without joints of its own, since it runs from the last segment's end joint to the
    // first one's start joint. Two segments with three joints become three with three, as a closed
    // chain requires.
    auto* swept = new CSORSegment(CSORSegment::kNoJoints, closing);
    // The tail must be read before the new segment is appended, or the segment would be asked for
    // its own end joint.
    swept->SetStartJoint(static_cast<CSORSegment*>(m_segments.GetTail())->GetEndJoint());
    swept->SetEndJoint(static_cast<CSORSegment*>(m_segments.GetHead())->GetStartJoint());
    swept->SetTable(&m_table);
    swept->SetCounts(m_angularCount, m_meridianCount);
    m_segments.AddTail(swept);
    RelinkInOrder();
    return true;
}
