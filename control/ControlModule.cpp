#include "ControlModule.h"

#include "BuildIdentity.h"
#include "COleObjectFactory.h"
#include "ControlExports.h"
#include "CtlAboutDlg.h"
#include "GeomRegistration.h"
#include "OleRegistration.h"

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
