/*
 * Hands out objects of one class and turns references on the factory into locks on its module.
 * AddRef and LockServer(TRUE) take the same lock, so each needs its own Release or
 * LockServer(FALSE).
 */
#include "ClassFactory.h"

#include "ComGuard.h"

HRESULT CClassFactory::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CClassFactory::AddRef()
{
    ComModuleLock();
    // No count is kept: the fixed 2 here and 1 in Release are only nominal.
    return 2;
}

ULONG CClassFactory::Release()
{
    ComModuleUnlock();
    return 1;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return ComGuard([&]() -> HRESULT {
        IUnknown* created = CreateObject();
        if (created == nullptr) return E_OUTOFMEMORY;
        const HRESULT hr = created->QueryInterface(riid, object);
        // Drops the creator's reference; after a successful query the one QueryInterface gave the
        // client remains.
        created->Release();
        return hr;
    });
}

HRESULT CClassFactory::LockServer(BOOL lock)
{
    if (lock) {
        ComModuleLock();
    } else {
        ComModuleUnlock();
    }
    return S_OK;
}

IUnknown* CClassFactory::CreateObject() { return m_creator ? m_creator() : nullptr; }
