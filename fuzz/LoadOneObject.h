#pragma once
// One record of a file that nobody vouches for, loaded through the archive as its owner would
// load it: the first byte of the input says what the record is, the rest is the record. A record
// the kernel refuses leaves nothing behind; one it accepts is held, stored back and freed here.
//
// The fuzz targets and the replay of their findings share this loader, so that a finding
// replays exactly as it was found.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CObject;

enum class RecordKind : std::uint8_t {
    object,        // one tagged object, of whatever class its tag names
    lineStrip,     // a 2D outline strip, read in place as the object that holds it reads it
    profileStrip,  // a profile strip, read in place
    sectionAxis,   // a section's axial base with its morphism, read in place
    kindCount
};

// The record as an input: the kind byte, then what storing root writes (the object with its tag,
// or the in-place record of the other kinds).
std::vector<std::uint8_t> StoreRecord(RecordKind kind, CObject& root);

// What one accepted load created: the record's root and everything its owner has to free.
class LoadedRecord {
public:
    LoadedRecord(RecordKind kind, std::unique_ptr<CObject> root);
    ~LoadedRecord();  // deletes every object the load created, each once
    LoadedRecord(const LoadedRecord&) = delete;
    LoadedRecord& operator=(const LoadedRecord&) = delete;

    std::vector<std::uint8_t> Store() const { return StoreRecord(m_kind, *m_root); }

private:
    RecordKind m_kind;
    CObject* m_root;
    std::vector<CObject*> m_owned;  // the root first
};

// Null when the kernel refuses the record (any CException) or the record is the null object.
// Anything else that escapes (another exception, a fault) is the kernel's failure.
std::unique_ptr<LoadedRecord> LoadOneObject(const std::uint8_t* data, std::size_t size);
inline std::unique_ptr<LoadedRecord> LoadOneObject(const std::vector<std::uint8_t>& input)
{
    return LoadOneObject(input.data(), input.size());
}

// A record that loads must store as it loaded: stored, loaded again and stored once more, it
// gives the same bytes both times. The first store may differ from the input (defaults filled
// in, fields that loading rebuilds), never from what a second trip makes of it.
struct RoundTrip {
    bool loaded = false;    // the input loaded; nothing else is set otherwise
    bool reloaded = false;  // what the first store wrote loaded again
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;  // empty unless reloaded

    bool Holds() const { return !loaded || (reloaded && first == second); }
};

RoundTrip RoundTripRecord(const std::uint8_t* data, std::size_t size);
inline RoundTrip RoundTripRecord(const std::vector<std::uint8_t>& input)
{
    return RoundTripRecord(input.data(), input.size());
}
