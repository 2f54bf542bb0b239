/*
 * Links each factory into one module-wide list as it is constructed and unlinks it when it is
 * destroyed. Class lookup and registration both walk that list, so a class can be created and
 * registered only while its factory object exists. A request for a class object finds the factory
 * by its CLSID and queries it for the wanted interface; CreateObject later makes the instance from
 * the runtime class.
 */
#include "COleObjectFactory.h"

#include "ComModule.h"
#include "ModulePath.h"
#include "OleRegistration.h"
#include "Registry.h"

namespace {

COleObjectFactory*& FirstFactory()
{
    // The null initialiser is a constant, so the head is valid before any constructor runs, and
    // static factories in different source files can link themselves in whatever order they are
    // constructed.
    static COleObjectFactory* first = nullptr;
    return first;
}

}  // namespace

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL, LPCSTR progId)
    : CClassFactory(clsid, nullptr), m_runtimeClass(runtimeClass), m_progId(progId != nullptr ? progId : "")
{
    // Walks the addresses of the links rather than the factories, so an empty list needs no
    // special case and the new factory lands at the end.
    COleObjectFactory** link = &FirstFactory();
    while (*link != nullptr) link = &(*link)->m_next;
    *link = this;
}

COleObjectFactory::~COleObjectFactory()
{
    for (COleObjectFactory** link = &FirstFactory(); *link != nullptr; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
}

IUnknown* COleObjectFactory::CreateObject()
{
    if (m_runtimeClass == nullptr) return nullptr;
    CObject* object = m_runtimeClass->CreateObject();
    IUnknown* unknown = dynamic_cast<IUnknown*>(object);
    // A class without IUnknown cannot be handed out, so its object is deleted here instead of
    // leaking; when nothing was created, this deletes null, which does nothing.
    if (unknown == nullptr) delete object;
    return unknown;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL registering)
{
    const std::string key = "CLSID\\" + FormatGuid(GetClassID());
    if (!registering) return AfxOleUnregisterClass(GetClassID(), m_progId.c_str());
    const std::string module = AfxGetModulePath();
    auto set = [](const std::string& path, const std::string& text) {
        // The stored size of a REG_SZ value counts the terminating null: "abc" is written as 4
        // bytes.
        return RegSetValue(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)) ==
               ERROR_SUCCESS;
    };
    bool ok = set(key + "\\InprocServer32", module);
    // The two entries point at each other, class to program identifier and back; a factory without
    // a program identifier writes neither.
    if (ok && !m_progId.empty()) ok = set(key + "\\ProgID", m_progId) && set(m_progId + "\\CLSID", FormatGuid(GetClassID()));
    return ok ? TRUE : FALSE;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL registering)
{
    BOOL ok = TRUE;
    for (COleObjectFactory* f = FirstFactory(); f != nullptr; f = f->m_next) {
        if (!f->UpdateRegistry(registering)) ok = FALSE;
    }
    return ok;
}

COleObjectFactory* COleObjectFactory::Find(REFCLSID clsid)
{
    for (COleObjectFactory* f = FirstFactory(); f != nullptr; f = f->m_next) {
        if (f->GetClassID() == clsid) return f;
    }
    return nullptr;
}

HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    COleObjectFactory* factory = COleObjectFactory::Find(clsid);
    if (factory == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(riid, object);
}

HRESULT AfxDllCanUnloadNow() { return ComModuleCanUnloadNow(); }

// The function's own address lies inside the module that contains this code, which is how the
// lookup gets the control's file and not that of the host program.
std::string AfxGetModulePath() { return ModuleFilePathOf(reinterpret_cast<const void*>(&AfxGetModulePath)); }
