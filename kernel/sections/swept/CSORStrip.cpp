// The revolution strip's life: ownership of the profile and the swept lists, the rebuild of the
// swept structure from the profile, and the lookups between the two.
#include "CSORStrip.h"

#include <unordered_set>

#include "CSORJoint.h"
#include "CSORSegment.h"
#include "SORLists.h"

using sor_lists::ToVector;

CSORStrip::CSORStrip() = default;

CSORStrip::~CSORStrip()
{
    // Swept objects point into the profile, so they go before it.
    DeleteSwept();
    DeleteProfile();
}

void CSORStrip::DeleteSwept()
{
    for (CSORSegment* segment : ToVector<CSORSegment>(m_segments)) delete segment;
    // Segments do not delete their joints, and neighbours share them, so joints are freed once,
    // through this list.
    for (CSORJoint* joint : ToVector<CSORJoint>(m_joints)) delete joint;
    m_segments.RemoveAll();
    m_joints.RemoveAll();
    m_structureBuilt = 0;
}

// A loaded profile may name a point more than once, or a segment may bring a point the joint
// list does not hold: every object is deleted once.
void CSORStrip::DeleteProfile()
{
    DeleteSwept();
    // Points and segments are gathered while all of them are still alive, because the end points
    // are read from the elements; deletion starts only after the walk.
    std::unordered_set<CObject*> points;
    std::unordered_set<CObject*> segments;
    for (CObject* joint : ToVector<CObject>(m_profile.GetJoints())) points.insert(joint);
    for (CMLine* element : ProfileVector()) {
        if (element == nullptr || !segments.insert(element).second) continue;
        // An element that owns its points is left to deal with them; adding them here could delete
        // them twice.
        if (element->OwnsPoints()) continue;
        if (element->GetStart() != nullptr) points.insert(element->GetStart());
        if (element->GetEnd() != nullptr) points.insert(element->GetEnd());
    }
    m_profile.RemoveAll();
    for (CObject* segment : segments) delete segment;
    for (CObject* point : points) delete point;
}

std::vector<CSORSegment*> CSORStrip::SegmentVector() const
{
    return ToVector<CSORSegment>(m_segments);
}

std::vector<CMLine*> CSORStrip::ProfileVector() const
{
    return ToVector<CMLine>(m_profile);
}

void CSORStrip::AddProfileSegment(CMLine* element)
{
    m_profile.AddSegment(element);
    m_structureBuilt = 0;
}

bool CSORStrip::IsProfileClosed() const
{
    if (m_profile.IsEmpty()) return false;
    const auto* first = static_cast<const CMLine*>(m_profile.GetHead());
    const auto* last = static_cast<const CMLine*>(m_profile.GetTail());
    // Closed means the two ends are the same point object. Two separate points with equal
    // coordinates leave the profile open.
    return first != nullptr && last != nullptr && first->GetStart() != nullptr && first->GetStart() == last->GetEnd();
}

CSORSegment* CSORStrip::GetSegment(int i) const
{
    const POSITION pos = m_segments.FindIndex(i);
    return pos != nullptr ? static_cast<CSORSegment*>(m_segments.GetAt(pos)) : nullptr;
}

CSORJoint* CSORStrip::GetJoint(int i) const
{
    const POSITION pos = m_joints.FindIndex(i);
    return pos != nullptr ? static_cast<CSORJoint*>(m_joints.GetAt(pos)) : nullptr;
}

// The tag is a pick name; the lists are asked too, so a tag left by another owner never leads
// to an object this strip does not hold.
CSORSegment* CSORStrip::SweptOf(const CMLine* element) const
{
    if (element == nullptr) return nullptr;
    auto* segment = dynamic_cast<CSORSegment*>(CElem::FromPickName(static_cast<UINT>(element->GetTag())));
    // The check runs both ways: the element's tag must name a segment, and that segment must name
    // the element. A copied tag therefore finds nothing.
    if (segment == nullptr || segment->GetElement() != element) return nullptr;
    return m_segments.Find(segment) != nullptr ? segment : nullptr;
}

CSORJoint* CSORStrip::SweptOf(const C2DPoint* point) const
{
    if (point == nullptr) return nullptr;
    auto* joint = dynamic_cast<CSORJoint*>(CElem::FromPickName(static_cast<UINT>(point->GetTag())));
    if (joint == nullptr || joint->GetPoint() != point) return nullptr;
    return m_joints.Find(joint) != nullptr ? joint : nullptr;
}

POSITION CSORStrip::FindSegmentNode(const CMLine* element) const
{
    CSORSegment* segment = SweptOf(element);
    return segment != nullptr ? m_segments.Find(segment) : nullptr;
}

void CSORStrip::Link(CMLine* element, CSORSegment* segment)
{
    if (element != nullptr) element->SetTag(static_cast<int>(CElem::PickNameOf(segment)));
}

void CSORStrip::Link(C2DPoint* point, CSORJoint* joint)
{
    if (point != nullptr) point->SetTag(static_cast<int>(CElem::PickNameOf(joint)));
}

bool CSORStrip::Update(bool force)
{
    // Two flags are kept: m_built skips the whole update, m_structureBuilt only the rebuild of the
    // swept lists. Forcing clears both, so the swept objects are replaced and pointers to the old
    // ones become invalid.
    if (force) {
        m_built = 0;
        m_structureBuilt = 0;
    }
    if (m_built != 0) return true;
    if (m_structureBuilt == 0) RebuildStructure();
    GiveTable();
    m_built = 1;
    return true;
}

void CSORStrip::GiveTable()
{
    // Segments hold the address of the strip's table, so a table refilled in place reaches them
    // without another call.
    for (CSORSegment* segment : SegmentVector()) segment->SetTable(&m_table);
}

void CSORStrip::GiveCounts()
{
    // Counts are copied into each segment, unlike the table, so they must be handed out again
    // whenever they change.
    for (CSORSegment* segment : SegmentVector()) segment->SetCounts(m_angularCount, m_meridianCount);
}

CSORJoint* CSORStrip::AppendJoint(C2DPoint* point)
{
    auto* joint = new CSORJoint(point);
    m_joints.AddTail(joint);
    Link(point, joint);
    return joint;
}

void CSORStrip::RebuildStructure()
{
    // A profile that is a lone point keeps its last swept joint, and with it the corner flag. The
    // joint is taken off the list before DeleteSwept, which would otherwise free it.
    CSORJoint* reusable = m_joints.IsEmpty() ? nullptr : static_cast<CSORJoint*>(m_joints.GetTail());
    if (m_profile.IsEmpty() && m_profile.GetJoints().GetCount() == 1) {
        auto* point = static_cast<C2DPoint*>(m_profile.GetJoints().GetHead());
        if (reusable != nullptr) m_joints.RemoveTail();
        DeleteSwept();
        if (reusable == nullptr) reusable = new CSORJoint;
        reusable->SetPoint(point);
        m_joints.AddTail(reusable);
        Link(point, reusable);
        m_structureBuilt = 1;
        return;
    }
    // From here all joints are new and start as corners with zero normals; the flags of the old
    // ones are lost. New segments also have no samples and no angular count, so Draw passes over
    // them until both are given.
    DeleteSwept();
    const bool closed = IsProfileClosed();
    const std::vector<CMLine*> elements = ProfileVector();
    // Only the last element of an open profile gets more = false. Three open elements give 3 start
    // joints and 1 end joint; three closed ones give 3 joints, the last segment ending at the
    // first one's start.
    for (size_t i = 0; i < elements.size(); ++i) AddSegmentFor(elements[i], i + 1 < elements.size() || closed, closed);
    m_structureBuilt = 1;
}

void CSORStrip::AddSegmentFor(CMLine* element, bool more, bool closed)
{
    auto* segment = new CSORSegment(more ? CSORSegment::kStartJoint : CSORSegment::kBothJoints, element);
    segment->SetTable(&m_table);
    CSORSegment* previous = m_segments.IsEmpty() ? nullptr : static_cast<CSORSegment*>(m_segments.GetTail());
    m_segments.AddTail(segment);
    Link(element, segment);
    CSORJoint* start = segment->GetStartJoint();
    if (start != nullptr) {
        m_joints.AddTail(start);
        Link(element->GetStart(), start);
    } else {
        start = m_joints.IsEmpty() ? AppendJoint(element->GetStart()) : static_cast<CSORJoint*>(m_joints.GetTail());
        segment->SetStartJoint(start);
    }
    // Neighbours share one joint: the start made for this element is also the end of the segment
    // before it. That is why a segment with more to follow returns without an end.
    if (previous != nullptr) previous->SetEndJoint(start);
    if (more) {
        // No later call will supply the end of a closed profile's last segment, so it is taken
        // from the head. A single closed element ends at its own start joint.
        if (closed && element == m_profile.GetTail()) {
            segment->SetEndJoint(static_cast<CSORSegment*>(m_segments.GetHead())->GetStartJoint());
        }
        return;
    }
    CSORJoint* end = segment->GetEndJoint();
    if (element->GetPointMode() < CSORSegment::kEndJoint || end == nullptr) {
        // The joint is not in the list yet, so deleting it leaves no dangling entry, and a null
        // one is harmless.
        delete end;
        end = new CSORJoint(element->GetEnd());
        segment->SetEndJoint(end);
    }
    m_joints.AddTail(end);
    Link(element->GetEnd(), end);
}

void CSORStrip::Draw(CDrawParams* params)
{
    for (CSORSegment* segment : SegmentVector()) segment->Draw(params);
}
