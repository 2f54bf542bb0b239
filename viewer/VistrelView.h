#pragma once
// The viewer's view: an OpenGL view whose own second engine makes the context and draws the
// document's model; the engine of the OpenGL view base stays without a context.
#include "CGLView.h"

class CCmdUI;
class CVistrelDoc;
class C3DModel;

class VistrelView : public CGLView {
    DECLARE_DYNCREATE(VistrelView)
public:
    VistrelView();

    CVistrelDoc* GetVistrelDoc() const;
    C3DModel* GetModel() const;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void ApplyBackground();
    void OnModifyBackground();
    void OnRestoreBackground();
    void OnSurface();
    void OnWireFrame();
    void OnUpdateSurface(CCmdUI* ui);
    void OnUpdateWireFrame(CCmdUI* ui);
    CGLViewEngine& DrawingEngine() { return m_engine; }

    CGLViewEngine m_engine;

private:
    void Redraw();
    int RenderMode() const;
};
