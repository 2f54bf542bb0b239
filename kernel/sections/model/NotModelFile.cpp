#include "NotModelFile.h"

#include <algorithm>
#include <optional>

#include "CFile.h"

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kLongCount = 0xFFFF;  // a DWORD count follows
constexpr UINT kMaxClassName = 64;   // a stored class name is shorter
// The count, the first tag, the schema, the name's length and the longest name.
constexpr UINT kLongestStart = 4 + 4 + 2 + 2 + 2 + kMaxClassName;

// Little-endian values off the front of the bytes read; nothing once they run out.
class StartReader {
public:
    StartReader(const BYTE* bytes, UINT size) : m_bytes(bytes), m_size(size) {}

    std::optional<DWORD> Take(UINT width)
    {
        if (m_size - m_at < width)
            return std::nullopt;
        DWORD value = 0;
        for (UINT i = 0; i < width; ++i)
            value |= static_cast<DWORD>(m_bytes[m_at + i]) << (8 * i);
        m_at += width;
        return value;
    }
    std::optional<DWORD> Word() { return Take(2); }
    const char* Rest(UINT& length) const
    {
        length = m_size - m_at;
        return reinterpret_cast<const char*>(m_bytes + m_at);
    }

private:
    const BYTE* m_bytes;
    UINT m_size;
    UINT m_at = 0;
};

// A class name as the program writes one: printable characters, no space among them.
bool IsNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte < 0x7F;
}

// A first section's class: a new class's description, whatever its name says. A description cut
// short by the file's end is given the benefit of the doubt, as long as what there is of its
// name could be one.
bool BeginsWithClassDescription(StartReader& reader)
{
    const auto tag = reader.Word();
    if (!tag)
        return true;
    if (*tag != kNewClassTag)
        return false;
    const auto schema = reader.Word();
    const auto nameLength = reader.Word();
    if (!schema || !nameLength)
        return true;
    if (*nameLength == 0 || *nameLength >= kMaxClassName)
        return false;
    UINT available = 0;
    const char* stored = reader.Rest(available);
    const char* end = stored + std::min<UINT>(available, *nameLength);
    return std::all_of(stored, end, IsNameCharacter);
}

}  // namespace

CNotModelFileException::CNotModelFileException() : CArchiveException(genericException) {}

BOOL CNotModelFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    return CopyMessage(kReason, buffer, maxLength);
}

bool BeginsLikeModelRecord(CFile& file)
{
    BYTE bytes[kLongestStart] = {};
    UINT size = 0;
    try {
        file.SeekToBegin();
        size = file.Read(bytes, kLongestStart);
    } catch (const CException&) {
        return true;  // nothing learnt: the load's own failure stands
    }
    StartReader reader(bytes, size);
    auto count = reader.Word();
    if (!count)
        return false;  // not even the first word: nothing of a record
    if (*count == kLongCount) {
        count = reader.Take(4);
        if (!count)
            return true;
    }
    if (*count == 0) {
        const auto current = reader.Word();
        return !current || *current == kNullTag;
    }
    return BeginsWithClassDescription(reader);
}

void ReadModelRecord(CFile* file, const std::function<void()>& read)
{
    try {
        read();
    } catch (const CArchiveException&) {
        if (file != nullptr && !BeginsLikeModelRecord(*file))
            throw CNotModelFileException();
        throw;
    }
}
