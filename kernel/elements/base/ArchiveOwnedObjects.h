#pragma once
// Reading a list of objects its reader owns: the framework's element count, then each object as
// a tagged object. The reader deletes what it lists, so every entry must be an object of the
// list's class that this read makes. A null entry or an object of another class is refused
// (badClass), one this read made deleted first with whatever its own record made; a reference to
// an object of the list's class read before, which someone else owns or which would be deleted
// twice, is refused too (generic).
//
// The entries read before a refused one stay wherever take put them. A reader whose own record
// frees them when it fails takes them in directly; a reader whose old list must stay whole until
// the new one is read takes them into a scratch owner, which frees them when the read fails.
#include "CArchive.h"
#include "CArchiveException.h"

// Every entry is at least its tag.
constexpr ULONGLONG kMinOwnedEntryBytes = 2;

// take is called with each entry as a T*, in the order of the record. A count longer than the
// rest of the stream throws endOfFile before anything is read.
template <class T, class Take>
void ReadOwnedObjects(CArchive& ar, Take take)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinOwnedEntryBytes);
    for (DWORD n = 0; n < count; ++n) {
        const size_t mark = ar.GetLoadMark();
        CObject* object = ar.ReadObject(nullptr);
        const bool made = object != nullptr && ar.LastReadCreatedObject();
        T* entry = dynamic_cast<T*>(object);
        if (entry == nullptr || !made) {
            if (made) ar.DeleteCreatedSince(mark, {object});
            throw CArchiveException(entry == nullptr ? CArchiveException::badClass : CArchiveException::generic);
        }
        take(entry);
    }
}
