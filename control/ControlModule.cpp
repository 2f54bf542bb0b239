#include "ControlModule.h"

#include "BuildIdentity.h"
#include "COleObjectFactory.h"
#include "ControlExports.h"
#include "CtlAboutDlg.h"
#include "DispatchTypeInfo.h"
#include "GeomRegistration.h"
#include "OleRegistration.h"
#include "TypeLibrary.h"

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

HRESULT DllGetTypeLib(ITypeLib** library)
{
    if (library == nullptr) return E_POINTER;
    *library = nullptr;
    return ComGuard([&]() -> HRESULT {
        if (!theApp.EnsureStarted()) return E_UNEXPECTED;
        ITypeInfo* dispatch = nullptr;
        if (const HRESULT hr = DescribeControlDispatch(&dispatch); FAILED(hr)) return hr;
        std::vector<ITypeInfo*> infos{dispatch};
        infos.push_back(DispatchTypeInfo::Create(DIID_BrenvixEvents, kEventsName, DispatchMap{}));
        const TypeLibRegistration reg = ThisTypeLib();
        *library = TypeLibrary::Create({reg.libid, reg.name, reg.verMajor, reg.verMinor}, std::move(infos));
        return S_OK;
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
