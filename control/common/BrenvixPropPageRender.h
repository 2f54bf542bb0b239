#pragma once
// The Render property page: which axes show, the background colour (as a number, with a
// colour chooser and a swatch of it) and solid or wire-frame drawing.
#include "COlePropertyPage.h"
#include "ControlIds.h"

class BrenvixPropPageRender : public COlePropertyPage {
    DECLARE_DYNCREATE(BrenvixPropPageRender)
public:
    BrenvixPropPageRender();

    void OnModifyColor();
    void OnAxesClicked();

    BOOL m_bShowGlobalAxes = FALSE;
    BOOL m_bShowLocalAxes = FALSE;
    LONG m_lBackColor = static_cast<LONG>(kDefaultBackColor);
    BOOL m_bRenderSolid = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Fills the swatch with the background colour.
    void OnPaint(CDC* dc) override;
};
