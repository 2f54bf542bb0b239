/*
 * Stores a byte array as a count and one raw block; loading swaps the contents in only after a
 * complete read.
 */
#include "CByteArray.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, sizeof(BYTE));
    std::vector<BYTE> read(count);
    ar.ReadExact(read.data(), count);
    m_data.swap(read);
}
