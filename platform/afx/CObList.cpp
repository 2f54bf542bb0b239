/*
 * Stores the list as a count followed by its objects; loading appends to the elements already
 * present.
 */
#include "CObList.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;) ar.WriteObject(GetNext(pos));
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, CArchive::kMinObjectBytes);
    const size_t mark = ar.GetLoadMark();
    // Marks where the rollback stops: elements from before the load stay in the list, and only
    // those behind this tail are removed and passed on for deletion.
    POSITION lastBefore = GetTailPosition();
    try {
        for (DWORD i = 0; i < count; ++i) AddTail(ar.ReadObject(nullptr));
    } catch (...) {
        std::vector<CObject*> read;
        while (GetTailPosition() != lastBefore) read.push_back(RemoveTail());
        ar.DeleteCreatedSince(mark, std::move(read));
        throw;
    }
}

void CObList::TakeApart(std::vector<CObject*>& parts)
{
    while (!IsEmpty()) parts.push_back(RemoveHead());
}
