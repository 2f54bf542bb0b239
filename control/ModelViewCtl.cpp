#include "ModelViewCtl.h"

#include "BuildIdentity.h"
#include "C3DSection.h"
#include "ControlIds.h"
#include "CWaitCursor.h"
#include "FileIdentity.h"
#include "KernelMessageBox.h"
#include "MessageSink.h"
#include "ModelPathRefused.h"

IMPLEMENT_DYNAMIC(CModelViewCtl, COleControl)

namespace {

// The model's render modes for the RenderSolid property.
constexpr int kRenderModeSurface = 1;
constexpr int kRenderModeWireFrame = 4;
// Appends a section to the model.
constexpr int kAppendSection = -1;
// Follows the file routine's " Could not read model" the user saw for the same file.
constexpr char kUnreadFileKept[] = " Could not save model \n%s\nThe file could not be read, so it is kept as it is.";

// Told as the file routine tells its failures, naming the file.
void TellUnreadFileKept(const CString& path)
{
    CString text;
    text.Format(kUnreadFileKept, static_cast<LPCSTR>(path));
    KernelMessageBox(text);
}

}  // namespace

CModelViewCtl::CModelViewCtl() : m_strModelPath(kInitialModelPath)
{
    // Every interface the control hands out is one of its faces: each answers every other and
    // the control's IUnknown, and counts on the control, so a host holding one keeps it alive.
    AddInterfaceEntry(IID_IModel, &m_modelEntry);
    AddInterfaceEntry(IID_IHostWindow, &m_hostWindowEntry);
    AddInterfaceEntry(IID_IView, &m_viewEntry);
    AddInterfaceEntry(IID_ILook, m_engine.GetLook());
    AddInterfaceEntry(IID_ILookObject, m_engine.GetLookObject());
    AddInterfaceEntry(IID_IDrawClients, m_engine.GetDrawClients());
    m_engine.SetOwner(static_cast<IDispatch*>(this), this);
    m_model.SetOwner(static_cast<IDispatch*>(this));
    // The view shows the defaults of the properties from the start, as after InitNew, also to a
    // host that never calls it.
    SetViewProperties();
}

// The engine must leave a host window it hooked before the control that holds it goes.
CModelViewCtl::~CModelViewCtl()
{
    m_engine.SetOwner(nullptr, nullptr);
    m_model.SetOwner(nullptr);
    m_engine.ReleaseGL();
}

// ---- properties -------------------------------------------------------------------------------

void CModelViewCtl::Refresh()
{
    InvalidateControl();
    SetModifiedFlag();
}

// The model read here is the one the first view shows: neither reads the file again.
void CModelViewCtl::OnModelPathChanged()
{
    m_bModelPrepared = FALSE;
    // An empty path names no file to read: the control shows the default section, as one created
    // without a path does, rather than a failed read.
    if (m_strModelPath.IsEmpty()) m_model.DeleteContents();
    if (!LoadOrBuildModel()) return;
    ApplyAxesFlags();
    m_bModelPrepared = TRUE;
    m_bPathUnread = FALSE;
    m_engine.OnNewModel(0, 0);
    Refresh();
}

// A failed read keeps the old model, so the old path is the one that names it: a later Save
// must not write the old model under the new name. The refusal carries what the user was told.
void CModelViewCtl::PutModelPath(const CString& path)
{
    const CString previousPath = m_strModelPath;
    const BOOL previousPrepared = m_bModelPrepared;
    const auto keepPrevious = [&] {
        m_strModelPath = previousPath;
        m_bModelPrepared = previousPrepared;
    };
    const KernelMessageRecorder told;
    m_strModelPath = path;
    m_bModelPrepared = FALSE;
    try {
        OnModelPathChanged();
    } catch (...) {
        if (!m_bModelPrepared) keepPrevious();
        throw;
    }
    if (m_bModelPrepared) return;
    keepPrevious();
    throw CModelPathRefused(told.LastMessage(), path);
}

void CModelViewCtl::OnShowGlobalAxesChanged()
{
    m_model.ShowGlobalAxes(m_bShowGlobalAxes != 0);
    Refresh();
}

void CModelViewCtl::OnShowLocalAxesChanged()
{
    m_model.SetLocalAxes(m_bShowLocalAxes != 0, false);
    Refresh();
}

void CModelViewCtl::OnZNBackColorChanged()
{
    if (m_engine.GetBackgroundColor().Set(CGLColor(static_cast<COLORREF>(m_lZNBackColor)))) Refresh();
}

void CModelViewCtl::OnRenderSolidChanged()
{
    ApplyRenderMode();
    Refresh();
}

void CModelViewCtl::OnBackColorChanged(OLE_COLOR color)
{
    if (m_engine.GetBackgroundColor().Set(CGLColor(TranslateColor(color)))) Refresh();
}

void CModelViewCtl::ApplyRenderMode()
{
    m_model.SetRenderMode(m_bRenderSolid > 0 ? kRenderModeSurface : kRenderModeWireFrame);
}

void CModelViewCtl::ApplyAxesFlags()
{
    m_model.ShowGlobalAxes(m_bShowGlobalAxes != 0);
    m_model.SetLocalAxes(m_bShowLocalAxes != 0, false);
}

void CModelViewCtl::SetViewProperties()
{
    m_engine.GetBackgroundColor().Set(CGLColor(static_cast<COLORREF>(m_lZNBackColor)));
    ApplyRenderMode();
}

void CModelViewCtl::ApplyViewProperties()
{
    SetViewProperties();
    Refresh();
}

CModelViewCtl::PersistedProperties CModelViewCtl::GetPersistedProperties() const
{
    return {m_strModelPath, m_bShowGlobalAxes, m_bShowLocalAxes, m_lZNBackColor, m_bRenderSolid};
}

void CModelViewCtl::SetPersistedProperties(const PersistedProperties& values)
{
    m_strModelPath = values.modelPath;
    m_bShowGlobalAxes = values.showGlobalAxes;
    m_bShowLocalAxes = values.showLocalAxes;
    m_lZNBackColor = values.backColor;
    m_bRenderSolid = values.renderSolid;
}

// The file is compared as SaveAs compares it, so that another spelling of the held file's path, or
// a link to it, keeps the host's edits as the path itself does.
bool CModelViewCtl::NamesHeldFile(const CString& heldPath) const
{
    return m_strModelPath == heldPath || IsSameFile(m_strModelPath, heldPath);
}

// Once a model is read, ModelPath must keep naming it: a loaded path left unread would have Save
// write this model over the other file. The same file, however its path is spelled, reads
// nothing, so that the host's edits stay, unless the first view could not read it: nothing of that
// file is held yet. A refusal puts back the whole bag's worth: the container is told the load
// failed, and the properties it then saves describe the model still shown.
void CModelViewCtl::OnPropertiesLoaded(const PersistedProperties& before)
{
    if (m_bModelPrepared && (!NamesHeldFile(before.modelPath) || m_bPathUnread)) ReadLoadedModelPath(before);
    // The model's own flags are what Save writes: they must agree with the properties the
    // container reads back, also when the model held was not read again.
    ApplyAxesFlags();
    ApplyViewProperties();
}

// Answering failure with the new model held would leave the container's properties naming it
// while it shows the old colour; the read is what the load could not undo.
void CModelViewCtl::ReadLoadedModelPath(const PersistedProperties& before)
{
    const CString loaded = m_strModelPath;
    m_strModelPath = before.modelPath;
    try {
        PutModelPath(loaded);
    } catch (...) {
        const bool read = m_strModelPath == loaded && !m_bPathUnread;
        if (!read) {
            SetPersistedProperties(before);
            throw;
        }
        win::ReportCurrentException(m_hWnd, 0);
    }
}

// ---- the model --------------------------------------------------------------------------------

C3DSection* CModelViewCtl::CreateDefaultSection() { return new C3DSection; }

// A load meshes the model it reads, for seconds on a fine resolution.
bool CModelViewCtl::ModelIO(bool save)
{
    const CWaitCursor wait;
    const CString path = m_strModelPath;
    if (!(save ? m_model.SerializeFile(path, true) : m_model.ReplaceFromFile(path))) return false;
    if (!save) {
        m_model.SetLocalAxes(m_bShowLocalAxes != 0, false);
        m_model.ShowGlobalAxes(m_bShowGlobalAxes != 0);
    }
    return true;
}

bool CModelViewCtl::LoadOrBuildModel()
{
    if (!m_strModelPath.IsEmpty()) return ModelIO(false);
    if (m_model.GetSectionCount() > 0) return true;
    m_model.AddSection(CreateDefaultSection(), kAppendSection);
    m_model.BuildDefault();
    return true;
}

// A failed read is told to the user here, once, as the first view would tell it: the view reads
// nothing again.
CModel& CModelViewCtl::HostModel()
{
    if (!m_bModelPrepared) PrepareModel();
    return m_model;
}

IUnknown* CModelViewCtl::GetModel()
{
    HostModel();
    IModel* model = nullptr;
    m_modelEntry.QueryInterface(IID_IModel, reinterpret_cast<void**>(&model));
    return model;
}

IUnknown* CModelViewCtl::GetView()
{
    IView* view = nullptr;
    m_viewEntry.QueryInterface(IID_IView, reinterpret_cast<void**>(&view));
    return view;
}

BOOL CModelViewCtl::Save()
{
    HostModel();
    if (m_bPathUnread) {
        TellUnreadFileKept(m_strModelPath);
        return FALSE;
    }
    return ModelIO(true) ? TRUE : FALSE;
}

// The unread file is compared as a file: another spelling of its path or a link to it would
// otherwise write the empty model over it.
BOOL CModelViewCtl::SaveAs(LPCSTR filePath)
{
    HostModel();
    if (m_bPathUnread && IsSameFile(m_strModelPath, filePath)) {
        TellUnreadFileKept(filePath);
        return FALSE;
    }
    const CString previous = m_strModelPath;
    m_strModelPath = filePath;
    if (!ModelIO(true)) {
        m_strModelPath = previous;
        return FALSE;
    }
    m_bPathUnread = FALSE;
    SetModifiedFlag();
    m_model.Update(false);
    return TRUE;
}

BOOL CModelViewCtl::UpdateSurface()
{
    const HRESULT hr = m_modelEntry.UpdateSurface();
    InvalidateControl(nullptr, FALSE);
    if (m_hWnd != nullptr) CWnd::UpdateWindow();
    return hr == S_OK ? TRUE : FALSE;
}

// ---- view and window --------------------------------------------------------------------------

// A file that cannot be read still leaves the model prepared, so that each later draw,
// attachment or host call does not read it and tell the user again; the model held is then not
// the file's.
void CModelViewCtl::PrepareModel()
{
    m_bPathUnread = LoadOrBuildModel() ? FALSE : TRUE;
    ApplyAxesFlags();
    m_bModelPrepared = TRUE;
}

void CModelViewCtl::CreateView(CDC* dc)
{
    if (!m_bModelPrepared) PrepareModel();
    m_engine.InitGL(dc, CGLViewEngine::kRenderType3D, this, &m_model);
    m_bViewCreated = TRUE;
}

// A failed load or mesh must not skip the end of the paint that called here.
void CModelViewCtl::OnDraw(CDC* dc, const RECT&, const RECT&)
{
    try {
        if (!m_bViewCreated && !CGLViewEngine::IsBusy()) CreateView(dc);
        m_engine.Paint(dc);
    } catch (...) {
        win::ReportCurrentException(m_hWnd, WM_PAINT);
    }
}

HDC CModelViewCtl::GetHostDC()
{
    CDC* dc = GetDC();
    const HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
    ReleaseDC(dc);
    return hdc;
}

// Packed as WM_SIZE packs it, for the same handler.
void CModelViewCtl::OnWindowlessResize(int cx, int cy)
{
    m_engine.OnSize(0, MAKELPARAM(cx, cy));
    COleControl::OnWindowlessResize(cx, cy);
}

BOOL CModelViewCtl::DestroyWindow()
{
    m_engine.ReleaseGL();
    m_bViewCreated = FALSE;
    if constexpr (kDestroysWindowHandleItself) {
        const HWND hwnd = m_hWnd;
        const BOOL destroyed = ::DestroyWindow(hwnd);
        if (m_hWnd == hwnd && m_hWnd != nullptr) Detach();
        return destroyed;
    } else {
        return COleControl::DestroyWindow();
    }
}

// The mouse goes to the engine first, then on to the framework. A failure of any message ends
// here, told to the message sink: a window procedure has no caller to throw to.
LRESULT CModelViewCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hWnd;
    try {
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        const UINT flags = static_cast<UINT>(wParam);
        switch (msg) {
        case WM_LBUTTONDOWN: m_engine.OnLButtonDown(flags, x, y); break;
        case WM_RBUTTONDOWN: m_engine.OnRButtonDown(flags, x, y); break;
        case WM_MOUSEMOVE: m_engine.OnMouseMove(flags, x, y); break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: m_engine.OnButtonUp(wParam, lParam); break;
        case WM_SIZE: m_engine.OnSize(wParam, lParam); break;
        default: break;
        }
        return COleControl::WindowProc(msg, wParam, lParam);
    } catch (...) {
        win::ReportCurrentException(hwnd, msg);
        return 0;
    }
}

void CModelViewCtl::OnFinalRelease()
{
    m_bViewCreated = FALSE;
    m_bModelPrepared = FALSE;
    m_bPathUnread = FALSE;
    COleControl::OnFinalRelease();
}
