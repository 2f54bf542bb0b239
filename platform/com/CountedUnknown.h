#pragma once
// IUnknown of an object that has one interface and a count of its own: QueryInterface answers
// the interface (kIid) and IUnknown with the object, the object is made with one reference, the
// caller's, and its last Release deletes it (as Derived, which may keep its destructor private
// and name this class a friend). A Release past zero is refused (RefCount).
#include "RefCount.h"

template <class Derived, class Interface, const IID& kIid>
class CountedUnknown : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) return E_POINTER;
        if (riid != IID_IUnknown && riid != kIid) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return m_refs.Add(); }
    ULONG Release() override
    {
        bool last = false;
        const ULONG left = m_refs.Drop(last);
        if (last) delete static_cast<Derived*>(this);
        return left;
    }

protected:
    CountedUnknown() = default;
    ~CountedUnknown() = default;

private:
    RefCount m_refs;
};
