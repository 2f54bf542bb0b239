/*
 * Stores only the identifier of a reference and finds the object later through the class registry.
 */
#include "PersistPointer.h"

#include "ClassRegistry.h"

IMPLEMENT_SERIAL(PersistPointer, CObject, VERSIONABLE_SCHEMA | 19)

void PersistPointer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value;
        return;
    }
    DWORD value = 0;
    ar >> value;
    SetValue(value);
}

// Loading and SetObject both come through here, so an object found for an old identifier cannot
// outlive it.
void PersistPointer::SetValue(DWORD value)
{
    m_value = value;
    m_resolved = 0;
    m_object = nullptr;
}

void PersistPointer::SetObject(const CObject* object)
{
    SetValue(theClassRegistry.IdentifierOf(object));
}

CObject* PersistPointer::Resolve()
{
    m_object = theClassRegistry.LookupPointer(m_value);
    // Set even when the lookup gave null: it records that the lookup was made, not that it
    // succeeded.
    m_resolved = 1;
    return m_object;
}
