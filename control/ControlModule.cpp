#include "ControlModule.h"

#include "BuildIdentity.h"
#include "COleObjectFactory.h"
#include "ControlExports.h"
#include "CtlAboutDlg.h"
#include "DispatchTypeInfo.h"
#include "GeomRegistration.h"
#include "OleRegistration.h"
#include "RegistryHive.h"
#include "TypeLibrary.h"

#include <memory>
#include <vector>

namespace {

CControlModuleApp theApp;

// Ends the module when it is unloaded, while the application object still lives (static
// objects die in the reverse order of their making).
struct ModuleShutdown {
    ~ModuleShutdown() { theApp.Shutdown(); }
} theShutdown;

TypeLibRegistration ThisTypeLib()
{
    return TypeLibRegistration{AfxGetModulePath(),
                               LIBID_BrenvixControl,
                               kModuleName,
                               static_cast<WORD>(kTypeLibVersionMajor),
                               static_cast<WORD>(kTypeLibVersionMinor),
                               {{DIID_BrenvixDispatch, kDispatchName}, {DIID_BrenvixEvents, kEventsName}}};
}

// The control's dispatch interface as a control made for the purpose describes it: the map is
// built by each control, so there is no description without one.
HRESULT DescribeControlDispatch(ITypeInfo** info)
{
    COleObjectFactory* factory = COleObjectFactory::Find(CLSID_BrenvixControl);
    if (factory == nullptr) return E_UNEXPECTED;
    IDispatch* control = nullptr;
    HRESULT hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control));
    if (FAILED(hr)) return hr;
    hr = control->GetTypeInfo(0, 0, info);
    control->Release();
    return hr;
}

struct ReleaseTypeInfo {
    void operator()(ITypeInfo* info) const { info->Release(); }
};
using TypeInfoOwner = std::unique_ptr<ITypeInfo, ReleaseTypeInfo>;

// The descriptions stay with their owners until the library has taken them: memory running out
// on the way releases what was made, and with it the module each description holds.
HRESULT MakeTypeLib(ITypeLib** library)
{
    ITypeInfo* described = nullptr;
    if (const HRESULT hr = DescribeControlDispatch(&described); FAILED(hr)) return hr;
    TypeInfoOwner dispatch(described);
    TypeInfoOwner events(DispatchTypeInfo::Create(DIID_BrenvixEvents, kEventsName, DispatchMap{}));
    const TypeLibRegistration reg = ThisTypeLib();
    *library = TypeLibrary::Create({reg.libid, reg.name, reg.verMajor, reg.verMinor}, {dispatch.get(), events.get()});
    (void)dispatch.release();
    (void)events.release();
    return S_OK;
}

}  // namespace

CControlModuleApp& GetControlModuleApp() { return theApp; }

BOOL CControlModuleApp::InitInstance()
{
    const BOOL ok = COleControlModule::InitInstance();
    if (ok) RegisterGeomClasses();
    return ok;
}

int CControlModuleApp::ExitInstance() { return COleControlModule::ExitInstance(); }

extern "C" {

HRESULT DllRegisterServer()
{
    return ComGuard([]() -> HRESULT {
        if (!theApp.EnsureStarted()) return E_UNEXPECTED;
        // The property pages list their servers under keys named after the module's path, and
        // a key's name holds no control character: refused before anything is written.
        if (!RegistryKeyPathIsPrintable(ThisTypeLib().modulePath)) return SELFREG_E_CLASS;
        if (!AfxOleRegisterTypeLib(ThisTypeLib())) return SELFREG_E_TYPELIB;
        if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
        return S_OK;
    });
}

HRESULT DllUnregisterServer()
{
    return ComGuard([]() -> HRESULT {
        if (!theApp.EnsureStarted()) return E_UNEXPECTED;
        if (!AfxOleUnregisterTypeLib(ThisTypeLib())) return SELFREG_E_TYPELIB;
        if (!COleObjectFactory::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
        return S_OK;
    });
}

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return ComGuard([&]() -> HRESULT {
        if (!theApp.EnsureStarted()) {
            if (object != nullptr) *object = nullptr;
            return E_UNEXPECTED;
        }
        return AfxDllGetClassObject(clsid, riid, object);
    });
}

HRESULT DllCanUnloadNow() { return AfxDllCanUnloadNow(); }

HRESULT DllGetTypeLib(ITypeLib** library)
{
    if (library == nullptr) return E_POINTER;
    *library = nullptr;
    return ComGuard([&]() -> HRESULT {
        if (!theApp.EnsureStarted()) return E_UNEXPECTED;
        return MakeTypeLib(library);
    });
}

int ShowAbout()
{
    try {
        theApp.EnsureStarted();
        CCtlAboutDlg dialog(IDD_ABOUTBOX_CONTROL);
        dialog.DoModal();
    } catch (...) {
        // The About box is a courtesy; a failure to show it is not the host's concern.
    }
    return 0;
}

}
