// The children of a section: lookup by index and by section, and the array's record in the
// model file.
#include "CSectionArray.h"

#include "ArchiveOwnedObjects.h"
#include "CArchive.h"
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
    // Children read before a refused one stay in the array: the section being read releases
    // them when its record fails.
    ReadOwnedObjects<CSection>(ar, [this](CSection* child) { Add(child); });
}
