/*
 * Exchanges four drawing properties with the control and lets the user pick the background colour
 * from a chooser. The colour lives in m_lBackColor, which the edit item shows as a number and
 * OnPaint draws as a swatch. Handlers pull the dialog's state into the members before marking the
 * page modified.
 */
#include "BrenvixPropPageRender.h"

#include <string>

#include "CColorDialog.h"
#include "ControlIds.h"
#include "PropertyPageResources.h"

IMPLEMENT_DYNCREATE(BrenvixPropPageRender, COlePropertyPage)

BrenvixPropPageRender::BrenvixPropPageRender() : COlePropertyPage(IDD_PROPPAGE_RENDER, IDS_PROPPAGE_RENDER_CAPTION)
{
    EnsurePropertyPageResources();
    MapCommand(IDC_MODIFY_COLOUR, [this] { OnModifyColor(); });
    MapCommand(IDC_SHOW_GLOBAL_AXES, [this] { OnAxesClicked(); });
    MapCommand(IDC_SHOW_LOCAL_AXES, [this] { OnAxesClicked(); });
}

void BrenvixPropPageRender::DoDataExchange(CDataExchange* dx)
{
    // Each DDP call precedes its DDX partner, so a loaded property is in the member before the
    // item is filled from it.
    DDP_Check(dx, IDC_SHOW_GLOBAL_AXES, m_bShowGlobalAxes, "ShowGlobalAxes");
    DDX_Check(dx, IDC_SHOW_GLOBAL_AXES, m_bShowGlobalAxes);
    DDP_Check(dx, IDC_SHOW_LOCAL_AXES, m_bShowLocalAxes, "ShowLocalAxes");
    DDX_Check(dx, IDC_SHOW_LOCAL_AXES, m_bShowLocalAxes);
    DDP_Text(dx, IDC_BACK_COLOUR, m_lBackColor, "ZNBackColor");
    DDX_Text(dx, IDC_BACK_COLOUR, m_lBackColor);
    DDP_Check(dx, IDC_RENDER_SOLID, m_bRenderSolid, "RenderSolid");
    DDX_Check(dx, IDC_RENDER_SOLID, m_bRenderSolid);
    DDP_PostProcessing(dx);
}

void BrenvixPropPageRender::OnModifyColor()
{
    CColorDialog dialog(static_cast<COLORREF>(m_lBackColor));
    if (dialog.DoModal() != IDOK) return;
    const COLORREF chosen = dialog.GetColor();
    m_lBackColor = static_cast<LONG>(chosen);
    // The text is decimal: 0xCCFFCC shows as 13434828. It must be set before UpdateData below,
    // which reads the member back from this item and would otherwise restore the old colour.
    if (CDlgItem* edit = GetDlgItem(IDC_BACK_COLOUR)) edit->SetWindowText(std::to_string(chosen).c_str());
    // The chooser is the user's edit of the number: OK is to write it.
    SetControlStatus(IDC_BACK_COLOUR, TRUE);
    UpdateData(TRUE);
    SetModifiedFlag();
    // Repaints the page so that OnPaint draws the new swatch.
    Invalidate();
}

void BrenvixPropPageRender::OnAxesClicked()
{
    UpdateData(TRUE);
    SetModifiedFlag();
}

void BrenvixPropPageRender::OnPaint(CDC* dc) { dc->FillSolidRect(&kColourSwatchRect, static_cast<COLORREF>(m_lBackColor)); }
