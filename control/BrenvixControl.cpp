/*
 * Gives the control class its registration, its defaults and its persisted state. The static
 * factory ties the class identifier to the runtime class; each new control's constructor then sets
 * a default model path and fills the dispatch map. A later property load can replace that path,
 * since DoPropExchange works on the same member.
 */
#include "BrenvixControl.h"

#include "ControlIds.h"
#include "CtlAboutDlg.h"
#include "ModuleIdentity.h"
#include "OleRegistration.h"

// One more macro layer, so that BRENVIX_CONTROL_CLASS expands to the build's class name before the
// inner macro pastes it.
#define BRENVIX_RUNTIME_CLASS(name) RUNTIME_CLASS(name)
#define BRENVIX_IMPLEMENT_DYNCREATE(name, base) IMPLEMENT_DYNCREATE(name, base)
BRENVIX_IMPLEMENT_DYNCREATE(BRENVIX_CONTROL_CLASS, CModelViewCtl)

namespace {
// The version of the persisted property set, 1.0: major in the high half.
constexpr DWORD kPropertyVersion = 0x00010000;
}  // namespace

BRENVIX_CONTROL_CLASS::Factory BRENVIX_CONTROL_CLASS::factory;

BRENVIX_CONTROL_CLASS::Factory::Factory()
    : COleObjectFactory(CLSID_BrenvixControl, BRENVIX_RUNTIME_CLASS(BRENVIX_CONTROL_CLASS), FALSE, kControlProgId)
{
}

BOOL BRENVIX_CONTROL_CLASS::Factory::UpdateRegistry(BOOL registering)
{
    // Removal needs only the two identifiers, so the full record is filled in just for
    // registering.
    if (!registering) return AfxOleUnregisterClass(GetClassID(), GetProgID());
    ControlClassRegistration reg;
    reg.modulePath = AfxGetModulePath();
    reg.clsid = GetClassID();
    reg.progId = GetProgID();
    reg.typeName = kControlTypeName;
    reg.toolboxBitmapId = IDB_CONTROL_TOOLBOX;
    reg.flags = afxRegInsertable | afxRegApartmentThreading;
    reg.miscStatus = kControlMiscStatus;
    reg.libid = LIBID_BrenvixControl;
    reg.verMajor = kTypeLibVersionMajor;
    reg.verMinor = kTypeLibVersionMinor;
    return AfxOleRegisterControlClass(reg);
}

BRENVIX_CONTROL_CLASS::BRENVIX_CONTROL_CLASS()
{
    m_strModelPath = GetInstallFolder();
    m_strModelPath += kDefaultModelFile;
    BuildDispatchMap();
    // Outside a template the untaken branch is still compiled, so AboutBox and DISPID_ABOUTBOX
    // must exist in both builds.
    if constexpr (kHasAboutBoxMethod) {
        GetDispatchMap().AddMethod("AboutBox", DISPID_ABOUTBOX, VT_EMPTY, {}, [this](std::span<const VARIANT>, VARIANT&) {
            AboutBox();
            return S_OK;
        });
    }
}

BRENVIX_CONTROL_CLASS::~BRENVIX_CONTROL_CLASS() = default;

void BRENVIX_CONTROL_CLASS::DoPropExchange(CPropExchange* px)
{
    // Copied before the exchange overwrites the members, so that OnPropertiesLoaded receives the
    // values from before the load.
    const PersistedProperties before = GetPersistedProperties();
    DWORD version = kPropertyVersion;
    px->ExchangeVersion(version, kPropertyVersion);
    COleControl::DoPropExchange(px);
    PX_String(px, "ModelPath", m_strModelPath);
    PX_Bool(px, "ShowGlobalAxes", m_bShowGlobalAxes, FALSE);
    PX_Bool(px, "ShowLocalAxes", m_bShowLocalAxes, FALSE);
    PX_Long(px, "ZNBackColor", m_lZNBackColor, static_cast<LONG>(kDefaultBackColor));
    PX_Bool(px, "RenderSolid", m_bRenderSolid, TRUE);
    if (px->IsLoading()) OnPropertiesLoaded(before);
}

void BRENVIX_CONTROL_CLASS::AboutBox()
{
    CCtlAboutDlg dialog(IDD_ABOUTBOX_CONTROL);
    dialog.DoModal();
}
