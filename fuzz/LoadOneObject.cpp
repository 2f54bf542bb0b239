/*
 * Turns input bytes into a live record and a record back into input bytes, the first byte choosing
 * how the rest is read or written. Loading and storing both start by resetting the schemas and the
 * class registry, which are shared by the process, so neither depends on what ran before. A loaded
 * record is wrapped in a LoadedRecord, which frees it, and RoundTripRecord chains load, store,
 * load and store to get two outputs to compare.
 */
#include "LoadOneObject.h"

#include "CArchive.h"
#include "CMLineStrip.h"
#include "CMemFile.h"
#include "CPrStrip.h"
#include "CSectionAxiBase.h"
#include "ClassRegistry.h"
#include "LoaderOwnership.h"
#include "ModelContext.h"
#include "ModelSchema.h"

namespace {

constexpr int kKindCount = static_cast<int>(RecordKind::kindCount);

// The schemas and identifiers of a previous load must not leak into this one: each input is a
// file of its own.
void BeginFile()
{
    geomSetCurSchema(model_schema::kNone);
    geomSetPersistSchema(0);
    theClassRegistry.BeginFile();
}

template <class Record>
std::unique_ptr<CObject> ReadInPlace(CArchive& ar)
{
    // Held by a unique_ptr while it reads, so the record is freed if Serialize throws.
    auto record = std::make_unique<Record>();
    record->Serialize(ar);
    return record;
}

std::unique_ptr<CObject> ReadRoot(RecordKind kind, CArchive& ar)
{
    switch (kind) {
    case RecordKind::lineStrip: return ReadInPlace<CMLineStrip>(ar);
    case RecordKind::profileStrip: return ReadInPlace<CPrStrip>(ar);
    case RecordKind::sectionAxis: return ReadInPlace<CSectionAxiBase>(ar);
    // With no class asked for, the tag in the archive decides what is created; a null tag gives a
    // null root.
    default: return std::unique_ptr<CObject>(ar.ReadObject(nullptr));
    }
}

}  // namespace

LoadedRecord::LoadedRecord(RecordKind kind, std::unique_ptr<CObject> root)
    : m_kind(kind), m_root(root.get()), m_owned(ObjectsOwnedByLoader(root.get()))
{
    // Given up only after the list of objects to delete is built: if building it throws, the
    // unique_ptr still frees the root.
    root.release();
}

LoadedRecord::~LoadedRecord()
{
    for (CObject* object : m_owned) delete object;
}

std::vector<std::uint8_t> StoreRecord(RecordKind kind, CObject& root)
{
    BeginFile();
    ModelContextScope context;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (kind == RecordKind::object) {
            ar.WriteObject(&root);
        } else {
            root.Serialize(ar);
        }
        ar.Close();
    }
    // The kind is written as its own value, below kKindCount, so the remainder taken on loading
    // gives the same kind again.
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(kind)};
    const std::vector<BYTE> record = file.Detach();
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

std::unique_ptr<LoadedRecord> LoadOneObject(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return nullptr;
    // Any byte gives a valid kind: with four kinds, 6 gives 2, a profile strip.
    const auto kind = static_cast<RecordKind>(data[0] % kKindCount);
    BeginFile();
    ModelContextScope context;  // as a section brackets its loading
    CMemFile file(data + 1, static_cast<UINT>(size - 1));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> root;
    try {
        root = ReadRoot(kind, ar);
    } catch (const CException&) {
        return nullptr;
    }
    if (root == nullptr) return nullptr;
    return std::make_unique<LoadedRecord>(kind, std::move(root));
}

RoundTrip RoundTripRecord(const std::uint8_t* data, std::size_t size)
{
    RoundTrip trip;
    const auto loaded = LoadOneObject(data, size);
    if (loaded == nullptr) return trip;
    trip.loaded = true;
    trip.first = loaded->Store();
    const auto reloaded = LoadOneObject(trip.first);
    if (reloaded == nullptr) return trip;
    trip.reloaded = true;
    trip.second = reloaded->Store();
    return trip;
}
