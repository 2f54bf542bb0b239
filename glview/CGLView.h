#pragma once
// The document/view framework's view for OpenGL windows: a window class of its own with a
// private device context, an engine, selection-mode picking, and the hooks through which the
// engine lets a subclass add lights, tilt, extra drawing or picking. The view starts no engine
// itself: an owner or subclass attaches one (InitGL with this view as window), and that engine
// hands the view its model and calls the hooks.
#include "AfxResources.h"
#include "CPickHitBuffer.h"
#include "CView.h"
#include "GLViewEngine.h"
#include "GLViewHooks.h"

class CGLView : public CView, public IGLViewHooks {
    DECLARE_DYNCREATE(CGLView)
public:
    static constexpr const char* kClassName = "CGLView";
    static constexpr int kDefaultPickAperture = 8;
    // Pop-up, visible, clipping siblings and children, with the overlapped-window frame.
    static constexpr DWORD kTopLevelStyle = 0x96CF0020;
    // Client edge and window edge.
    static constexpr DWORD kExStyle = 0x300;
    static constexpr const char* kMenuLoadFailed = "Failed to load menu";

    CGLView();
    ~CGLView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw(CDC* dc) override;

    // IGLViewHooks
    void SetModel(CBaseModel* model) override { m_pModel = model; }
    void TiltViewVolume(CDrawParams* params, CViewVolume& volume) override;

    virtual void OnFontCreated(CRenderDC* dc) override;
    virtual void DrawExtra(CRenderDC* dc, CDrawParams* params) override;
    virtual void ReservedHook(int arg);
    virtual bool Pick(int x, int y) override;
    virtual void OnSetLightPosition(float position[4]) override;
    virtual void ApplyTilt(CRenderDC* dc, CDrawParams* params) override;
    virtual void OnGLInit(CRenderDC* dc, CDrawParams* params) override;
    virtual void BeforeDraw(CRenderDC* dc, CDrawParams* params) override;
    virtual LRESULT DefaultAndRedraw(UINT msg, WPARAM wParam, LPARAM lParam);
    // A child of parent with id as child identifier, or a top-level window with the menu of
    // resource id. 1 when the window was made (and shown), else 0.
    virtual int Create(CWnd* parent, LPCSTR title, int x, int y, int cx, int cy, UINT id);

    // The view's own engine, the one Pick works through. A subclass that draws through an engine
    // of its own (the viewer's view) leaves this one idle: ask the subclass for its engine.
    CGLViewEngine& PickingEngine() { return m_engine; }
    CBaseModel* GetModel() const { return m_pModel; }
    const CPickHitBuffer& GetHits() const { return m_hits; }
    // The menu resource of a top-level view, null when it has none.
    const MenuTemplate* GetMenu() const { return m_pMenu; }

    CGLViewEngine m_engine;
    CBaseModel* m_pModel = nullptr;  // not owned
    BYTE m_bPicking = 0;
    int m_nPickAperture = kDefaultPickAperture;
    CPickHitBuffer m_hits;
    BYTE m_bRedraw = 0;
    WPARAM m_lastRButtonWParam = static_cast<WPARAM>(-1);
    LPARAM m_lastRButtonLParam = -1;

private:
    const MenuTemplate* m_pMenu = nullptr;
};

// Whether the "CGLView" window class has been registered by this process.
bool IsGLViewClassRegistered();
