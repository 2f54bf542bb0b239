#pragma once
// File held in memory: for in-memory archives and tests. Attach copies the given bytes, so
// the caller's buffer need not outlive the file; GetData/Detach hand the bytes out.
#include <vector>

#include "CFile.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    CMemFile() = default;
    CMemFile(const BYTE* data, UINT size) { Attach(data, size); }
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

    // Replaces the contents and rewinds.
    void Attach(const BYTE* data, UINT size);
    // The contents; the file is left empty and rewound.
    std::vector<BYTE> Detach();
    const std::vector<BYTE>& GetData() const { return m_data; }

    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_position; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

private:
    std::vector<BYTE> m_data;
    ULONGLONG m_position = 0;
};
