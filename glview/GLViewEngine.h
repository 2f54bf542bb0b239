#pragma once
// The OpenGL view engine: turns a window into a view of one model. It owns the window's
// rendering context, keeps the view volume (the orthographic box the window shows), sets up
// projection, modelview and lights, paints the model on WM_PAINT and lets the user turn, zoom
// and move the view with the mouse. It hooks a plain window through the hook chain, so it sees
// the window's messages without being its class.
#include <GL/gl.h>

#include <memory>
#include <vector>

#include "BackgroundColor.h"
#include "CDC.h"
#include "CMsgHook.h"
#include "CPalette.h"
#include "ControlHost.h"
#include "DrawClient.h"
#include "DrawParams.h"
#include "EngineMessages.h"
#include "GLViewHooks.h"
#include "IScreenMapper.h"
#include "Interval.h"
#include "LineAndVector.h"
#include "LookInterfaces.h"
#include "Model.h"
#include "RenderDC.h"
#include "ViewParams.h"
#include "ViewVolume.h"
#include "Wgl.h"
#include "WinGdi.h"

class CGLViewEngine : public CMsgHook, public IScreenMapper, public IModelViewLink {
public:
    // m_nMouseMode
    static constexpr int kMouseRotate = 0;
    static constexpr int kMousePan = 1;
    static constexpr int kMouseZoom = 2;
    static constexpr int kMouseNone = 3;
    // m_nHostKind
    static constexpr int kHostPlainWindow = 0;
    static constexpr int kHostWindowedControl = 1;
    static constexpr int kHostWindowlessControl = 2;
    // m_nMouseOpMask bits
    static constexpr UINT kOpPan = 1;
    static constexpr UINT kOpZoom = 2;
    static constexpr UINT kOpRotate = 4;
    static constexpr UINT kOpRotateAboutX = 8;
    static constexpr UINT kOpRotateAboutY = 16;
    static constexpr UINT kOpPanX = 32;
    static constexpr UINT kOpPanY = 64;
    static constexpr UINT kAllMouseOps = 0xFFFF;
    // m_drawParams.m_nInteractionMode
    static constexpr int kInteractionSelect = 1;
    static constexpr int kInteractionReport = 3;
    // The render type of a 3D view: tilt and axes frames.
    static constexpr int kRenderType3D = 3;
    // The radius, as a share of the window's smaller side, of the disc around the projected
    // pivot in which a zoom drag's steps change nothing.
    static constexpr double kZoomPivotDiscShare = 1.0 / 16.0;

    CGLViewEngine();
    ~CGLViewEngine() override;

    // --- context (GLViewEngineContext.cpp) ---
    HGLRC InitGL(CDC* ctrlDC, int renderType, CWnd* wnd, CBaseModel* model);
    HGLRC AttachWindow(int renderType, HWND hwnd, CBaseModel* model);
    void ReleaseGL();
    bool MakeCurrent(bool on);
    void SetupLights();
    void SetupPalette();
    static bool IsBusy();

    // --- projection (GLViewEngineProjection.cpp) ---
    void Resize(CViewParams& vp);
    void UpdateView(CViewParams& vp);
    void SetupModelView(CViewParams& vp);
    void SetupProjection();
    void FitVolumeToAspect();
    void UpdateVolumeFromModel();
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewModel(WPARAM wParam, LPARAM lParam);
    LRESULT OnModelUpdated(WPARAM wParam, LPARAM lParam);
    void GetGLMatrix(GLenum which, Mat& out);
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) override;
    BOOL WorldToScreen(double x, double y, double z, POINT* out);
    BOOL PointToScreen(const SMat& p, POINT* out);

    // --- rendering (GLViewEngineRender.cpp) ---
    void Paint(CDC* dc);
    void OnPaint();
    void Render(CDC* dc, CDrawParams* params, CBaseModel* model);
    void DrawPlaceholder(CDC* dc);

    // --- messages (GLViewEngine.cpp) ---
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // HandleMessage with the owner held, so that a message that releases the owner's last
    // outside reference cannot delete the engine under its own feet.
    LRESULT HandleControlMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // --- mouse (GLViewEngineMouse.cpp) ---
    void OnLButtonDown(UINT flags, int x, int y);
    void OnRButtonDown(UINT flags, int x, int y);
    void OnMouseMove(UINT flags, int x, int y);
    void OnButtonUp(WPARAM wParam, LPARAM lParam);
    bool MouseRotate(int x0, int y0, int x1, int y1);
    bool MouseZoom(int x0, int y0, int x1, int y1);
    void MousePan(int x0, int y0, int x1, int y1);
    // False, changing nothing, for a rotation that is not usable (IsUsableRotation).
    bool RotateAbout(double angle, SMat& axis);
    bool IsMouseOpEnabled(UINT bit) const { return (m_nMouseOpMask & bit) != 0; }

    // --- picking (GLViewEnginePick.cpp) ---
    // One selection pass of the model and the view's extra drawing around window point (x, y)
    // (y from the top), aperture pixels wide and high, with the render pass's projection.
    // Returns the number of hit records in buffer, -1 when it overflowed, 0 without a model or
    // a context.
    int PickPass(int x, int y, int aperture, GLuint* buffer, int capacity);

    // --- COM (GLViewEngineLook.cpp) ---
    // The engine's faces (IDrawClients, ILook, ILookObject) each answer the three. On its own
    // the engine is an object whose IUnknown is IDrawClients; inside an owner it is a part of
    // the owner: every other interface, IUnknown too, is the owner's answer, so the owner must
    // answer the three with these faces.
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ILook* GetLook() { return &m_look; }
    ILookObject* GetLookObject() { return &m_lookObject; }
    IDrawClients* GetDrawClients() { return &m_drawClientsEntry; }
    void AddDrawClient(IDrawClient* client) { m_drawClients.push_back(client); }
    int GetRefCount() const { return m_nRefCount; }
    // The COM object the engine is part of, and the control window that hosts it (either may
    // be null). The engine's interfaces then also count on the owner, so a client holding one
    // keeps the owner, and the engine inside it, alive. A window given to InitGL that is the
    // control is a control host: it is not hooked, because the control forwards its messages.
    void SetOwner(IUnknown* owner, CWnd* control);
    int GetHostKind() const { return m_nHostKind; }

    // --- accessors ---
    void GetViewVolume(CViewVolume& out) override;
    void GetDrawParams(CDrawParams& out) const { out.Assign(m_drawParams); }
    CDrawParams& DrawParams() { return m_drawParams; }
    CRenderDC& GetRenderDC() { return m_renderDC; }
    CBackgroundColor& GetBackgroundColor() { return m_background; }
    const CViewVolume& ViewVolume() const { return m_viewVolume; }
    const LineAndVector& GetPendingTransform() const { return m_pending; }
    CBaseModel* GetModel() const { return m_pModel; }
    CWnd* GetWindow() const { return m_pWnd; }
    HGLRC GetGLRC() const { return m_hGLRC; }
    bool IsInitialised() const { return m_bInitialised != 0; }
    bool IsProjectionDirty() const { return m_bProjectionDirty != 0; }
    int GetMouseMode() const { return m_nMouseMode; }
    POINT GetLastPoint() const { return m_ptLast; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetMouseOpMask(UINT mask) { m_nMouseOpMask = mask; }

private:
    class CLookEntry;
    class CLookObjectEntry;
    class CDrawClientsEntry;

    // The face for riid among the engine's own, or null.
    IUnknown* OwnFace(REFIID riid);

    // ILook's methods, shared with ILookObject.
    class CLookEntry : public ILook {
    public:
        explicit CLookEntry(CGLViewEngine& engine) : m_engine(engine) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT Translate(double vx, double vy, double vz) override;
        HRESULT Rotate(double angleDegrees, double vx, double vy, double vz) override;
        HRESULT Zoom(double scale) override;
        HRESULT ZoomEx(double scale, double centerx, double centery, double centerz) override;
        HRESULT GetViewingVolume(int nAxis, double* pdMin, double* pdMax) override;
        HRESULT SetViewingVolume(int nAxis, double dMin, double dMax) override;

    private:
        CGLViewEngine& m_engine;
    };

    class CLookObjectEntry : public ILookObject {
    public:
        explicit CLookObjectEntry(CGLViewEngine& engine) : m_engine(engine) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetOrigin(double* x, double* y, double* z) override;
        HRESULT SetOrigin(double x, double y, double z) override;
        HRESULT GetAxis(int nAxis, double* x, double* y, double* z) override;
        HRESULT Translate(double vx, double vy, double vz) override;
        HRESULT Rotate(double dAng, double xAxis, double yAxis, double zAxis, double vxDirAxis, double vyDirAxis,
                       double vzDirAxis) override;

    private:
        CGLViewEngine& m_engine;
    };

    class CDrawClientsEntry : public IDrawClients {
    public:
        explicit CDrawClientsEntry(CGLViewEngine& engine) : m_engine(engine) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        LONG RemoveClient(void* client) override;

    private:
        CGLViewEngine& m_engine;
    };

    // Makes the engine's context current for a scope and puts the previous one back after.
    class CCurrentScope;

    // A finite angle about a finite axis of usable length. A shorter axis cannot be normalised,
    // and turning about it would scale the modelview towards zero for good.
    static bool IsUsableRotation(double angle, const SMat& axis);

    // One reference more or less on the engine's interfaces, forwarded to the owner. Both
    // answer the engine's own count as it was before the change.
    int AddInterfaceRef();
    int ReleaseInterfaceRef();

    void ChooseAndSetPixelFormat(HDC hdc);
    void DetectHost(CDC* ctrlDC, CWnd* wnd, CBaseModel* model);
    void DetectControlHost(CDC* ctrlDC, CWnd* control);
    void TakeClientSize(HWND hwnd);
    bool MakeWindowlessCurrent();
    void GivePixelFormat(HDC hdc);
    IControlHost* ControlHost() const;
    bool HasSize() const { return m_nWidth > 0 && m_nHeight > 0; }
    void MakeVolumeShowable();
    void BalanceFlatVolume();
    // A change of what the view shows, made by the user or a script: it goes to the volume on
    // screen and to the one the aspect fit starts from alike. The fit only widens one axis
    // about the volume's centre, so a move or a scale gives the same picture either way round.
    template <typename Change>
    void ChangeViewVolume(Change change)
    {
        change(m_viewVolume);
        change(m_unfittedVolume);
        m_bProjectionDirty = 1;
    }
    void ApplyDefaultTilt();
    CViewParams MakeViewParams(int reset) const;
    void RedrawWindow();
    HWND WindowHandle() const;
    // Another engine hooked on this engine's window after it: that one's picture is the one
    // the window shows.
    bool IsBehindNewerEngine() const;
    void PassOnDestroy(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void RenderPass(CDrawParams* params, CBaseModel* model);
    void CreateFontOnce();
    bool DispatchMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void MouseStep(UINT flags, int x, int y);
    void SendPendingTransform();
    bool ReadWorldDelta(int x0, int y0, int x1, int y1, double& dx, double& dy);

    CLookEntry m_look{*this};
    CLookObjectEntry m_lookObject{*this};
    CDrawClientsEntry m_drawClientsEntry{*this};
    int m_nRefCount = 0;
    IUnknown* m_pOwner = nullptr;     // not owned: the engine lives inside it
    CWnd* m_pHostCtrl = nullptr;      // the control that hosts the engine, not owned
    int m_nWidth = 0;
    int m_nHeight = 0;
    POINT m_ptLast{0, 0};
    int m_nMouseMode = kMouseNone;
    int m_nHostKind = kHostPlainWindow;
    int m_bProjectionDirty = 1;
    BYTE m_bModelViewReady = 0;
    CBaseModel* m_pModel = nullptr;   // not owned
    CWnd* m_pWnd = nullptr;           // not owned, unless it is m_sharedWnd
    IGLViewHooks* m_pView = nullptr;  // m_pWnd when that window is a view
    HGLRC m_hGLRC = nullptr;
    HDC m_hDC = nullptr;
    HDC m_hCtrlDC = nullptr;  // windowless: the DC lent when the view was set up, not owned
    SMat m_pivot;
    CDrawParams m_drawParams;
    int m_nOrientation = 1;
    CViewVolume m_viewVolume;
    // The view volume before the aspect fit, as the model or the user's own zoom and pan left
    // it. Each fit starts again from it: fitted in place, every change of aspect would widen
    // the volume further and the model would shrink with each resize.
    CViewVolume m_unfittedVolume;
    Interval m_depthRange;
    CBackgroundColor m_background;
    float m_ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    float m_diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    float m_specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    BYTE m_bOneSided = 0;
    BYTE m_bInitialised = 0;
    int m_bFontCreated = 0;
    CRenderDC m_renderDC;
    CDC* m_pPaintDC = nullptr;
    CPalette m_palette;                 // only for a pixel format that needs one
    HPALETTE m_hOldPalette = nullptr;   // selected in m_hDC before m_palette
    LineAndVector m_pending;
    int m_nRotateThreshold = 3;
    POINT m_ptDown{0, 0};
    UINT m_nMouseOpMask = kAllMouseOps;
    std::vector<IDrawClient*> m_drawClients;  // not owned
    // The window object AttachWindow took for a window that had none of the host's, shared
    // with every other engine attached to that window.
    std::shared_ptr<CWnd> m_sharedWnd;
};
