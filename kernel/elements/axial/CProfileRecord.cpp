// The profile's record. Loading reads the two arrays element by element so that a refused or
// broken record can be taken apart exactly: the profile owns the points its segments share,
// and only the objects this load created are deleted, also those its elements' records created.
#include <vector>

#include "CArchiveException.h"
#include "CProfile.h"

namespace {

template <class T>
struct LoadedObjects {
    std::vector<T*> items;
    std::vector<CObject*> created;  // also the objects of the wrong class, to be deleted
};

template <class T>
void ReadArray(CArchive& ar, LoadedObjects<T>& out)
{
    const DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
        CObject* object = ar.ReadObject(nullptr);
        const bool created = object != nullptr && ar.LastReadCreatedObject();
        if (created) out.created.push_back(object);
        T* item = dynamic_cast<T*>(object);
        if (item == nullptr) throw CArchiveException(CArchiveException::badClass);
        // A profile owns every element of its arrays: a reference to an object read earlier
        // would be owned twice.
        if (!created) throw CArchiveException(CArchiveException::generic);
        out.items.push_back(item);
    }
}

bool FormsChain(const LoadedObjects<CAxiPointBase>& points, const LoadedObjects<CAxiLine>& segments)
{
    const std::size_t n = segments.items.size();
    if (n == 0) return points.items.empty();
    if (points.items.size() != n + 1) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const CAxiLine* s = segments.items[i];
        if (s->OwnsPoints() || s->GetStart() != points.items[i] || s->GetEnd() != points.items[i + 1]) return false;
    }
    return true;
}

bool PointInBase(const CAxiPointBase* p, int count)
{
    return p == nullptr || (p->GetKnotIndex() >= 0 && p->GetKnotIndex() < count);
}

// Segment i runs from knot i to knot i + 1: both must exist.
bool SegmentInBase(const CAxiLine* s, int count)
{
    return s == nullptr || (s->GetKnotIndex() >= 0 && s->GetKnotIndex() < count - 1);
}

template <class Points, class Segments>
bool KnotsBelow(const Points& points, const Segments& segments, int count)
{
    for (const auto* p : points) {
        if (!PointInBase(p, count)) return false;
    }
    for (const auto* s : segments) {
        if (!SegmentInBase(s, count)) return false;
    }
    return true;
}

}  // namespace

bool CProfile::RefersOnlyToKnotsBelow(int count) const
{
    std::vector<const CAxiPointBase*> points;
    for (int i = 0; i < knots.GetSize(); ++i) points.push_back(GetKnotPoint(i));
    std::vector<const CAxiLine*> segments;
    for (int i = 0; i < GetSize(); ++i) segments.push_back(GetSegment(i));
    return KnotsBelow(points, segments, count);
}

void CProfile::Serialize(CArchive& ar)
{
    if (!ar.IsStoring()) {
        LoadRecord(ar);
        return;
    }
    ar << name;
    ar << static_cast<LONG>(mode);
    knots.Serialize(ar);
    CObArray::Serialize(ar);
}

void CProfile::LoadRecord(CArchive& ar)
{
    CString loadedName;
    LONG loadedMode = 0;
    const size_t mark = ar.GetLoadMark();
    LoadedObjects<CAxiPointBase> points;
    LoadedObjects<CAxiLine> segments;
    try {
        ar >> loadedName;
        ar >> loadedMode;
        ReadArray(ar, points);
        ReadArray(ar, segments);
        if (!FormsChain(points, segments)) throw CArchiveException(CArchiveException::generic);
        // The profile holds one point per knot: an index past them would reach outside the axis.
        if (!KnotsBelow(points.items, segments.items, static_cast<int>(points.items.size()))) {
            throw CArchiveException(CArchiveException::badIndex);
        }
    } catch (...) {
        std::vector<CObject*> created = std::move(points.created);
        created.insert(created.end(), segments.created.begin(), segments.created.end());
        ar.DeleteCreatedSince(mark, std::move(created));
        throw;
    }
    DeleteAll();
    name = loadedName;
    mode = loadedMode != 0 ? kAngleMode : kPlainMode;
    for (CAxiPointBase* p : points.items) knots.Add(p);
    for (CAxiLine* s : segments.items) Add(s);
    initialised = 1;
}

void CProfile::TakeApart(std::vector<CObject*>& parts)
{
    CObArray::TakeApart(parts);
    knots.TakeApart(parts);
    initialised = 0;
}
