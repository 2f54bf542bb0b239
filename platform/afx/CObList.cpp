#include "CObList.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

namespace {
constexpr ULONGLONG kMinObjectBytes = 2;  // every element is at least its tag
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;) ar.WriteObject(GetNext(pos));
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    std::vector<CObject*> created;
    POSITION lastBefore = GetTailPosition();
    try {
        for (DWORD i = 0; i < count; ++i) {
            CObject* element = ar.ReadObject(nullptr);
            if (ar.LastReadCreatedObject()) created.push_back(element);
            AddTail(element);
        }
    } catch (...) {
        for (CObject* object : created) delete object;
        while (GetTailPosition() != lastBefore) RemoveTail();
        throw;
    }
}
