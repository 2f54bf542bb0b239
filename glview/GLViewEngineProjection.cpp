#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "CWaitCursor.h"
#include "GLHelpers.h"
#include "GLViewEngineScope.h"
#include "NumericConstants.h"
#include "ViewTilt.h"

namespace {

// A flat extent below this share of the other is balanced to it, so that a profile seen edge
// on does not fill the window as a line.
constexpr double kFlatExtentRatio = 0.1;
// The box shown when the model gives nothing valid.
constexpr double kFallbackExtent = 10.0;

constexpr GLdouble kMirrorX[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

CViewParams CGLViewEngine::MakeViewParams(int reset) const
{
    CViewParams vp(m_drawParams.m_nRenderType);
    vp.resetView = reset;
    vp.width = m_nWidth;
    vp.height = m_nHeight;
    vp.model = m_pModel;
    return vp;
}

void CGLViewEngine::BalanceFlatVolume()
{
    const double ex = m_unfittedVolume.GetExtentAt(0);
    const double ey = m_unfittedVolume.GetExtentAt(1);
    const double larger = std::max(ex, ey);
    if (std::min(ex, ey) >= kFlatExtentRatio * larger) return;
    m_unfittedVolume.SetAxisSize(0, larger);
    m_unfittedVolume.SetAxisSize(1, larger);
}

void CGLViewEngine::MakeVolumeShowable()
{
    if (!m_unfittedVolume.IsValid(true)) {
        m_unfittedVolume.MakeCubic();
        if (!m_unfittedVolume.IsValid(true)) {
            const double fallback[6] = {0, kFallbackExtent, 0, kFallbackExtent, 0, kFallbackExtent};
            m_unfittedVolume.SetRanges(fallback);
        }
    }
    if (m_drawParams.m_bKeepAspect) BalanceFlatVolume();
}

void CGLViewEngine::Resize(CViewParams& vp)
{
    SetupPalette();
    m_nWidth = vp.width;
    m_nHeight = vp.height;
    MakeVolumeShowable();
    UpdateView(vp);
}

void CGLViewEngine::UpdateView(CViewParams& vp)
{
    if (m_nHostKind == kHostWindowlessControl) {
        m_bModelViewReady = 0;
        return;
    }
    MakeCurrent(true);
    SetupModelView(vp);
    MakeCurrent(false);
    if (!IsBusy() && m_nHostKind != kHostWindowedControl) RedrawWindow();
}

void CGLViewEngine::ApplyDefaultTilt()
{
    CViewVolume own;
    m_pModel->GetViewVolume(own);
    const double tiltRadians = g_viewTiltDegrees * num::kDegToRad;
    const auto tilt = static_cast<GLfloat>(g_viewTiltDegrees);
    glTranslated(0.0, std::sin(tiltRadians) * own.GetExtent(3) * 0.5, 0.0);
    glRotatef(tilt, 1.0f, 0.0f, 0.0f);
    glRotatef(-tilt, 0.0f, 1.0f, 0.0f);
}

void CGLViewEngine::SetupModelView(CViewParams& vp)
{
    if (m_pModel == nullptr) return;
    FitVolumeToAspect();
    SetupProjection();
    glMatrixMode(GL_MODELVIEW);
    if (vp.resetView) glLoadIdentity();
    m_nOrientation = m_pModel->GetOrientationSign();
    m_pModel->UpdateAxesSize(vp.renderType);
    m_viewVolume.GetCenter(m_pivot);
    if (vp.resetView) {
        if (m_pView != nullptr)
            m_pView->ApplyTilt(&m_renderDC, &m_drawParams);
        else if (vp.renderType == kRenderType3D)
            ApplyDefaultTilt();
        if (m_nOrientation < 0) glMultMatrixd(kMirrorX);
    }
    m_bModelViewReady = 1;
}

// Without a client area there is no aspect to fit: w / h would write infinities into the box.
// The fit starts from the unfitted volume, so the same window size always gives the same box.
void CGLViewEngine::FitVolumeToAspect()
{
    if (!HasSize()) return;
    m_viewVolume.Assign(m_unfittedVolume);
    if (!m_drawParams.m_bKeepAspect) return;
    const double w = m_nWidth;
    const double h = m_nHeight;
    const double ex = m_viewVolume.GetExtentAt(0);
    const double ey = m_viewVolume.GetExtentAt(1);
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    m_viewVolume.GetAxisMinMax(0, &xmin, &xmax);
    m_viewVolume.GetAxisMinMax(1, &ymin, &ymax);
    if (xmax == num::kUnbounded) {
        const double half = ey * (w / h) * 0.5;
        m_viewVolume.SetAxisRange(1, xmin - half, xmin + half);
    } else if (ymax == num::kUnbounded) {
        const double half = ex * (h / w) * 0.5;
        m_viewVolume.SetAxisRange(2, ymin - half, ymin + half);
    } else if (w / ex > h / ey) {
        const double half = ey * (w / h) * 0.5;
        const double cx = (xmin + xmax) * 0.5;
        m_viewVolume.SetAxisRange(1, cx - half, cx + half);
    } else {
        const double half = ex * (h / w) * 0.5;
        const double cy = (ymin + ymax) * 0.5;
        m_viewVolume.SetAxisRange(2, cy - half, cy + half);
    }
}

// Without a client area the projection stays dirty and is built once the window has a size.
void CGLViewEngine::SetupProjection()
{
    if (!HasSize()) {
        m_bProjectionDirty = 1;
        return;
    }
    glViewport(0, 0, m_nWidth, m_nHeight);
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double r[6];
    m_viewVolume.GetRanges(r);
    glOrtho(r[0], r[1], r[2], r[3], -r[5], -r[4]);
    glMatrixMode(static_cast<GLenum>(mode));
    m_bProjectionDirty = 0;
}

void CGLViewEngine::UpdateVolumeFromModel()
{
    if (m_pModel == nullptr) return;
    m_pModel->ComputeViewVolume(m_viewVolume);
    m_viewVolume.GetAxisRange(2, m_depthRange);
    if (m_pView != nullptr) m_pView->TiltViewVolume(&m_drawParams, m_viewVolume);
    m_unfittedVolume.Assign(m_viewVolume);
}

LRESULT CGLViewEngine::OnSize(WPARAM, LPARAM lParam)
{
    if (m_hDC == nullptr) return 0;
    // Stored even without a model, so that pixel conversions always use the real client size.
    m_nWidth = LOWORD(static_cast<std::uintptr_t>(lParam));
    m_nHeight = HIWORD(static_cast<std::uintptr_t>(lParam));
    if (m_pModel == nullptr) return 1;
    if (MakeCurrent(true)) glClear(GL_COLOR_BUFFER_BIT);
    MakeCurrent(false);
    CViewParams vp = MakeViewParams(0);
    Resize(vp);
    return 1;
}

LRESULT CGLViewEngine::OnNewModel(WPARAM, LPARAM)
{
    if (m_pModel == nullptr) return 0;
    m_pModel->AttachView(m_hDC, m_hGLRC, this);
    UpdateVolumeFromModel();
    CViewParams vp = MakeViewParams(1);
    UpdateView(vp);
    return 1;
}

LRESULT CGLViewEngine::OnModelUpdated(WPARAM, LPARAM)
{
    if (m_pModel == nullptr) return 0;
    {
        const CWaitCursor wait;  // the model is meshed again, for seconds on a fine resolution
        m_pModel->Update(true);
    }
    UpdateVolumeFromModel();
    CViewParams vp = MakeViewParams(1);
    UpdateView(vp);
    return 1;
}

void CGLViewEngine::GetGLMatrix(GLenum which, Mat& out)
{
    CCurrentScope scope(*this);
    GLGetMatrix4(which, out);
}

BOOL CGLViewEngine::ScreenToWorld(const POINT& pt, double* x, double* y)
{
    if (!HasSize() || x == nullptr || y == nullptr) return FALSE;
    double r[6];
    m_viewVolume.GetRanges(r);
    *x = r[0] + (r[1] - r[0]) * pt.x / m_nWidth;
    *y = r[2] + (r[3] - r[2]) * (m_nHeight - pt.y) / m_nHeight;
    return TRUE;
}

BOOL CGLViewEngine::WorldToScreen(double x, double y, double z, POINT* out)
{
    if (out == nullptr) return FALSE;
    CCurrentScope scope(*this);
    if (!scope.IsCurrent()) return FALSE;
    GLdouble projection[16] = {};
    GLdouble modelview[16] = {};
    GLint viewport[4] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    if (projection[0] == 0.0 || projection[5] == 0.0) return FALSE;
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return FALSE;
    out->x = static_cast<LONG>(wx);
    out->y = static_cast<LONG>(wy);
    return TRUE;
}

BOOL CGLViewEngine::PointToScreen(const SMat& p, POINT* out)
{
    return WorldToScreen(p(1), p(2), p(3), out);
}
