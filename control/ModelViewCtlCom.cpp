// The control as its host sees it: the dispatch map, and the interfaces IModel, IView and
// IHostWindow. Every entry catches what escapes it: the failure is told to the message sink and
// the host gets HR_CHANGE_REFUSED (E_OUTOFMEMORY when memory ran out), through IDispatch::Invoke
// as the scode and description of DISP_E_EXCEPTION.
#include <new>

#include "AnswerOwnInterface.h"
#include "CSection.h"
#include "ControlIds.h"
#include "CWaitCursor.h"
#include "ExceptMeshing.h"
#include "MessageSink.h"
#include "ModelViewCtl.h"
#include "TextConversion.h"

namespace {

// The control's answer to the exception being handled, the same at every entry: running out of
// memory is E_OUTOFMEMORY, anything else is told to the message sink and refused, with the text
// told. Only valid inside a catch block.
DispatchMap::Failure RefusalOfCurrentException(HWND hwnd)
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return {E_OUTOFMEMORY, {}};
    } catch (...) {
        return {HR_CHANGE_REFUSED, win::ReportCurrentException(hwnd, 0)};
    }
}

template <class Body>
HRESULT ControlGuard(HWND hwnd, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return RefusalOfCurrentException(hwnd).code;
    }
}

constexpr int kRenderTypeKeep = 0;
constexpr int kRenderTypeSurface = 1;
constexpr int kRenderTypeWireFrame = 2;

}  // namespace

// ---- activation -------------------------------------------------------------------------------

HRESULT CModelViewCtl::OnActivateInPlace(BOOL uiActivate, LPMSG msg)
{
    return ControlGuard(m_hWnd, [&] {
        const HRESULT hr = COleControl::OnActivateInPlace(uiActivate, msg);
        if (!m_bViewCreated) CreateViewOnOwnDC();
        return hr;
    });
}

void CModelViewCtl::CreateViewOnOwnDC()
{
    CDC* dc = GetDC();
    if (dc == nullptr) return;
    // The DC goes back even when the model fails to load.
    struct DCRelease {
        CModelViewCtl& ctl;
        CDC* dc;
        ~DCRelease() { ctl.ReleaseDC(dc); }
    } release{*this, dc};
    CreateView(dc);
}

// The model's own IModel would save past the control's SaveAs, leaving ModelPath on the old file
// and the control unmodified: IModel is the control's, whichever face the host asks.
template <class Face>
HRESULT CModelViewCtl::AnswerAsFace(Face* face, REFIID own, REFIID riid, void** ppv)
{
    return AnswerOwnInterface(face, static_cast<IDispatch&>(*this), own, riid, ppv);
}

// ---- IModel -----------------------------------------------------------------------------------

HRESULT CModelViewCtl::ModelEntry::QueryInterface(REFIID riid, void** ppv)
{
    return m_owner.AnswerAsFace(static_cast<IModel*>(this), IID_IModel, riid, ppv);
}

HRESULT CModelViewCtl::ModelEntry::GetSectionCount(int* pnCount)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_owner.HostModel().GetSectionCount();
        return S_OK;
    });
}

// The host learns whether the file was written; the user has been told why it was not.
HRESULT CModelViewCtl::ModelEntry::Save(char* szFilePath)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (szFilePath == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return m_owner.SaveAs(szFilePath) ? S_OK : HR_CHANGE_REFUSED;
    });
}

HRESULT CModelViewCtl::ModelEntry::GetSection(int index, ISection** ppISection)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        CModel& model = m_owner.HostModel();
        if (index < 0 || index >= model.GetSectionCount()) return DISP_E_BADINDEX;
        if (ppISection == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return model.GetSection(index)->QueryInterface(kModelSectionIid, reinterpret_cast<void**>(ppISection));
    });
}

// A failure keeps the sections' meshing exceptions for the host to read; a success clears
// what an earlier failure left.
HRESULT CModelViewCtl::ModelEntry::UpdateSurface()
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        CModel& model = m_owner.HostModel();
        const CWaitCursor wait;
        if (!model.UpdateSurface()) return HR_CHANGE_REFUSED;
        CException* error = model.GetSectionError();
        if (error != nullptr && error->IsKindOf(RUNTIME_CLASS(ExceptMeshing))) model.ClearSectionErrors();
        return S_OK;
    });
}

// ---- IView ------------------------------------------------------------------------------------

HRESULT CModelViewCtl::ViewEntry::QueryInterface(REFIID riid, void** ppv)
{
    return m_owner.AnswerAsFace(static_cast<IView*>(this), IID_IView, riid, ppv);
}

HRESULT CModelViewCtl::ViewEntry::GetModel(IModel** ppIModel)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (ppIModel != nullptr) m_owner.HostModel();
        return m_owner.m_modelEntry.QueryInterface(IID_IModel, reinterpret_cast<void**>(ppIModel));
    });
}

HRESULT CModelViewCtl::ViewEntry::GetGlobalAxesFlag(VARIANT_BOOL* pbShow)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (pbShow == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pbShow = m_owner.m_bShowGlobalAxes ? 1 : 0;
        return S_OK;
    });
}

HRESULT CModelViewCtl::ViewEntry::ShowGlobalAxes(VARIANT_BOOL bShow)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        m_owner.m_bShowGlobalAxes = bShow != 0 ? TRUE : FALSE;
        m_owner.OnShowGlobalAxesChanged();
        return S_OK;
    });
}

HRESULT CModelViewCtl::ViewEntry::GetBackColor(LONG* plCOLORREF)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (plCOLORREF == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *plCOLORREF = static_cast<LONG>(m_owner.m_engine.GetBackgroundColor().GetColorRef());
        return S_OK;
    });
}

HRESULT CModelViewCtl::ViewEntry::SetBackColor(LONG lCOLORREF)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        m_owner.m_lZNBackColor = lCOLORREF;
        m_owner.OnZNBackColorChanged();
        return S_OK;
    });
}

HRESULT CModelViewCtl::ViewEntry::GetRenderType(int* pnType)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (pnType == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnType = m_owner.m_bRenderSolid > 0 ? kRenderTypeSurface : kRenderTypeWireFrame;
        return S_OK;
    });
}

HRESULT CModelViewCtl::ViewEntry::SetRenderType(int nType)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (nType < kRenderTypeKeep || nType > kRenderTypeWireFrame) return DISP_E_BADINDEX;
        if (nType == kRenderTypeSurface) m_owner.m_bRenderSolid = TRUE;
        if (nType == kRenderTypeWireFrame) m_owner.m_bRenderSolid = FALSE;
        m_owner.OnRenderSolidChanged();
        return S_OK;
    });
}

// ---- IHostWindow ------------------------------------------------------------------------------

HRESULT CModelViewCtl::HostWindowEntry::QueryInterface(REFIID riid, void** ppv)
{
    return m_owner.AnswerAsFace(static_cast<IHostWindow*>(this), IID_IHostWindow, riid, ppv);
}

// Only a view that was really set up counts as created: otherwise the control's own first draw
// must still set one up. The window takes the engine before the model is read, so that a refused
// attachment reads nothing; the model is read or built once, as for the control's own view, so
// that attaching again keeps what the host changed in it. A model that fails to load or build
// takes the engine off the window again.
HRESULT CModelViewCtl::HostWindowEntry::Attach(HWND hWnd)
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        if (!IsWindow(hWnd)) return E_INVALIDARG;
        CGLViewEngine& engine = m_owner.m_engine;
        if (engine.AttachWindow(CGLViewEngine::kRenderType3D, hWnd, &m_owner.m_model) == nullptr) return HR_CHANGE_REFUSED;
        if (!m_owner.m_bModelPrepared) {
            try {
                m_owner.PrepareModel();
            } catch (...) {
                engine.ReleaseGL();
                throw;
            }
            engine.OnNewModel(0, 0);
        }
        m_owner.m_bViewCreated = TRUE;
        return S_OK;
    });
}

HRESULT CModelViewCtl::HostWindowEntry::Detach()
{
    return ControlGuard(m_owner.m_hWnd, [&] {
        m_owner.m_engine.ReleaseGL();
        return S_OK;
    });
}

// ---- the dispatch map -------------------------------------------------------------------------

namespace {

HRESULT ReturnUnknown(IUnknown* unknown, VARIANT& out)
{
    out = VARIANT{};
    out.vt = VT_UNKNOWN;
    out.punkVal = unknown;
    return S_OK;
}

HRESULT ReturnBool(BOOL value, VARIANT& out)
{
    out = MakeVariantBool(value != 0);
    return S_OK;
}

}  // namespace

void CModelViewCtl::BuildDispatchMap()
{
    DispatchMap& map = GetDispatchMap();
    map.SetFailureHandler([this] { return RefusalOfCurrentException(m_hWnd); });
    AddStringProperty(map, "ModelPath", DISPID_MODELPATH, m_strModelPath, [this](const CString& path) { PutModelPath(path); });
    AddNotifyBool(map, "ShowGlobalAxes", DISPID_SHOWGLOBALAXES, m_bShowGlobalAxes, [this] { OnShowGlobalAxesChanged(); });
    AddNotifyBool(map, "ShowLocalAxes", DISPID_SHOWLOCALAXES, m_bShowLocalAxes, [this] { OnShowLocalAxesChanged(); });
    AddNotifyLong(map, "ZNBackColor", DISPID_ZNBACKCOLOR, m_lZNBackColor, [this] { OnZNBackColorChanged(); });
    AddNotifyBool(map, "RenderSolid", DISPID_RENDERSOLID, m_bRenderSolid, [this] { OnRenderSolidChanged(); });
    map.AddMethod("GetModel", DISPID_GETMODEL, VT_UNKNOWN, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnUnknown(GetModel(), out); });
    map.AddMethod("Save", DISPID_SAVE, VT_BOOL, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnBool(Save(), out); });
    map.AddMethod("SaveAs", DISPID_SAVEAS, VT_BOOL, {{VT_BSTR, "strFilePath"}},
                  [this](std::span<const VARIANT> args, VARIANT& out) {
                      return ReturnBool(SaveAs(StringFromBstr(args[0].bstrVal).c_str()), out);
                  });
    map.AddMethod("UpdateSurface", DISPID_UPDATESURFACE, VT_BOOL, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnBool(UpdateSurface(), out); });
    map.AddMethod("GetView", DISPID_GETVIEW, VT_UNKNOWN, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnUnknown(GetView(), out); });
}
