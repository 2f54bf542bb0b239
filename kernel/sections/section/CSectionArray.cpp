// The children of a section: lookup by index and by section, and the array's record in the
// model file.
#include "CSectionArray.h"

#include "CArchive.h"
#include "CArchiveException.h"
#include "CSection.h"

CSection* CSectionArray::GetSection(int index) const
{
    return static_cast<CSection*>(GetAt(index));
}

int CSectionArray::Find(const CSection* section) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == section) return i;
    }
    return -1;
}

bool CSectionArray::Remove(const CSection* section)
{
    const int index = Find(section);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void CSectionArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObArray::Serialize(ar);
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, sizeof(WORD));
    for (DWORD i = 0; i < count; ++i) {
        const size_t mark = ar.GetLoadMark();
        CObject* object = ar.ReadObject(nullptr);
        const bool created = object != nullptr && ar.LastReadCreatedObject();
        auto* child = dynamic_cast<CSection*>(object);
        if (child == nullptr || !created) {
            if (created) ar.DeleteCreatedSince(mark, {object});
            throw CArchiveException(child == nullptr ? CArchiveException::badClass : CArchiveException::generic);
        }
        // Children read so far stay in the array: the section being read releases them when its
        // record fails.
        Add(child);
    }
}
