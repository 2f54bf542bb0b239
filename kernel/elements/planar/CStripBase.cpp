#include "CStripBase.h"

#include "CArchive.h"
#include "CArchiveException.h"
#include "Elem.h"

namespace {

constexpr ULONGLONG kMinElementBytes = 2;  // every element is at least its tag

bool ElementModified(const CObject* object)
{
    const auto* elem = dynamic_cast<const CElem*>(object);
    return elem != nullptr && elem->IsModified();
}

bool AnyModified(const CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (ElementModified(list.GetNext(pos))) return true;
    }
    return false;
}

// The list's own Serialize would not tell which elements the load created; a refused strip
// needs to know, because references to objects read before the strip must survive.
void ReadElements(CArchive& ar, CObList& list, std::vector<CObject*>& created, const CRuntimeClass* kind)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinElementBytes);
    for (DWORD i = 0; i < count; ++i) {
        CObject* element = ar.ReadObject(kind);
        if (ar.LastReadCreatedObject()) created.push_back(element);
        list.AddTail(element);
    }
}

void TrimTo(CObList& list, POSITION lastKept)
{
    while (list.GetTailPosition() != lastKept) list.RemoveTail();
}

}  // namespace

bool CStripBase::IsModified() const { return AnyModified(*this) || AnyModified(m_joints); }

void CStripBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_joints.Serialize(ar);
        CObList::Serialize(ar);
        return;
    }
    Load(ar);
}

void CStripBase::Load(CArchive& ar)
{
    const POSITION lastJoint = m_joints.GetTailPosition();
    const POSITION lastSegment = GetTailPosition();
    LoadedObjects loaded;
    loaded.archive = &ar;
    loaded.mark = ar.GetLoadMark();
    try {
        ReadElements(ar, m_joints, loaded.joints, JointClass());
        ReadElements(ar, *this, loaded.segments, SegmentClass());
        CheckLoaded(loaded);
        RequireMadeSince(ar, loaded.mark, lastJoint, lastSegment);
    } catch (...) {
        TrimTo(m_joints, lastJoint);
        TrimTo(*this, lastSegment);
        DiscardLoaded(loaded);
        throw;
    }
}

namespace {

// Whether every element after `last` (from the head for null) was made by the archive since mark.
bool AppendedMadeSince(const CArchive& ar, size_t mark, const CObList& list, POSITION last)
{
    POSITION pos = last;
    if (pos == nullptr) {
        pos = list.GetHeadPosition();
    } else {
        list.GetNext(pos);
    }
    while (pos != nullptr) {
        if (!ar.WasCreatedSince(mark, list.GetNext(pos))) return false;
    }
    return true;
}

}  // namespace

void CStripBase::RequireMadeSince(const CArchive& ar, size_t mark, POSITION lastJoint, POSITION lastSegment) const
{
    if (!AppendedMadeSince(ar, mark, m_joints, lastJoint) || !AppendedMadeSince(ar, mark, *this, lastSegment)) {
        throw CArchiveException(CArchiveException::badIndex);
    }
}

void CStripBase::CheckLoaded(const LoadedObjects&) const {}

bool CStripBase::MadeByLoad(const LoadedObjects& loaded, const CObject* object)
{
    return object == nullptr || loaded.archive->WasCreatedSince(loaded.mark, object);
}

// Taken apart first: a segment that claims to own a joint lets go of it, so the joint is
// deleted once; a point that only a segment's own record created goes with the segment.
void CStripBase::DiscardLoaded(LoadedObjects& loaded)
{
    std::vector<CObject*> created = std::move(loaded.joints);
    created.insert(created.end(), loaded.segments.begin(), loaded.segments.end());
    loaded.archive->DeleteCreatedSince(loaded.mark, std::move(created));
}

std::unordered_set<const CObject*> CStripBase::MembersOf(const CObList& list)
{
    std::unordered_set<const CObject*> members;
    members.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) members.insert(list.GetNext(pos));
    return members;
}

void CStripBase::RemoveAll()
{
    CObList::RemoveAll();
    m_joints.RemoveAll();
}
