#pragma once
// A COM face that is a part of its owner: it has no count of its own, every reference it is
// given or gives back is the owner's. The face answers QueryInterface by its own rules.
#include "IUnknown.h"

template <class Interface, class Owner>
class PartFace : public Interface {
public:
    explicit PartFace(Owner& owner) : m_owner(owner) {}
    PartFace(const PartFace&) = delete;
    PartFace& operator=(const PartFace&) = delete;

    ULONG AddRef() override { return m_owner.AddRef(); }
    ULONG Release() override { return m_owner.Release(); }

protected:
    Owner& m_owner;
};
