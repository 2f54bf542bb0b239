#pragma once
// The platform's object stream over a CFile: primitive values, counts, strings and tagged
// objects, byte for byte as the stored model files have them.
//
// Failures throw CArchiveException by value (catch const CException& or
// const CArchiveException&); the file underneath may throw CFileException. The reader never
// reads past the end of the stream, checks every count against the bytes that remain before
// allocating for it, and checks every stored index. An object created by ReadObject whose own
// Serialize throws is deleted before the exception leaves ReadObject. After an exception the
// archive should only be closed or destroyed.
#include <vector>

#include "PointerNumberMap.h"

#include "CArchiveException.h"
#include "CFile.h"
#include "CObject.h"
#include "CString.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* unusedBuffer = nullptr);
    ~CArchive();  // a storing archive not yet closed is flushed; errors are swallowed
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // The stored schema of the object being read; answers 0xFFFFFFFF when the object was not
    // read as a tagged object, and resets after one call.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

    // Raw bytes. Read returns fewer than count only at the end of the stream.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buffer, UINT count);

    // Storing: writes the buffer to the file. Loading: puts the file back at the archive's
    // logical position and empties the buffer, so that a caller may read the file directly.
    void Flush();
    void Close();
    void Abort();

    // Bytes still readable: the buffered ones and the rest of the file.
    ULONGLONG GetBytesRemaining() const;
    // Throws endOfFile unless count elements of at least bytesEach bytes can still follow.
    void CheckCount(ULONGLONG count, ULONGLONG bytesEach) const;
    // The fewest bytes a stored object takes: its tag.
    static constexpr ULONGLONG kMinObjectBytes = 2;

    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Text without a length or terminator; ReadString reads one line ("\n" or "\r\n").
    void WriteString(LPCSTR text);
    BOOL ReadString(CString& text);

    void WriteObject(const CObject* object);
    // Untyped when requested is null; otherwise the object must be of that class or derived.
    CObject* ReadObject(const CRuntimeClass* requested);
    void WriteClass(const CRuntimeClass* runtimeClass);
    // Reads a class tag (new class or class reference); null for the null tag.
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    // True when the last completed ReadObject created its object (rather than returning a
    // reference or null): collections use it to delete only what a failed load created.
    bool LastReadCreatedObject() const { return m_bLastReadCreated; }
    // A mark taken before a load, and whether that load has created the object since: a refused
    // record can then delete what it created at any depth and leave earlier objects alone.
    size_t GetLoadMark() const { return m_loaded.size(); }
    bool WasCreatedSince(size_t mark, const CObject* object) const;
    // What a refused load frees: of the objects in roots and, to any depth, the parts they hand
    // over when taken apart (CObject::TakeApart), those this archive created since mark, each
    // deleted once. Objects read before the mark stay, and so does whatever they hold.
    void DeleteCreatedSince(size_t mark, std::vector<CObject*> roots) const;

    CArchive& operator<<(BYTE value) { return WriteValue(value); }
    CArchive& operator<<(char value) { return WriteValue(value); }
    CArchive& operator<<(WORD value) { return WriteValue(value); }
    CArchive& operator<<(short value) { return WriteValue(value); }
    CArchive& operator<<(DWORD value) { return WriteValue(value); }
    CArchive& operator<<(LONG value) { return WriteValue(value); }  // also int and BOOL
    CArchive& operator<<(float value) { return WriteValue(value); }
    CArchive& operator<<(double value) { return WriteValue(value); }
    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }

    CArchive& operator>>(BYTE& value) { return ReadValue(value); }
    CArchive& operator>>(char& value) { return ReadValue(value); }
    CArchive& operator>>(WORD& value) { return ReadValue(value); }
    CArchive& operator>>(short& value) { return ReadValue(value); }
    CArchive& operator>>(DWORD& value) { return ReadValue(value); }
    CArchive& operator>>(LONG& value) { return ReadValue(value); }
    CArchive& operator>>(float& value) { return ReadValue(value); }
    CArchive& operator>>(double& value) { return ReadValue(value); }
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }

    UINT m_nMode;

private:
    struct LoadEntry {
        CObject* object;              // null for a class entry or an abandoned object
        const CRuntimeClass* rtc;     // the class of a class entry; null for an object entry
        UINT schema;                  // stored schema of a class entry
    };
    struct Tag {
        enum Kind { null, newClass, classRef, objectRef } kind;
        DWORD number;
    };

    template <class T>
    CArchive& WriteValue(T value)
    {
        Write(&value, sizeof value);  // the host is little-endian, as the stream is
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        ReadExact(&value, sizeof value);
        return *this;
    }

    void FillBuffer();
    void RequireLoading() const;
    void RequireStoring() const;
    DWORD NextNumber();
    void WriteNumberTag(DWORD number, DWORD flag);
    Tag ReadTag();
    const CRuntimeClass* ReadNewClass(UINT& schema);
    const LoadEntry& ClassEntry(DWORD number) const;
    void IndexLoadedObjects() const;
    CObject* ObjectEntry(DWORD number, const CRuntimeClass* requested) const;
    CObject* ReadNewObject(const CRuntimeClass* rtc, UINT schema);

    CFile* m_pFile;
    std::vector<BYTE> m_buffer;
    size_t m_cur = 0;  // next byte to read or write in m_buffer
    size_t m_max = 0;  // end of the valid bytes when loading
    UINT m_nObjectSchema = 0xFFFFFFFF;
    bool m_bLastReadCreated = false;

    DWORD m_nMapCount = 1;  // storing: the next number to assign; 0 is null
    PointerNumberMap<CObject, DWORD> m_storedObjects;
    PointerNumberMap<CRuntimeClass, DWORD> m_storedClasses;
    std::vector<LoadEntry> m_loaded;  // loading: index = number; entry 0 is null
    // Loading: the numbers of the objects in m_loaded up to m_indexedEntries, so that
    // WasCreatedSince answers without a scan (a refused record asks once per object). Built
    // when first asked: a load that goes right never pays for it.
    mutable PointerNumberMap<CObject, size_t> m_loadedNumbers;
    mutable size_t m_indexedEntries = 0;
};

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
