#include "GLBusyFlag.h"
#include "GLHelpers.h"
#include "FormatPalette.h"
#include "GLViewEngineScope.h"
#include "SharedWindowObject.h"

namespace {

// The engine's one pixel format: window, OpenGL, double buffer, 24-bit RGBA, 32-bit depth.
PIXELFORMATDESCRIPTOR EnginePixelFormat()
{
    constexpr BYTE kColorBits = 24;
    constexpr BYTE kDepthBits = 32;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = kColorBits;
    pfd.cDepthBits = kDepthBits;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// A directional light from the upper right front.
constexpr float kLightPosition[4] = {1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

bool CGLViewEngine::IsBusy() { return g_glBusyFlag.IsSet(); }

void CGLViewEngine::ChooseAndSetPixelFormat(HDC hdc)
{
    const PIXELFORMATDESCRIPTOR pfd = EnginePixelFormat();
    const int format = ChoosePixelFormat(hdc, &pfd);
    if (format != 0) SetPixelFormat(hdc, format, &pfd);
}

void CGLViewEngine::DetectHost(CDC* ctrlDC, CWnd* wnd, CBaseModel* model)
{
    if (wnd != nullptr && wnd == m_pHostCtrl) {
        DetectControlHost(ctrlDC, wnd);
        return;
    }
    HWND hwnd = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    if (!IsWindow(hwnd)) return;
    m_pView = dynamic_cast<IGLViewHooks*>(wnd);
    if (m_hDC == nullptr) m_hDC = GetDC(hwnd);
    TakeClientSize(hwnd);
    m_nHostKind = kHostPlainWindow;
    if (m_pView != nullptr) m_pView->SetModel(model);
}

// A windowed control is drawn on its window's own DC, which outlives the paint that asked for
// the view; a windowless one has only the DC its container lent.
void CGLViewEngine::DetectControlHost(CDC* ctrlDC, CWnd* control)
{
    HWND hwnd = control->GetSafeHwnd();
    if (IsWindow(hwnd)) {
        m_nHostKind = kHostWindowedControl;
        if (m_hDC == nullptr) m_hDC = GetDC(hwnd);
        TakeClientSize(hwnd);
        return;
    }
    m_nHostKind = kHostWindowlessControl;
    if (ctrlDC != nullptr) m_hDC = ctrlDC->GetSafeHdc();
    m_hCtrlDC = m_hDC;
    if (const IControlHost* host = ControlHost()) host->GetHostSize(&m_nWidth, &m_nHeight);
}

IControlHost* CGLViewEngine::ControlHost() const { return dynamic_cast<IControlHost*>(m_pHostCtrl); }

void CGLViewEngine::TakeClientSize(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    m_nWidth = rc.right - rc.left;
    m_nHeight = rc.bottom - rc.top;
}

HGLRC CGLViewEngine::InitGL(CDC* ctrlDC, int renderType, CWnd* wnd, CBaseModel* model)
{
    CGLBusyFlag::Scope busy(g_glBusyFlag);
    // The shared window object AttachWindow took for this very window must survive the release.
    std::shared_ptr<CWnd> keep;
    if (m_sharedWnd != nullptr && m_sharedWnd.get() == wnd) keep = std::move(m_sharedWnd);
    ReleaseGL();
    m_sharedWnd = std::move(keep);

    m_drawParams.m_nRenderType = renderType;
    m_pView = nullptr;
    m_pWnd = wnd;
    m_renderDC.m_pModel = model;
    if (model != nullptr) m_pModel = model;
    DetectHost(ctrlDC, wnd, model);
    if (m_hDC == nullptr) return nullptr;
    ChooseAndSetPixelFormat(m_hDC);
    m_hGLRC = wglCreateContext(m_hDC);
    if (m_hGLRC == nullptr) return nullptr;

    if (model != nullptr) {
        // Models may build OpenGL objects when they are attached.
        const bool current = MakeCurrent(true);
        model->AttachView(m_hDC, m_hGLRC, this);
        if (current) MakeCurrent(false);
        UpdateVolumeFromModel();
        model->SetupRenderDC(&m_renderDC);
    }
    SetupLights();
    if (m_pView != nullptr) {
        if (MakeCurrent(true)) {
            m_pView->OnGLInit(&m_renderDC, &m_drawParams);
            MakeCurrent(false);
        }
    }
    CViewParams vp = MakeViewParams(1);
    vp.model = model;
    Resize(vp);
    if (m_nHostKind == kHostPlainWindow && !IsHooked() && wnd != nullptr && IsWindow(wnd->GetSafeHwnd())) HookWindow(wnd);
    m_bInitialised = 1;
    return m_hGLRC;
}

HGLRC CGLViewEngine::AttachWindow(int renderType, HWND hwnd, CBaseModel* model)
{
    if (!IsWindow(hwnd)) return nullptr;
    // Another engine may hold the window already: both then share its window object, which
    // neither release may take from the other.
    std::shared_ptr<CWnd> shared = CSharedWindowObject::ForWindow(hwnd);
    CWnd* wnd = shared != nullptr ? shared.get() : CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr) return nullptr;
    // The old state goes first, while the window object it refers to still exists.
    ReleaseGL();
    m_sharedWnd = std::move(shared);
    return InitGL(nullptr, renderType, wnd, model);
}

void CGLViewEngine::ReleaseGL()
{
    if (m_hOldPalette != nullptr) {
        if (m_hDC != nullptr) SelectPalette(m_hDC, m_hOldPalette, FALSE);
        m_hOldPalette = nullptr;
    }
    if (m_hGLRC != nullptr) {
        wglDeleteContext(m_hGLRC);
        m_hGLRC = nullptr;
    }
    if (m_hDC != nullptr && m_pWnd != nullptr) {
        HWND hwnd = m_pWnd->GetSafeHwnd();
        if (IsWindow(hwnd)) ReleaseDC(hwnd, m_hDC);
        // A dead window's DC died with it; keeping it would hand it to the next InitGL.
        m_hDC = nullptr;
        m_hCtrlDC = nullptr;
        m_renderDC.Detach();
        if (IsHooked()) HookWindow(nullptr);
        m_bFontCreated = 0;
        m_bInitialised = 0;
    }
    if (m_sharedWnd != nullptr) {
        if (m_pWnd == m_sharedWnd.get()) {
            m_pWnd = nullptr;
            m_pView = nullptr;
        }
        m_sharedWnd.reset();
    }
}

bool CGLViewEngine::MakeCurrent(bool on)
{
    if (!on) {
        wglMakeCurrent(nullptr, nullptr);
        if (m_pPaintDC != nullptr && m_pWnd != nullptr && IsWindow(m_pWnd->GetSafeHwnd())) m_pWnd->ReleaseDC(m_pPaintDC);
        m_pPaintDC = nullptr;
        return true;
    }
    if (m_nHostKind == kHostWindowlessControl) return MakeWindowlessCurrent();
    if (m_hGLRC == nullptr || m_pWnd == nullptr || !IsWindow(m_pWnd->GetSafeHwnd())) return false;
    m_pPaintDC = m_pWnd->GetDC();
    return m_pPaintDC != nullptr && wglMakeCurrent(m_pPaintDC->GetSafeHdc(), m_hGLRC);
}

// Outside a draw the context goes on the DC the control was set up with, not on the last one
// drawn into: a container lends a paint DC only for its paint. When the set-up DC has gone too,
// the DC the container lends now takes its place; a context that can be made current on
// neither is of no further use.
bool CGLViewEngine::MakeWindowlessCurrent()
{
    if (m_hGLRC == nullptr) return false;
    if (m_hCtrlDC != nullptr && wglMakeCurrent(m_hCtrlDC, m_hGLRC)) return true;
    IControlHost* host = ControlHost();
    const HDC lent = host != nullptr ? host->GetHostDC() : nullptr;
    if (lent != nullptr && lent != m_hCtrlDC) {
        GivePixelFormat(lent);
        if (wglMakeCurrent(lent, m_hGLRC)) {
            m_hCtrlDC = lent;
            return true;
        }
    }
    wglDeleteContext(m_hGLRC);
    m_hGLRC = nullptr;
    return false;
}

// A container may lend a windowless control a different DC for every draw; the context can only
// be made current on one with the engine's pixel format.
void CGLViewEngine::GivePixelFormat(HDC hdc)
{
    if (GetPixelFormat(hdc) == 0) ChooseAndSetPixelFormat(hdc);
}

void CGLViewEngine::SetupLights()
{
    if (m_hGLRC == nullptr) return;
    if (!MakeCurrent(true)) {
        MakeCurrent(false);
        return;
    }
    float position[4] = {kLightPosition[0], kLightPosition[1], kLightPosition[2], kLightPosition[3]};
    if (m_pView != nullptr) m_pView->OnSetLightPosition(position);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, m_ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, m_diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, m_specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    GLSetupMaterial(nullptr, nullptr, true);
    m_background.Apply();
    MakeCurrent(false);
}

void CGLViewEngine::SetupPalette()
{
    if (m_palette.GetSafeHandle() == nullptr) {
        PIXELFORMATDESCRIPTOR pfd{};
        if (DescribePixelFormat(m_hDC, GetPixelFormat(m_hDC), sizeof(pfd), &pfd) == 0) return;
        if (!FormatNeedsPalette(pfd)) return;
        const LogPaletteBuffer logical = BuildFormatPalette(pfd);
        if (!m_palette.CreatePalette(logical.Get())) return;
    }
    const HPALETTE previous = SelectPalette(m_hDC, m_palette, FALSE);
    // Every resize selects the palette again; the one to restore is what was there before the
    // first time, not the engine's own.
    if (previous != nullptr && previous != m_palette.GetSafeHandle()) m_hOldPalette = previous;
    RealizePalette(m_hDC);
}
