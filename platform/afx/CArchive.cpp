/*
 * Runs both directions of the object stream through one byte buffer: a storing archive fills it
 * and writes it out when full, a loading one refills it once it is drained. Classes and objects
 * share one sequence of numbers that starts at 1 and follows the order of the stream, so the
 * loader arrives at the storer's numbers by appending to m_loaded at the matching points. A first
 * occurrence is stored in full and a later one as its number. Reading therefore has to mirror
 * writing step by step, since one entry more or less would shift the references after it.
 */
#include "CArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxNumber = 0x7FFFFFFFu;     // bit 31 tells classes from objects
constexpr UINT kMaxClassName = 64;            // a stored name must be shorter
constexpr BYTE kByteLengthEscape = 0xFF;
constexpr WORD kWordLengthEscape = 0xFFFF;
constexpr WORD kWideMarker = 0xFFFE;
constexpr WORD kCountEscape = 0xFFFF;
// A floor for the requested size: with an empty buffer the loop in Write would flush and copy
// nothing for ever, and Read would take each refill for the end of the stream.
constexpr int kMinBuffer = 16;
constexpr UINT kNoSchema = 0xFFFFFFFFu;

[[noreturn]] void Fail(int cause) { throw CArchiveException(cause); }

}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_nMode(mode), m_pFile(file), m_buffer(static_cast<size_t>(std::max(bufferSize, kMinBuffer)))
{
    if (file == nullptr) Fail(CArchiveException::genericException);
    // Fills index 0, which stands for null, so that the first class read lands at index 1, just as
    // m_nMapCount starts at 1 when storing.
    m_loaded.push_back({nullptr, nullptr, 0});
}

CArchive::~CArchive()
{
    // After Close or Abort m_pFile is null, so an aborted archive drops its buffered bytes here
    // instead of writing them.
    if (m_pFile == nullptr || IsLoading() || (m_nMode & bNoFlushOnDelete)) return;
    try {
        Flush();
    } catch (...) {
        // A destructor cannot report; Close() is the way to learn of a failed write.
    }
}

// A Serialize has to ask before it reads a nested object: ReadNewObject overwrites the value for
// the nested one and leaves kNoSchema behind.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = kNoSchema;
    return schema;
}

void CArchive::RequireLoading() const
{
    if (m_pFile == nullptr) Fail(CArchiveException::genericException);
    if (IsStoring()) Fail(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const
{
    if (m_pFile == nullptr) Fail(CArchiveException::genericException);
    if (IsLoading()) Fail(CArchiveException::readOnly);
}

// ---- raw bytes and buffering ----

void CArchive::FillBuffer()
{
    m_cur = 0;
    // Read calls this only when the buffer is drained, so no unread byte is overwritten. An m_max
    // of 0 afterwards means the end of the file.
    m_max = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* buffer, UINT count)
{
    RequireLoading();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_cur == m_max) {
            FillBuffer();
            if (m_max == 0) break;
        }
        // With 96 bytes left in a buffer of 4096, a request for 5000 is served as 96, 4096 and 808
        // bytes.
        size_t n = std::min<size_t>(count - done, m_max - m_cur);
        std::memcpy(out + done, m_buffer.data() + m_cur, n);
        m_cur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buffer, UINT count)
{
    if (Read(buffer, count) != count) Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // Flushes only when another byte has to go in, so a buffer that is exactly full waits for
        // the next Write or Flush.
        if (m_cur == m_buffer.size()) Flush();
        size_t n = std::min<size_t>(count, m_buffer.size() - m_cur);
        std::memcpy(m_buffer.data() + m_cur, in, n);
        m_cur += n;
        in += n;
        count -= static_cast<UINT>(n);
    }
}

void CArchive::Flush()
{
    if (m_pFile == nullptr) return;
    if (IsStoring()) {
        size_t pending = m_cur;
        // Emptied before the write, so that after a failure the flush in the destructor does not
        // send the same bytes again.
        m_cur = 0;
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(pending));
        return;
    }
    // The file stands at the end of what was buffered. With 4096 bytes buffered and 100 consumed
    // it moves back by 3996.
    if (m_cur != m_max) m_pFile->Seek(-static_cast<LONGLONG>(m_max - m_cur), CFile::current);
    m_cur = m_max = 0;
}

void CArchive::Close()
{
    // If this throws while storing, m_pFile stays set but the buffer already counts as empty. The
    // CFile itself is left open for its owner.
    Flush();
    m_pFile = nullptr;
}

// Unwritten bytes are dropped, and later reads and writes throw genericException because m_pFile
// is null.
void CArchive::Abort() { m_pFile = nullptr; }

ULONGLONG CArchive::GetBytesRemaining() const
{
    if (m_pFile == nullptr || IsStoring()) return 0;
    ULONGLONG length = m_pFile->GetLength();
    ULONGLONG position = m_pFile->GetPosition();
    // The file position is already past the buffered bytes, so the two parts do not overlap: a
    // file of 10000 with 4096 buffered and 100 consumed gives 3996 + 5904 = 9900. The comparison
    // keeps the unsigned difference from wrapping.
    return (m_max - m_cur) + (length > position ? length - position : 0);
}

void CArchive::CheckCount(ULONGLONG count, ULONGLONG bytesEach) const
{
    ULONGLONG remaining = GetBytesRemaining();
    // Divides because count * bytesEach could overflow. With 10 bytes left and 4 per element, 10 /
    // 4 = 2, so a count of 3 is refused.
    if (bytesEach != 0 && count > remaining / bytesEach) Fail(CArchiveException::endOfFile);
}

// ---- counts and strings ----

void CArchive::WriteCount(DWORD count)
{
    // 65534 still takes two bytes; 65535 equals the escape and so takes six, the escape and then a
    // DWORD.
    if (count < kCountEscape) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << kCountEscape << count;
}

DWORD CArchive::ReadCount()
{
    WORD shortCount = 0;
    *this >> shortCount;
    if (shortCount != kCountEscape) return shortCount;
    DWORD count = 0;
    *this >> count;
    return count;
}

void CArchive::WriteString(LPCSTR text)
{
    if (text != nullptr) Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CArchive::ReadString(CString& text)
{
    text.Empty();
    char ch = 0;
    UINT got = 0;
    while (Read(&ch, 1) == 1) {
        ++got;
        if (ch == '\n') break;
        // Drops a '\r' anywhere in the line, not just in front of the '\n'.
        if (ch != '\r') text += ch;
    }
    // The '\n' counts as well, so an empty line gives TRUE with empty text; FALSE means that the
    // stream had already ended.
    return got > 0;
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
    DWORD length = static_cast<DWORD>(text.GetLength());
    // The length takes one byte up to 254, three bytes from 255 to 65533, and seven from 65534 on.
    // The last limit is kWideMarker and not the word escape, because a word of 0xFFFE would be
    // read as the marker.
    if (length < kByteLengthEscape) {
        ar << static_cast<BYTE>(length);
    } else if (length < kWideMarker) {
        ar << kByteLengthEscape << static_cast<WORD>(length);
    } else {
        ar << kByteLengthEscape << kWordLengthEscape << length;
    }
    ar.Write(text.GetString(), length);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    BYTE shortLength = 0;
    ar >> shortLength;
    DWORD length = shortLength;
    if (shortLength == kByteLengthEscape) {
        WORD wordLength = 0;
        ar >> wordLength;
        if (wordLength == kWideMarker) throw CArchiveException(CArchiveException::genericException);
        length = wordLength;
        if (wordLength == kWordLengthEscape) ar >> length;
    }
    ar.CheckCount(length, 1);
    // Read into a local string, so that text keeps its old value when the stream fails.
    CString read;
    ar.ReadExact(read.GetBufferSetLength(static_cast<int>(length)), length);
    text = read;
    return ar;
}

// ---- objects and classes: storing ----

DWORD CArchive::NextNumber()
{
    if (m_nMapCount > kMaxNumber) Fail(CArchiveException::badIndex);
    return m_nMapCount++;
}

// A number below 0x7FFF fits the 16-bit tag (with flag 0x8000 for a class); from 0x7FFF on
// the tag is 0x7FFF followed by the number in a DWORD (with flag bit 31 for a class).
void CArchive::WriteNumberTag(DWORD number, DWORD flag)
{
    // Object 5 becomes 0x0005 and class 5 becomes 0x8005. The limit also keeps class 0x7FFF out of
    // the short form, where it would turn into 0xFFFF, the tag of a new class.
    if (number < kBigObjectTag) {
        *this << static_cast<WORD>(number | (flag ? kClassTag : 0));
        return;
    }
    *this << kBigObjectTag << (number | flag);
}

void CArchive::WriteClass(const CRuntimeClass* rtc)
{
    RequireStoring();
    if (rtc == nullptr || !rtc->IsSerializable()) Fail(CArchiveException::badClass);
    if (const DWORD* known = m_storedClasses.Find(rtc)) {
        WriteNumberTag(*known, kBigClassTag);
        return;
    }
    UINT nameLength = static_cast<UINT>(std::strlen(rtc->m_lpszClassName));
    // Checked before the first byte of the record goes out. The schema is then stored without
    // VERSIONABLE_SCHEMA; on loading, ReadNewClass takes that flag from the running class.
    if (nameLength >= kMaxClassName) Fail(CArchiveException::badClass);
    *this << kNewClassTag << static_cast<WORD>(rtc->m_wSchema & ~VERSIONABLE_SCHEMA)
          << static_cast<WORD>(nameLength);
    Write(rtc->m_lpszClassName, nameLength);
    // The class takes its number before the object that brought it in: in a fresh archive the
    // first class is 1 and its object 2.
    m_storedClasses.Insert(rtc, NextNumber());
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (object == nullptr) {
        *this << kNullTag;
        return;
    }
    // Identity is the address, so a stored object has to stay alive while storing goes on; another
    // one at the same address would be written as a reference to it.
    if (const DWORD* known = m_storedObjects.Find(object)) {
        WriteNumberTag(*known, 0);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Numbered before Serialize runs, so that a reference back to this object from inside its own
    // record ends as a number and not in endless recursion.
    m_storedObjects.Insert(object, NextNumber());
    const_cast<CObject*>(object)->Serialize(*this);
}

// ---- objects and classes: loading ----

CArchive::Tag CArchive::ReadTag()
{
    WORD shortTag = 0;
    *this >> shortTag;
    if (shortTag == kNullTag) return {Tag::null, 0};
    // Has to come before the kClassTag test, since 0xFFFF has that bit set too.
    if (shortTag == kNewClassTag) return {Tag::newClass, 0};
    if (shortTag == kBigObjectTag) {
        DWORD big = 0;
        *this >> big;
        if (big & kBigClassTag) return {Tag::classRef, big & ~kBigClassTag};
        // A number of 0 can arrive here through the long form; ObjectEntry refuses it.
        return {Tag::objectRef, big};
    }
    if (shortTag & kClassTag) return {Tag::classRef, static_cast<DWORD>(shortTag & ~kClassTag)};
    return {Tag::objectRef, shortTag};
}

const CRuntimeClass* CArchive::ReadNewClass(UINT& schema)
{
    WORD storedSchema = 0, nameLength = 0;
    *this >> storedSchema >> nameLength;
    if (nameLength >= kMaxClassName) Fail(CArchiveException::badClass);
    char name[kMaxClassName] = {};
    ReadExact(name, nameLength);
    const CRuntimeClass* rtc = CRuntimeClass::FromName(name);
    // The length comparison catches a stored name with a NUL inside, which FromName would have
    // seen only up to that NUL.
    if (rtc == nullptr || std::strlen(name) != nameLength || !rtc->IsSerializable()) {
        Fail(CArchiveException::badClass);
    }
    bool versionable = (rtc->m_wSchema & VERSIONABLE_SCHEMA) != 0;
    // A versionable class accepts any stored schema and learns it through GetObjectSchema; any
    // other class needs an exact match.
    if (!versionable && storedSchema != rtc->m_wSchema) Fail(CArchiveException::badSchema);
    m_loaded.push_back({nullptr, rtc, storedSchema});
    schema = storedSchema;
    return rtc;
}

const CArchive::LoadEntry& CArchive::ClassEntry(DWORD number) const
{
    if (number == 0 || number >= m_loaded.size() || m_loaded[number].rtc == nullptr) {
        Fail(CArchiveException::badIndex);
    }
    // The reference points into m_loaded and dies when the vector grows, so callers copy what they
    // need before reading on.
    return m_loaded[number];
}

void CArchive::IndexLoadedObjects() const
{
    // m_loaded only grows, so each call resumes where the last one stopped.
    if (m_indexedEntries == m_loaded.size()) return;
    m_loadedNumbers.Reserve(m_loaded.size());
    for (; m_indexedEntries < m_loaded.size(); ++m_indexedEntries) {
        if (const CObject* object = m_loaded[m_indexedEntries].object) m_loadedNumbers.Assign(object, m_indexedEntries);
    }
}

// An entry emptied after it was indexed belongs to an abandoned object: the entry must still
// hold the object.
bool CArchive::WasCreatedSince(size_t mark, const CObject* object) const
{
    if (object == nullptr) return false;
    IndexLoadedObjects();
    const size_t* number = m_loadedNumbers.Find(object);
    // The mark is the size of m_loaded when it was taken, which is the number of the next entry;
    // hence >= and not >.
    return number != nullptr && *number >= mark && m_loaded[*number].object == object;
}

CObject* CArchive::ObjectEntry(DWORD number, const CRuntimeClass* requested) const
{
    if (number == 0 || number >= m_loaded.size() || m_loaded[number].object == nullptr) {
        Fail(CArchiveException::badIndex);
    }
    // The object may still be in the middle of its own Serialize, as a parent is when its child
    // refers back to it.
    CObject* object = m_loaded[number].object;
    if (requested != nullptr && !object->IsKindOf(requested)) Fail(CArchiveException::badClass);
    return object;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag)
{
    RequireLoading();
    Tag tag = ReadTag();
    if (objectTag) *objectTag = tag.number;
    const CRuntimeClass* rtc = nullptr;
    UINT storedSchema = kNoSchema;
    switch (tag.kind) {
    // Returns before *schema is written; *objectTag has been set to 0 by then.
    case Tag::null: return nullptr;
    case Tag::objectRef: Fail(CArchiveException::badClass);
    case Tag::newClass: rtc = ReadNewClass(storedSchema); break;
    case Tag::classRef: {
        const LoadEntry& entry = ClassEntry(tag.number);
        rtc = entry.rtc;
        storedSchema = entry.schema;
        break;
    }
    }
    if (requested != nullptr && !rtc->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    if (schema) *schema = storedSchema;
    return const_cast<CRuntimeClass*>(rtc);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* rtc, UINT schema)
{
    // Owns the object until release(); the pointer in m_loaded is only a lookup entry.
    std::unique_ptr<CObject> object(rtc->CreateObject());
    if (!object) Fail(CArchiveException::badClass);
    // The number is taken before the record is read, so that the record may refer back to
    // the object (a child's parent). When loading, an entry's index is its number.
    size_t number = m_loaded.size();
    m_loaded.push_back({object.get(), nullptr, 0});
    m_nObjectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // Reached by index because nested reads may have moved the vector's storage.
        m_loaded[number].object = nullptr;  // later references must not reach a deleted object
        m_nObjectSchema = kNoSchema;
        throw;
    }
    m_nObjectSchema = kNoSchema;
    return object.release();
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    RequireLoading();
    m_bLastReadCreated = false;
    Tag tag = ReadTag();
    if (tag.kind == Tag::null) return nullptr;
    if (tag.kind == Tag::objectRef) return ObjectEntry(tag.number, requested);
    UINT schema = kNoSchema;
    const CRuntimeClass* rtc = nullptr;
    if (tag.kind == Tag::newClass) {
        rtc = ReadNewClass(schema);
    } else {
        const LoadEntry& entry = ClassEntry(tag.number);
        rtc = entry.rtc;
        schema = entry.schema;
    }
    // Tested before anything is created, so a wrong class leaves no object to free.
    if (requested != nullptr && !rtc->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    CObject* object = ReadNewObject(rtc, schema);
    // Set after the record has been read, because nested ReadObject calls inside Serialize change
    // the flag too.
    m_bLastReadCreated = true;
    return object;
}
