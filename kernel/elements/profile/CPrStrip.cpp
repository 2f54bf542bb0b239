// Building, querying and loading the profile strip, and passing axis, knot and change-mark
// operations on to its elements.
#include "CPrStrip.h"

#include <unordered_set>

#include "Box2D.h"
#include "CAxiBase.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "NumericConstants.h"
#include "PointsInOrder.h"

CPrStrip::CPrStrip() : m_stripFace(*this), m_editFace(*this), m_jointFlagFace(*this) {}

// Whatever outlives the strip's reference is held by a host; it is detached, because the axis
// and the points it refers to go with the strip's owner.
CPrStrip::~CPrStrip() { DeleteElements(); }

CPrLine* CPrStrip::SegmentAt(POSITION pos) const { return static_cast<CPrLine*>(GetAt(pos)); }

CPrPoint* CPrStrip::JointAt(POSITION pos) const { return static_cast<CPrPoint*>(m_joints.GetAt(pos)); }

POSITION CPrStrip::NextCyclic(POSITION pos) const
{
    GetNext(pos);
    return pos != nullptr ? pos : GetHeadPosition();
}

POSITION CPrStrip::PrevCyclic(POSITION pos) const
{
    GetPrev(pos);
    return pos != nullptr ? pos : GetTailPosition();
}

std::vector<CPrLine*> CPrStrip::Segments() const
{
    std::vector<CPrLine*> segments;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) segments.push_back(static_cast<CPrLine*>(GetNext(pos)));
    return segments;
}

std::vector<CPrPoint*> CPrStrip::Joints() const
{
    std::vector<CPrPoint*> joints;
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) {
        joints.push_back(static_cast<CPrPoint*>(m_joints.GetNext(pos)));
    }
    return joints;
}

CPrLine* CPrStrip::GetSegment(int index) const
{
    const POSITION pos = FindIndex(index);
    return pos != nullptr ? SegmentAt(pos) : nullptr;
}

CPrPoint* CPrStrip::GetJoint(int index) const
{
    const POSITION pos = m_joints.FindIndex(index);
    return pos != nullptr ? JointAt(pos) : nullptr;
}

CPrPoint* CPrStrip::GetFirstJoint() const
{
    return m_joints.IsEmpty() ? nullptr : static_cast<CPrPoint*>(m_joints.GetHead());
}

CPrPoint* CPrStrip::GetLastJoint() const
{
    return m_joints.IsEmpty() ? nullptr : static_cast<CPrPoint*>(m_joints.GetTail());
}

CAxiBase* CPrStrip::GetAxis() const
{
    const CPrPoint* first = GetFirstJoint();
    return first != nullptr ? first->GetAxis() : nullptr;
}

// ---- life and ownership ----

void CPrStrip::Leave(CPrElem* element)
{
    element->Detach();
    if (auto* segment = dynamic_cast<CPrLine*>(element)) {
        segment->Release();
    } else if (auto* point = dynamic_cast<CPrPoint*>(element)) {
        point->Release();
    }
}

// The joints, and every segment's own points besides, so that a joint list that misses some
// of the chain (or none at all) still lets every point go, each once.
void CPrStrip::DeleteElements()
{
    PointsInOrder points;
    points.AddAll(Joints());
    const std::vector<CPrLine*> segments = Segments();
    for (CPrLine* segment : segments) {
        points.Add(segment->GetStartPoint());
        points.Add(segment->GetEndPoint());
    }
    RemoveAll();
    for (CPrLine* segment : segments) Leave(segment);
    for (CPrPoint* point : points) Leave(point);
}

void CPrStrip::AddSegment(CPrLine* segment)
{
    if (segment == nullptr) return;
    if (segment->GetStartPoint() == nullptr) {
        segment->SetStartPoint(GetLastJoint());
    } else if (m_joints.IsEmpty()) {
        m_joints.AddTail(segment->GetStartPoint());
    }
    if (segment->GetEndPoint() == nullptr) {
        segment->SetEndPoint(GetFirstJoint());
    } else {
        m_joints.AddTail(segment->GetEndPoint());
    }
    AddTail(segment);
}

// A replaced joint would be released while the segments still ended there: they are moved on
// to the new joint. A replacement of the other kind would be read as the kind its list holds,
// and an element replaced by itself would be let go while still listed: both are refused.
bool CPrStrip::ReplaceElement(CPrElem* old, CPrElem* replacement)
{
    if (old == nullptr || replacement == nullptr || replacement == old) return false;
    const bool segment = dynamic_cast<CPrLine*>(old) != nullptr;
    auto* joint = dynamic_cast<CPrPoint*>(replacement);
    if (segment ? dynamic_cast<CPrLine*>(replacement) == nullptr : joint == nullptr) return false;
    CObList& list = segment ? static_cast<CObList&>(*this) : m_joints;
    const POSITION pos = list.Find(old);
    if (pos == nullptr) return false;
    list.SetAt(pos, replacement);
    if (!segment) {
        for (CPrLine* s : Segments()) {
            if (s->GetStartPoint() == old) s->SetStartPoint(joint);
            if (s->GetEndPoint() == old) s->SetEndPoint(joint);
        }
    }
    Leave(old);
    return true;
}

// Every segment's start point; a segment without an end point ends where the next one starts;
// the last end point closes the list when it is not listed yet.
void CPrStrip::RebuildJointList()
{
    m_joints.RemoveAll();
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CPrLine* segment = SegmentAt(pos);
        GetNext(pos);
        if (segment->GetStartPoint() != nullptr) m_joints.AddTail(segment->GetStartPoint());
        if (segment->GetEndPoint() == nullptr && pos != nullptr) segment->SetEndPoint(SegmentAt(pos)->GetStartPoint());
    }
    CPrPoint* last = static_cast<CPrLine*>(GetTail())->GetEndPoint();
    if (last != nullptr && m_joints.Find(last) == nullptr) m_joints.AddTail(last);
}

// Rebuilding must not lose a listed joint that the chain does not reach: the strip holds its
// reference, so it goes on holding it at the end of the list.
void CPrStrip::CompleteJointList()
{
    std::vector<CObject*> listed;
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) listed.push_back(m_joints.GetNext(pos));
    RebuildJointList();
    std::unordered_set<const CObject*> rebuilt = MembersOf(m_joints);
    for (CObject* joint : listed) {
        if (rebuilt.insert(joint).second) m_joints.AddTail(joint);
    }
}

// ---- queries ----

bool CPrStrip::IsClosed() const
{
    if (IsEmpty()) return false;
    const CPrLine* first = static_cast<const CPrLine*>(GetHead());
    const CPrLine* last = static_cast<const CPrLine*>(GetTail());
    return first != nullptr && last != nullptr && first->GetStartPoint() != nullptr &&
           first->GetStartPoint() == last->GetEndPoint();
}

bool CPrStrip::JointsFollowChain() const
{
    POSITION jointPos = m_joints.GetHeadPosition();
    const CPrLine* previous = nullptr;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CPrLine* segment = SegmentAt(pos);
        GetNext(pos);
        if (jointPos == nullptr || segment->GetStartPoint() != m_joints.GetNext(jointPos)) return false;
        if (previous != nullptr && previous->GetEndPoint() != segment->GetStartPoint()) return false;
        previous = segment;
    }
    return IsClosed() || previous->GetEndPoint() == m_joints.GetTail();
}

bool CPrStrip::IsConsistent(bool deep) const
{
    if (IsEmpty()) return true;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (!SegmentAt(pos)->IsConsistent(deep)) return false;
        GetNext(pos);
    }
    const int n = GetSegmentCount();
    const int m = GetJointCount();
    if (m != n && m != n + 1) return false;
    return JointsFollowChain();
}

bool CPrStrip::IsModified() const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (SegmentAt(pos)->UpdateModified(false)) return true;
        GetNext(pos);
    }
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) {
        if (JointAt(pos)->UpdateModified()) return true;
        m_joints.GetNext(pos);
    }
    return false;
}

void CPrStrip::GetBoundingBox(Box2D& box) const
{
    box.SetEmpty();
    if (CPrPoint* first = GetFirstJoint()) first->GetBoundingBox(box);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CPrLine* segment = SegmentAt(pos);
        GetNext(pos);
        Box2D part;
        if (segment->GetBoundingBox(part, true)) {
            box.Unite(part);
        } else if (CPrPoint* end = segment->GetEndPoint()) {
            // A flat segment declines the sampled box: its end point bounds it with its start.
            end->GetBoundingBox(part);
            box.Unite(part);
        }
    }
}

POSITION CPrStrip::FindChainStart() const
{
    POSITION chainStart = GetHeadPosition();
    for (int visited = 0; visited < GetCount(); ++visited) {
        const POSITION before = PrevCyclic(chainStart);
        const CPrPoint* joint = SegmentAt(chainStart)->GetStartPoint();
        if (joint == nullptr || SegmentAt(before)->GetEndPoint() != joint) return chainStart;
        chainStart = before;
    }
    return GetHeadPosition();
}

// ---- propagation ----


void CPrStrip::SetAxis(CAxiBase* axis, bool update)
{
    SetAxisOfSegments(axis);
    if (update) UpdateJoints(1);
    if (IsEmpty()) for (CPrPoint* p : Joints()) p->Update(false);
    for (CPrLine* s : Segments()) s->Update();
    if (!IsEmpty()) {
        if (CPrPoint* lastEnd = static_cast<CPrLine*>(GetTail())->GetEndPoint()) lastEnd->Deselect();
    }
}

void CPrStrip::SetAxisOfSegments(CAxiBase* axis)
{
    for (CPrLine* s : Segments()) s->SetAxis(axis);
    for (CPrPoint* p : Joints()) p->SetAxis(axis);
}

void CPrStrip::UpdateJoints(int level)
{
    for (CPrPoint* p : Joints()) p->UpdateLevel(level);
    for (CPrLine* s : Segments()) s->Invalidate();
}

void CPrStrip::RebuildJointCurves()
{
    for (CPrPoint* p : Joints()) p->Rebuild();
    for (CPrLine* s : Segments()) s->RebuildSurfaceElements();
}

void CPrStrip::SetModified(bool modified)
{
    for (CPrLine* s : Segments()) s->SetModified(modified);
    for (CPrPoint* p : Joints()) p->SetModified(modified);
}

void CPrStrip::ClearModified()
{
    for (CPrLine* s : Segments()) s->ClearModified();
    for (CPrPoint* p : Joints()) p->ClearModified();
}

// A point marks itself modified when its flag changes; this bulk reset must not.
void CPrStrip::SetJointFlags(char flag)
{
    for (CPrPoint* p : Joints()) p->StoreJointFlag(flag);
}

void CPrStrip::InsertKnot(int index, double z)
{
    for (CPrLine* s : Segments()) s->InsertKnot(index, z);
    for (CPrPoint* p : Joints()) p->InsertKnotInProfiles(index, z);
}

void CPrStrip::NotifyKnotInserted(int index, double z)
{
    for (CPrLine* s : Segments()) s->NotifyKnotInserted(index, z);
    for (CPrPoint* p : Joints()) p->InsertKnot(index, z);
}

bool CPrStrip::Translate(double dx, double dy)
{
    if (dx * dx + dy * dy < num::kTolerance) return false;
    for (CPrPoint* p : Joints()) p->Translate(dx, dy);
    return true;
}

bool CPrStrip::CheckGeometry(int from, int to)
{
    if (IsEmpty() && GetJointCount() == 1) return GetFirstJoint()->IsValid();
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (!SegmentAt(pos)->CheckGeometry(from, to)) return false;
        GetNext(pos);
    }
    return true;
}

// ---- loading ----

namespace {

// An element listed twice would be released twice, or stay listed after an edit let it go.
void RequireDistinct(const CObList& list)
{
    std::unordered_set<const CObject*> seen;
    seen.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (!seen.insert(list.GetNext(pos)).second) throw CArchiveException(CArchiveException::badIndex);
    }
}

}  // namespace

// Every joint must be a profile point and every segment a profile segment whose two ends are
// joints of this strip: a segment that ended elsewhere would hold a point nobody releases, or
// one released while the segment still uses it.
const CRuntimeClass* CPrStrip::JointClass() const { return RUNTIME_CLASS(CPrPoint); }

const CRuntimeClass* CPrStrip::SegmentClass() const { return RUNTIME_CLASS(CPrLine); }

void CPrStrip::CheckLoaded(const LoadedObjects&) const
{
    for (POSITION pos = m_joints.GetHeadPosition(); pos != nullptr;) {
        if (dynamic_cast<CPrPoint*>(m_joints.GetNext(pos)) == nullptr) throw CArchiveException(CArchiveException::badClass);
    }
    const std::unordered_set<const CObject*> joints = MembersOf(m_joints);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const auto* segment = dynamic_cast<const CPrLine*>(GetNext(pos));
        if (segment == nullptr) throw CArchiveException(CArchiveException::badClass);
        for (const CPrPoint* end : {segment->GetStartPoint(), segment->GetEndPoint()}) {
            if (end == nullptr || !joints.contains(end)) throw CArchiveException(CArchiveException::badIndex);
        }
    }
    RequireDistinct(m_joints);
    RequireDistinct(*this);
}
