/*
 * Shows the document's model through the view's own engine and handles the background and render
 * mode commands. The constructor ties command numbers to handlers. The background colour is kept
 * by the application and copied into the engine, while the render mode is kept by the model;
 * handlers change the owner's value and then redraw.
 */
#include "VistrelView.h"

#include "CColorDialog.h"
#include "GLColor.h"
#include "VistrelApp.h"
#include "VistrelDoc.h"
#include "VistrelIds.h"

IMPLEMENT_DYNCREATE(VistrelView, CGLView)

VistrelView::VistrelView()
{
    MapCommand(ID_BACKGROUND_MODIFY, [this] { OnModifyBackground(); });
    MapCommand(ID_BACKGROUND_RESTORE, [this] { OnRestoreBackground(); });
    MapCommand(ID_VIEW_SURFACE, [this] { OnSurface(); });
    MapUpdate(ID_VIEW_SURFACE, [this](CCmdUI* ui) { OnUpdateSurface(ui); });
    MapCommand(ID_VIEW_WIREFRAME, [this] { OnWireFrame(); });
    MapUpdate(ID_VIEW_WIREFRAME, [this](CCmdUI* ui) { OnUpdateWireFrame(ui); });
}

CVistrelDoc* VistrelView::GetVistrelDoc() const { return dynamic_cast<CVistrelDoc*>(GetDocument()); }

C3DModel* VistrelView::GetModel() const
{
    CVistrelDoc* doc = GetVistrelDoc();
    return doc != nullptr ? doc->GetModel() : nullptr;
}

void VistrelView::OnInitialUpdate()
{
    // The base call can lead to OnUpdate before InitGL has run, so OnUpdate asks IsInitialised
    // first.
    CGLView::OnInitialUpdate();
    ApplyBackground();
    m_engine.InitGL(nullptr, CGLViewEngine::kRenderType3D, this, GetModel());
    Redraw();
}

void VistrelView::OnUpdate(CView*, LPARAM, CObject*)
{
    // A cleared model leaves the engine's view volume of the old one; fit it again.
    if (m_engine.IsInitialised())
        m_engine.UpdateVolumeFromModel();
    Redraw();
}

void VistrelView::ApplyBackground()
{
    if (CVistrelApp* app = GetVistrelApp())
        m_engine.GetBackgroundColor().Set(CGLColor(app->GetBackColour()));
    Redraw();
}

void VistrelView::OnModifyBackground()
{
    // The dialog opens on the colour now in use; after a cancel the application's colour is simply
    // applied again.
    CColorDialog dialog(m_engine.GetBackgroundColor().GetColorRef());
    if (dialog.DoModal() == IDOK)
        if (CVistrelApp* app = GetVistrelApp())
            app->SetBackColour(dialog.GetColor());
    ApplyBackground();
}

void VistrelView::OnRestoreBackground()
{
    if (CVistrelApp* app = GetVistrelApp())
        app->RestoreDefaultBackColour();
    ApplyBackground();
}

void VistrelView::OnSurface()
{
    if (C3DModel* model = GetModel())
        model->SetRenderMode(CBaseModel::kRenderSolid);
    Redraw();
}

void VistrelView::OnWireFrame()
{
    if (C3DModel* model = GetModel())
        model->SetRenderMode(CBaseModel::kRenderWireFrame);
    Redraw();
}

int VistrelView::RenderMode() const
{
    C3DModel* model = GetModel();
    // Bit 0 decides which item is checked, so exactly one of the two is. Without a model the mode
    // is 0, and 0 & 1 gives 0: Wire Frame is checked, Surface is not.
    return model != nullptr ? model->GetRenderMode() : 0;
}

void VistrelView::OnUpdateSurface(CCmdUI* ui) { ui->SetCheck((RenderMode() & 1) != 0 ? 1 : 0); }

void VistrelView::OnUpdateWireFrame(CCmdUI* ui) { ui->SetCheck((RenderMode() & 1) == 0 ? 1 : 0); }

void VistrelView::Redraw()
{
    // Handlers may call this while no window exists, and then there is nothing to paint.
    if (!IsWindow(m_hWnd))
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}
