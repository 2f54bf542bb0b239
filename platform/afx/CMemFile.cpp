/*
 * Implements the file operations on a byte vector and a position. Reads and writes start at the
 * position and advance it, and it may lie past the end.
 */
#include "CMemFile.h"

#include <algorithm>
#include <cstring>

#include "CFileException.h"

IMPLEMENT_DYNAMIC(CMemFile, CFile)

void CMemFile::Attach(const BYTE* data, UINT size)
{
    // Null data counts as size 0 and leaves the file empty.
    m_data.assign(data, data + (data ? size : 0));
    m_position = 0;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out;
    out.swap(m_data);
    m_position = 0;
    return out;
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* error)
{
    // A memory file is open from its construction and names no file.
    if (error) *error = CFileException(CFileException::generic);
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // This test also keeps the unsigned subtraction below from wrapping when the position is past
    // the end.
    if (m_position >= m_data.size()) return 0;
    UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, m_data.size() - m_position));
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    // Writing 2 bytes at position 10 of a 4-byte file grows it to 12, with bytes 4 to 9 zero.
    if (m_position + count > m_data.size()) m_data.resize(m_position + count);
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position)
                                                       : static_cast<LONGLONG>(m_data.size());
    if (from > end || base + offset < 0) throw CFileException(CFileException::badSeek);
    m_position = static_cast<ULONGLONG>(base + offset);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    m_data.resize(newLength);
    // Shortening pulls the position back to the new end; lengthening leaves it alone.
    m_position = std::min(m_position, newLength);
}
