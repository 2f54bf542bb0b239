#pragma once
// Archives over fixed bytes and a guard for the process-wide schema state.
#include <memory>
#include <vector>

#include "CArchive.h"
#include "CMemFile.h"
#include "ModelSchema.h"

// A loading archive over bytes, with the smallest buffer so that reads cross its refills often.
struct LoadingArchive {
    static constexpr int kSmallBuffer = 16;

    explicit LoadingArchive(const std::vector<BYTE>& bytes, int bufferSize = kSmallBuffer)
        : file(bytes), ar(&file, CArchive::load, bufferSize)
    {
    }
    std::vector<BYTE> ReadRest()
    {
        std::vector<BYTE> rest(static_cast<size_t>(ar.GetBytesRemaining()));
        if (!rest.empty()) ar.ReadExact(rest.data(), static_cast<UINT>(rest.size()));
        return rest;
    }

    CMemFile file;
    CArchive ar;
};

// Tests set the model and persistence schemas; each puts them back as they were.
class SchemaStateGuard {
public:
    SchemaStateGuard() : m_model(geomGetCurSchema()), m_persist(geomGetPersistSchema()) {}
    ~SchemaStateGuard()
    {
        geomSetCurSchema(m_model);
        geomSetPersistSchema(m_persist);
    }
    SchemaStateGuard(const SchemaStateGuard&) = delete;
    SchemaStateGuard& operator=(const SchemaStateGuard&) = delete;

private:
    int m_model;
    UINT m_persist;
};
