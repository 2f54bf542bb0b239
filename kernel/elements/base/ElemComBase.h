#pragma once
// Reference counting of the kernel's small COM objects that are not elements themselves (the
// element wrappers, the class registry's records). The count is a plain integer: everything
// runs on the thread of the model's window.
#include "AfxTypes.h"

class ElemComBase {
public:
    ElemComBase() = default;
    virtual ~ElemComBase() = default;
    ElemComBase(const ElemComBase&) = delete;
    ElemComBase& operator=(const ElemComBase&) = delete;

    LONG AddRef() { return ++m_refCount; }
    // Deletes the object when the count reaches 0; the result is then 0.
    LONG Release();
    LONG GetRefCount() const { return m_refCount; }

protected:
    // A subclass whose first owner takes its reference through AddRef starts at 0.
    void SetRefCount(LONG count) { m_refCount = count; }

private:
    LONG m_refCount = 1;
};
