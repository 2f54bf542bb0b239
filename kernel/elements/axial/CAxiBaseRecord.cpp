// The axial base's record: its knots as the platform's object array.
#include <utility>
#include <vector>

#include "CAxiBase.h"
#include "CArchive.h"

void CAxiBase::Serialize(CArchive& ar)
{
    // Only the knots in use are written: the empty entries of a base never laid out would be
    // null entries, which no base accepts.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(knotCount));
        for (int i = 0; i < knotCount; ++i) ar.WriteObject(m_data[static_cast<size_t>(i)]);
        return;
    }
    LoadKnots(ar);
}

void CAxiBase::SwapKnots(CAxiBase& other)
{
    m_data.swap(other.m_data);
    std::swap(knotCount, other.knotCount);
}

// The base owns and deletes its knots, so every entry must be a knot created by this read: a
// null entry, another class, or a reference to an object read earlier (which someone else
// owns, or which would be deleted twice) is refused. The old knots stay until all is read.
void CAxiBase::LoadKnots(CArchive& ar)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, CArchive::kMinObjectBytes);
    const size_t mark = ar.GetLoadMark();
    std::vector<CObject*> loaded;
    loaded.reserve(count);
    try {
        for (DWORD n = 0; n < count; ++n) {
            CObject* object = ar.ReadObject(nullptr);
            loaded.push_back(object);
            if (object == nullptr || !ar.LastReadCreatedObject()) {
                throw CArchiveException(CArchiveException::badIndex);
            }
            if (!object->IsKindOf(RUNTIME_CLASS(CAxiKnot))) {
                throw CArchiveException(CArchiveException::badClass);
            }
        }
    } catch (...) {
        ar.DeleteCreatedSince(mark, std::move(loaded));
        throw;
    }
    DeleteKnots();
    m_data = std::move(loaded);
    knotCount = static_cast<int>(count);
}

void CAxiBase::TakeApart(std::vector<CObject*>& parts)
{
    CObArray::TakeApart(parts);
    knotCount = 0;
}
