/*
 * Stores and loads a DWORD array value by value; the final swap keeps the old contents if a read
 * throws.
 */
#include "CDWordArray.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

void CDWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (DWORD value : m_data) ar << value;
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, sizeof(DWORD));
    std::vector<DWORD> read(count);
    for (DWORD& value : read) ar >> value;
    m_data.swap(read);
}
