/*
 * Takes a load mark before reading through the archive, so that whatever an unexpectedly created
 * object brought with it can be deleted too.
 */
#include "ArchiveReference.h"

#include "CArchive.h"
#include "CArchiveException.h"

CObject* ReadEarlierObject(CArchive& ar, const CRuntimeClass* kind)
{
    const size_t mark = ar.GetLoadMark();
    CObject* object = ar.ReadObject(kind);
    if (object != nullptr && ar.LastReadCreatedObject()) {
        ar.DeleteCreatedSince(mark, {object});
        throw CArchiveException(CArchiveException::badIndex);
    }
    return object;
}
