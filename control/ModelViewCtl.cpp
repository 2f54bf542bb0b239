#include "ModelViewCtl.h"

#include "ControlIds.h"
#include "TextConversion.h"

IMPLEMENT_DYNAMIC(CModelViewCtl, COleControl)

CModelViewCtl::CModelViewCtl() : m_strModelPath(kInitialModelPath) {}

CModelViewCtl::~CModelViewCtl() = default;

void CModelViewCtl::OnModelPathChanged()
{
    InvalidateControl();
    SetModifiedFlag();
}

void CModelViewCtl::OnShowGlobalAxesChanged()
{
    InvalidateControl();
    SetModifiedFlag();
}

void CModelViewCtl::OnShowLocalAxesChanged()
{
    InvalidateControl();
    SetModifiedFlag();
}

void CModelViewCtl::OnZNBackColorChanged()
{
    const COLORREF colour = static_cast<COLORREF>(m_lZNBackColor);
    if (colour == m_shownBackColor) return;
    m_shownBackColor = colour;
    InvalidateControl();
    SetModifiedFlag();
}

void CModelViewCtl::OnRenderSolidChanged()
{
    InvalidateControl();
    SetModifiedFlag();
}

void CModelViewCtl::ApplyViewProperties()
{
    m_shownBackColor = static_cast<COLORREF>(m_lZNBackColor);
    InvalidateControl();
    SetModifiedFlag();
}

IUnknown* CModelViewCtl::GetModel() { return nullptr; }

BOOL CModelViewCtl::Save() { return FALSE; }

BOOL CModelViewCtl::SaveAs(LPCSTR) { return FALSE; }

BOOL CModelViewCtl::UpdateSurface() { return FALSE; }

IUnknown* CModelViewCtl::GetView() { return nullptr; }

void CModelViewCtl::OnFinalRelease() { COleControl::OnFinalRelease(); }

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
    AddNotifyString(map, "ModelPath", DISPID_MODELPATH, m_strModelPath, [this] { OnModelPathChanged(); });
    AddNotifyBool(map, "ShowGlobalAxes", DISPID_SHOWGLOBALAXES, m_bShowGlobalAxes, [this] { OnShowGlobalAxesChanged(); });
    AddNotifyBool(map, "ShowLocalAxes", DISPID_SHOWLOCALAXES, m_bShowLocalAxes, [this] { OnShowLocalAxesChanged(); });
    AddNotifyLong(map, "ZNBackColor", DISPID_ZNBACKCOLOR, m_lZNBackColor, [this] { OnZNBackColorChanged(); });
    AddNotifyBool(map, "RenderSolid", DISPID_RENDERSOLID, m_bRenderSolid, [this] { OnRenderSolidChanged(); });
    map.AddMethod("GetModel", DISPID_GETMODEL, VT_UNKNOWN, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnUnknown(GetModel(), out); });
    map.AddMethod("Save", DISPID_SAVE, VT_BOOL, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnBool(Save(), out); });
    map.AddMethod("SaveAs", DISPID_SAVEAS, VT_BOOL, {VT_BSTR}, [this](std::span<const VARIANT> args, VARIANT& out) {
        return ReturnBool(SaveAs(StringFromBstr(args[0].bstrVal).c_str()), out);
    });
    map.AddMethod("UpdateSurface", DISPID_UPDATESURFACE, VT_BOOL, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnBool(UpdateSurface(), out); });
    map.AddMethod("GetView", DISPID_GETVIEW, VT_UNKNOWN, {},
                  [this](std::span<const VARIANT>, VARIANT& out) { return ReturnUnknown(GetView(), out); });
}
