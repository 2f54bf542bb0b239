#include <iterator>
#include <utility>

#include "GLBusyFlag.h"
#include "GLHelpers.h"
#include "GLViewEngineScope.h"

namespace {

// The placeholder: a pale fill and the outline of a box, drawn with the DC's pen.
constexpr RECT kPlaceholderArea{0, 0, 2000, 2000};
constexpr COLORREF kPlaceholderFill = RGB(255, 255, 200);
constexpr POINT kBoxTopAndBack[] = {{200, 50}, {400, 50}, {300, 100}, {100, 100}, {200, 50}, {200, 200}, {400, 200}, {400, 50}};
constexpr POINT kBoxFront[] = {{200, 200}, {100, 250}, {300, 250}, {400, 200}};
constexpr std::pair<POINT, POINT> kBoxEdges[] = {{{100, 100}, {100, 250}}, {{300, 100}, {300, 250}}};

// Ends a render pass however it leaves: the attributes it pushed come off the context's stack
// and no context stays current, so an exception cannot leave the next pass a changed state.
class CPassEnd {
public:
    explicit CPassEnd(HDC hdc) : m_hDC(hdc) {}
    ~CPassEnd()
    {
        if (m_bPushed) glPopAttrib();
        wglMakeCurrent(m_hDC, nullptr);
    }
    CPassEnd(const CPassEnd&) = delete;
    CPassEnd& operator=(const CPassEnd&) = delete;

    void PushLighting()
    {
        glPushAttrib(GL_LIGHTING_BIT);
        m_bPushed = true;
    }

private:
    HDC m_hDC;
    bool m_bPushed = false;
};

}  // namespace

void CGLViewEngine::Paint(CDC* dc) { Render(dc, &m_drawParams, m_pModel); }

void CGLViewEngine::OnPaint()
{
    HWND hwnd = WindowHandle();
    if (!IsWindow(hwnd)) return;
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    // The paint must end even when the pass throws, or the window would stay invalid.
    struct PaintEnd {
        HWND hwnd;
        PAINTSTRUCT* ps;
        ~PaintEnd() { EndPaint(hwnd, ps); }
    } paintEnd{hwnd, &ps};
    CDC paintDC;
    paintDC.Attach(hdc);
    m_drawParams.m_nSymmetryIndex = -1;
    Render(&paintDC, &m_drawParams, m_pModel);
    paintDC.Detach();
}

void CGLViewEngine::DrawPlaceholder(CDC* dc)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr) return;
    dc->FillSolidRect(&kPlaceholderArea, kPlaceholderFill);
    dc->Polyline(kBoxTopAndBack, static_cast<int>(std::size(kBoxTopAndBack)));
    dc->Polyline(kBoxFront, static_cast<int>(std::size(kBoxFront)));
    for (const auto& [from, to] : kBoxEdges) {
        dc->MoveTo(from.x, from.y);
        dc->LineTo(to.x, to.y);
    }
}

void CGLViewEngine::Render(CDC* dc, CDrawParams* params, CBaseModel* model)
{
    if (IsBusy()) return;
    // A windowless control that lost its context draws as one that never had any.
    if (!m_bInitialised || m_hGLRC == nullptr) {
        DrawPlaceholder(dc);
        return;
    }
    if (dc == nullptr || dc->GetSafeHdc() == nullptr || params == nullptr) return;
    m_hDC = dc->GetSafeHdc();
    if (m_nHostKind == kHostWindowlessControl) GivePixelFormat(m_hDC);
    if (m_renderDC.GetSafeHdc() != m_hDC) {
        m_renderDC.Detach();
        m_renderDC.Attach(m_hDC);
    }
    CGLBusyFlag::Scope busy(g_glBusyFlag);
    // Drawing on after a failure would draw into whatever context happens to be current.
    if (!wglMakeCurrent(m_hDC, m_hGLRC)) return;
    CPassEnd passEnd(m_hDC);
    if (!m_bModelViewReady) {
        CViewParams vp = MakeViewParams(1);
        vp.renderType = params->m_nRenderType;
        SetupModelView(vp);
    }
    glShadeModel(GL_SMOOTH);
    passEnd.PushLighting();
    glMatrixMode(GL_MODELVIEW);
    if (m_bProjectionDirty) SetupProjection();
    CreateFontOnce();
    RenderPass(params, model);
}

void CGLViewEngine::CreateFontOnce()
{
    if (!m_renderDC.m_bUseFont || m_bFontCreated) return;
    if (m_renderDC.CreateGLFont()) m_bFontCreated = 1;
    if (m_pView != nullptr) m_pView->OnFontCreated(&m_renderDC);
}

void CGLViewEngine::RenderPass(CDrawParams* params, CBaseModel* model)
{
    if (m_background.IsChanged()) m_background.Apply();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLSetCullFace(m_bOneSided != 0);
    if (m_pView != nullptr) m_pView->BeforeDraw(&m_renderDC, params);
    if (model != nullptr) {
        params->SetRenderMode(model->GetRenderMode());
        model->Draw(&m_renderDC, params);
    }
    if (m_pView != nullptr) m_pView->DrawExtra(&m_renderDC, params);
    // A copy: a drawable may take itself out of the list while it draws.
    const std::vector<IDrawClient*> clients = m_drawClients;
    for (IDrawClient* client : clients) client->Draw(&m_renderDC, params);
    glFinish();
    SwapBuffers(m_hDC);
}
