/*
 * Ties a window to a GL engine that draws a model: it creates the window under a class of its own,
 * adjusts the drawing through hooks, and finds what lies under a point with a selection pass.
 * Create leads to PreCreateWindow, which registers the class and attaches the menu. A redraw
 * request in m_bRedraw is driven by DefaultAndRedraw and ended by BeforeDraw.
 */
#include "CGLView.h"

#include <GL/glu.h>

#include "AfxResources.h"
#include "NumericConstants.h"
#include "UiServices.h"
#include "ViewTilt.h"

IMPLEMENT_DYNCREATE(CGLView, CView)

namespace {

bool& ClassRegistered()
{
    static bool registered = false;
    return registered;
}

// A requested redraw blinks once: one pass with the blink byte set, one without.
constexpr int kBlinkPasses = 2;

}  // namespace

bool IsGLViewClassRegistered() { return ClassRegistered(); }

CGLView::CGLView() = default;

CGLView::~CGLView() = default;

BOOL CGLView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    // The flag is shared by all views, so one successful registration serves them all, based on
    // the class requested at that time or, if that is not found, on DefWindowProc. CS_OWNDC gives
    // each window a device context that keeps its state between paints. A failed registration
    // leaves the flag false, and the next window tries again.
    if (!ClassRegistered()) {
        WNDCLASS wc{};
        const char* requested = cs.lpszClass != nullptr ? cs.lpszClass : kDefaultClassName;
        if (!GetClassInfo(nullptr, requested, &wc))
            wc.lpfnWndProc = ::DefWindowProc;
        wc.style |= CS_OWNDC;
        wc.lpszClassName = kClassName;
        ClassRegistered() = RegisterClass(&wc) != 0;
    }
    cs.lpszClass = kClassName;
    // A top-level view's window is made with the menu that Create loaded.
    if ((cs.style & WS_CHILD) == 0 && m_pMenu != nullptr)
        cs.hMenu = AfxMenuHandle(m_pMenu);
    return TRUE;
}

LRESULT CGLView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_RBUTTONDOWN) {
        m_lastRButtonWParam = wParam;
        m_lastRButtonLParam = lParam;
        return DefWindowProc(msg, wParam, lParam);
    }
    return CView::WindowProc(msg, wParam, lParam);
}

// The engine paints on WM_PAINT before the view sees it.
void CGLView::OnDraw(CDC*) {}

void CGLView::TiltViewVolume(CDrawParams* params, CViewVolume& volume)
{
    if (params == nullptr || params->m_nRenderType != CGLViewEngine::kRenderType3D || m_pModel == nullptr)
        return;
    CViewVolume modelVolume;
    m_pModel->GetViewVolume(modelVolume);
    UniteTiltedVolume(modelVolume, volume);
}

void CGLView::OnFontCreated(CRenderDC*) {}

void CGLView::DrawExtra(CRenderDC*, CDrawParams*) {}

void CGLView::ReservedHook(int) {}

// True means that the selection pass ran, not that it hit something; the hits are left in m_hits.
bool CGLView::Pick(int x, int y)
{
    if (!m_bPicking)
        return false;
    if (!m_engine.MakeCurrent(true)) {
        m_engine.MakeCurrent(false);
        return false;
    }
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    m_hits.Reset();
    // GL needs the buffer before it enters selection mode.
    glSelectBuffer(CPickHitBuffer::kCapacity, m_hits.Entries());
    glRenderMode(GL_SELECT);
    glInitNames();

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window y grows downward and GL's upward: in a viewport 400 high, y = 30 becomes 370. The
    // pick matrix has to be multiplied in before glOrtho, so that it narrows the finished
    // projection to the aperture.
    gluPickMatrix(x, viewport[3] - y, m_nPickAperture, m_nPickAperture, viewport);
    // The volume's own z values: the render pass's negated pair is the same range for the
    // z-symmetric volumes that models produce.
    double r[6];
    m_engine.ViewVolume().GetRanges(r);
    glOrtho(r[0], r[1], r[2], r[3], r[4], r[5]);
    glMatrixMode(GL_MODELVIEW);

    CDrawParams params;
    m_engine.GetDrawParams(params);
    params.m_nInteractionMode = CGLViewEngine::kInteractionSelect;
    if (m_pModel != nullptr)
        m_pModel->Draw(&m_engine.GetRenderDC(), &params);
    DrawExtra(&m_engine.GetRenderDC(), &params);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Leaving selection mode returns the number of hit records, or a negative value when the
    // buffer overflowed.
    m_hits.SetHitCount(glRenderMode(GL_RENDER));
    glMatrixMode(static_cast<GLenum>(mode));
    m_engine.MakeCurrent(false);
    return true;
}

void CGLView::OnSetLightPosition(float*) {}

void CGLView::ApplyTilt(CRenderDC*, CDrawParams* params)
{
    if (params == nullptr || params->m_nRenderType != CGLViewEngine::kRenderType3D)
        return;
    // GL applies the later rotation to the vertices first: around y, then around x.
    glRotated(g_viewTiltDegrees, 1.0, 0.0, 0.0);
    glRotated(-g_viewTiltDegrees, 0.0, 1.0, 0.0);
}

void CGLView::OnGLInit(CRenderDC*, CDrawParams*) {}

// With the blink byte at 0, a request takes two passes: the first sets the byte to 1 and keeps
// m_bRedraw, the second sets it back to 0 and clears m_bRedraw. This needs the byte to survive
// from one pass to the next.
void CGLView::BeforeDraw(CRenderDC*, CDrawParams* params)
{
    if (!m_bRedraw || params == nullptr)
        return;
    if (params->m_bBlink == 0) {
        params->m_bBlink = 1;
    } else {
        params->m_bBlink = 0;
        m_bRedraw = 0;
    }
}

LRESULT CGLView::DefaultAndRedraw(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProc(msg, wParam, lParam);
    // Bounded: without an engine attached nothing would ever clear the request.
    for (int pass = 0; m_bRedraw && pass < kBlinkPasses; ++pass) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
    return result;
}

int CGLView::Create(CWnd* parent, LPCSTR title, int x, int y, int cx, int cy, UINT id)
{
    BOOL created = FALSE;
    if (parent != nullptr) {
        created = CreateEx(kExStyle, nullptr, title, WS_CHILD, x, y, cx, cy, parent->GetSafeHwnd(), id);
    } else {
        // The menu has to be found before CreateEx, which runs PreCreateWindow, where it is
        // attached. If it is missing, the user is told and the window is still created without it.
        m_pMenu = AfxResources().FindMenu(id);
        if (m_pMenu == nullptr)
            AfxMessageBox(kMenuLoadFailed);
        created = CreateEx(kExStyle, nullptr, title, kTopLevelStyle, x, y, cx, cy, nullptr, 0);
    }
    if (!created)
        return 0;
    // Shown: the window layer has no separate show call, visibility is the style bit.
    SetWindowLongPtr(m_hWnd, GWL_STYLE, GetWindowLongPtr(m_hWnd, GWL_STYLE) | WS_VISIBLE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    return 1;
}
