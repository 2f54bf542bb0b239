#pragma once
// The class factory of one creatable class of a control module. Every factory is a static
// object of its module and lists itself in the module's factory list, through which the
// module's exports find it (DllGetClassObject) and register all its classes
// (UpdateRegistryAll). The object is made through its runtime class and handed out by its
// IUnknown.
#include <string>

#include "CObject.h"
#include "ClassFactory.h"

class COleObjectFactory : public CClassFactory {
public:
    COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL multiInstance, LPCSTR progId);
    ~COleObjectFactory() override;

    LPCSTR GetProgID() const { return m_progId.c_str(); }
    const CRuntimeClass* GetRuntimeClass() const { return m_runtimeClass; }

    // Writes (TRUE) or removes (FALSE) the class's registry entries. The default registers a
    // plain in-process server under the class and program identifiers.
    virtual BOOL UpdateRegistry(BOOL registering);
    // Every factory of the module, in the order they were made; FALSE when one failed (the
    // others still run).
    static BOOL UpdateRegistryAll(BOOL registering);
    // The module's factory of a class, or null.
    static COleObjectFactory* Find(REFCLSID clsid);

protected:
    IUnknown* CreateObject() override;

private:
    const CRuntimeClass* m_runtimeClass;
    std::string m_progId;
    COleObjectFactory* m_next = nullptr;
};

// The class-factory exports of a control module.
HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT AfxDllCanUnloadNow();

// The file of the module that holds the framework (the control module itself).
std::string AfxGetModulePath();
