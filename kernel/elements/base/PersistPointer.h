#pragma once
// The stored form of a reference between mesh objects: a 32-bit identifier in the file,
// resolved to the loaded object through the class registry once the objects are read.
#include "CArchive.h"
#include "CObject.h"

class PersistPointer : public CObject {
    DECLARE_SERIAL(PersistPointer)
public:
    PersistPointer() = default;
    ~PersistPointer() override = default;

    // Record: the identifier as a DWORD. Loading forgets any resolved object.
    void Serialize(CArchive& ar) override;

    // Writing: the identifier of object in the file being written (0 for null).
    void SetObject(const CObject* object);
    // The loaded object of the stored identifier, null when the file named none or an unknown
    // one; afterwards the pointer counts as resolved.
    CObject* Resolve();

    DWORD GetValue() const { return m_value; }
    void SetValue(DWORD value);
    bool IsResolved() const { return m_resolved != 0; }
    CObject* GetObject() const { return m_object; }

private:
    DWORD m_value = 0;
    BYTE m_resolved = 0;
    CObject* m_object = nullptr;  // not owned
};
