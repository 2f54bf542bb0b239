/*
 * Drops a reference, returning a local count because the object may be gone.
 */
#include "ElemComBase.h"

LONG ElemComBase::Release()
{
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return count;
}
