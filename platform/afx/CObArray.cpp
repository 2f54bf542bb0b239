/*
 * Stores the array as a count followed by its objects, and on loading replaces the contents.
 */
#include "CObArray.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (CObject* element : m_data) ar.WriteObject(element);
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, CArchive::kMinObjectBytes);
    const size_t mark = ar.GetLoadMark();
    // Slots start as null, so after a failure the unread ones hold no stray pointers.
    m_data.assign(count, nullptr);
    try {
        for (CObject*& element : m_data) element = ar.ReadObject(nullptr);
    } catch (...) {
        std::vector<CObject*> read;
        // Emptied before the deletion, so the array never holds deleted objects.
        read.swap(m_data);
        ar.DeleteCreatedSince(mark, std::move(read));
        throw;
    }
}

void CObArray::TakeApart(std::vector<CObject*>& parts)
{
    parts.insert(parts.end(), m_data.begin(), m_data.end());
    m_data.clear();
}
