#pragma once
// A class factory for one class of a module: CreateInstance makes the object with the creator
// it was given and queries it for the interface asked; LockServer holds the module. The
// factory is a static object of the module, so its own count never deletes it; a reference
// held by a client holds the module.
#include <functional>

#include "ComModule.h"
#include "IClassFactory.h"

class CClassFactory : public IClassFactory {
public:
    // The creator returns a new object carrying one reference, or null when it cannot.
    using Creator = std::function<IUnknown*()>;

    CClassFactory(const CLSID& clsid, Creator creator) : m_clsid(clsid), m_creator(std::move(creator)) {}
    virtual ~CClassFactory() = default;
    CClassFactory(const CClassFactory&) = delete;
    CClassFactory& operator=(const CClassFactory&) = delete;

    const CLSID& GetClassID() const { return m_clsid; }

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

protected:
    // The new object with one reference; null when it cannot be made. The default uses the
    // creator given to the constructor.
    virtual IUnknown* CreateObject();

private:
    CLSID m_clsid;
    Creator m_creator;
};
