#pragma once
// The control that hosts embed: five persisted display properties and the methods of its
// dispatch interface. The build classes give it its identity and dispatch map.
//
// The model, the view engine and the COM interfaces IModel, IView and the host-window interface
// are embedded on top of this; until then the model methods answer FALSE or null and the
// property changes only mark the control modified and repaint it.
#include "COleControl.h"
#include "CString.h"

class CModelViewCtl : public COleControl {
    DECLARE_DYNAMIC(CModelViewCtl)
public:
    CModelViewCtl();
    ~CModelViewCtl() override;

    // Properties (dispatch identifiers 1 to 5).
    CString m_strModelPath;
    BOOL m_bShowGlobalAxes = FALSE;
    BOOL m_bShowLocalAxes = FALSE;
    LONG m_lZNBackColor = 0;  // the default 0xCCFFCC arrives with the first property exchange
    BOOL m_bRenderSolid = TRUE;

    // Change notifications of the properties.
    virtual void OnModelPathChanged();
    virtual void OnShowGlobalAxesChanged();
    virtual void OnShowLocalAxesChanged();
    virtual void OnZNBackColorChanged();
    virtual void OnRenderSolidChanged();
    // The view properties to the engine and the model, after the properties were loaded.
    virtual void ApplyViewProperties();

    // Methods (dispatch identifiers 6 to 10). The interfaces returned carry a reference for
    // the caller.
    virtual IUnknown* GetModel();
    virtual BOOL Save();
    virtual BOOL SaveAs(LPCSTR filePath);
    virtual BOOL UpdateSurface();
    virtual IUnknown* GetView();

    // The colour the view shows: what ZNBackColor last applied.
    COLORREF GetShownBackColor() const { return m_shownBackColor; }

protected:
    // Fills the dispatch map with the members above, in their identifier order.
    void BuildDispatchMap();
    void OnFinalRelease() override;

private:
    COLORREF m_shownBackColor = 0;
};
