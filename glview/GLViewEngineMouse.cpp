#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GLHelpers.h"
#include "GLViewEngineScope.h"
#include "NumericConstants.h"

namespace {

// The rotation scale when the view volume's maximum corner gives none.
constexpr double kFallbackRotationScale = 10.0;
constexpr int kHomogeneous = 4;

}  // namespace

void CGLViewEngine::OnLButtonDown(UINT flags, int x, int y)
{
    m_ptLast = {x, y};
    m_ptDown = {x, y};
    if (m_pView != nullptr && m_pView->Pick(x, y) && m_drawParams.m_nInteractionMode == kInteractionSelect) return;
    if ((flags & MK_SHIFT) != 0) {
        if (IsMouseOpEnabled(kOpPan)) m_nMouseMode = kMousePan;
        return;
    }
    if (m_drawParams.m_nRenderType == kRenderType3D && IsMouseOpEnabled(kOpRotate)) m_nMouseMode = kMouseRotate;
}

void CGLViewEngine::OnRButtonDown(UINT, int x, int y)
{
    m_ptLast = {x, y};
    if (IsMouseOpEnabled(kOpZoom)) m_nMouseMode = kMouseZoom;
}

void CGLViewEngine::OnButtonUp(WPARAM, LPARAM) { m_nMouseMode = kMouseNone; }

void CGLViewEngine::MouseStep(UINT flags, int x, int y)
{
    const bool left = (flags & MK_LBUTTON) != 0;
    const bool right = (flags & MK_RBUTTON) != 0;
    if (m_nMouseMode == kMouseRotate && left) {
        const int moved = std::abs(m_ptDown.y - y) + std::abs(m_ptDown.x - x);
        if (moved <= m_nRotateThreshold) return;
        MouseRotate(m_ptLast.x, m_ptLast.y, x, y);
    } else if (m_nMouseMode == kMouseZoom && right) {
        MouseZoom(m_ptLast.x, m_ptLast.y, x, y);
    } else if (m_nMouseMode == kMousePan && left) {
        MousePan(m_ptLast.x, m_ptLast.y, x, y);
    } else {
        return;
    }
    m_ptLast = {x, y};
}

void CGLViewEngine::OnMouseMove(UINT flags, int x, int y)
{
    if ((flags & (MK_LBUTTON | MK_RBUTTON)) == 0) return;
    const bool dragging = (m_nMouseMode == kMouseRotate && (flags & MK_LBUTTON) != 0) ||
                          (m_nMouseMode == kMouseZoom && (flags & MK_RBUTTON) != 0) ||
                          (m_nMouseMode == kMousePan && (flags & MK_LBUTTON) != 0);
    if (!dragging) return;
    try {
        MouseStep(flags, x, y);
    } catch (const CMatrExeption&) {
        // A singular modelview: the step is dropped, the drag goes on.
        MakeCurrent(false);
    }
    RedrawWindow();
}

bool CGLViewEngine::ReadWorldDelta(int x0, int y0, int x1, int y1, double& dx, double& dy)
{
    double wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
    if (!ScreenToWorld(POINT{x0, y0}, &wx0, &wy0) || !ScreenToWorld(POINT{x1, y1}, &wx1, &wy1)) return false;
    dx = wx1 - wx0;
    dy = wy1 - wy0;
    return true;
}

bool CGLViewEngine::MouseRotate(int x0, int y0, int x1, int y1)
{
    if (x0 == x1 && y0 == y1) return false;
    MakeCurrent(true);
    double dx = 0, dy = 0;
    if (!ReadWorldDelta(x0, y0, x1, y1, dx, dy)) {
        MakeCurrent(false);
        return false;
    }
    Mat inverse(kHomogeneous, kHomogeneous);
    GetGLMatrix(GL_MODELVIEW_MATRIX, inverse);
    inverse.Invert();

    const double o = m_nOrientation;
    Mat eyeAxis(kHomogeneous, 1);
    const bool aboutX = IsMouseOpEnabled(kOpRotateAboutX);
    const bool aboutY = IsMouseOpEnabled(kOpRotateAboutY);
    if (aboutX && aboutY) {
        eyeAxis(1) = -dy;
        eyeAxis(2) = dx;
    } else if (aboutX) {
        eyeAxis(1) = -dy >= 0 ? -o : o;
    } else if (aboutY) {
        eyeAxis(2) = dx >= 0 ? -o : o;
    } else {
        MakeCurrent(false);
        return false;
    }
    const Mat modelAxis = inverse * eyeAxis;
    SMat axis(modelAxis(1), modelAxis(2), modelAxis(3));

    double scale = m_viewVolume.GetMaxCornerMin();
    if (scale < num::kTolerance) scale = kFallbackRotationScale;
    return RotateAbout(std::atan2(std::sqrt(dx * dx + dy * dy), scale), axis);
}

void CGLViewEngine::SendPendingTransform()
{
    HWND hwnd = WindowHandle();
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_GLVIEW_PENDINGTRANSFORM, 0, 0);
}

bool CGLViewEngine::IsUsableRotation(double angle, const SMat& axis)
{
    for (int i = 1; i <= 3; ++i) {
        if (!std::isfinite(axis(i))) return false;
    }
    return std::isfinite(angle) && axis.Norm() >= num::kTolerance;
}

bool CGLViewEngine::RotateAbout(double angle, SMat& axis)
{
    if (!IsUsableRotation(angle, axis)) {
        MakeCurrent(false);
        return false;
    }
    axis.Normalize();
    if (m_drawParams.m_nInteractionMode == kInteractionReport) {
        m_pending.angle = angle;
        m_pending.axis.direction = axis;
        m_pending.translation.Set(0.0, 0.0, 0.0);
        SendPendingTransform();
    } else {
        glMatrixMode(GL_MODELVIEW);
        StraightLine line(axis);
        GLRotateAboutLine(m_nOrientation < 0 ? -angle : angle, line);
    }
    glMatrixMode(GL_MODELVIEW);
    MakeCurrent(false);
    return true;
}

// The projection gives the pivot with y from the bottom; the mouse has it from the top.
//
// A drag zooms by the ratio of its ends' distances from the pivot. Near the pivot that ratio has
// no bound and rests on the pixel the pivot rounds to: a press two pixels beside it, dragged to
// the window's edge, magnified a hundredfold, right into the model. So steps that start or end
// inside a small disc around the pivot change nothing, as a step on the pivot itself would zoom
// by 0 or infinity; one drag then zooms by at most its farthest distance over the disc's radius.
bool CGLViewEngine::MouseZoom(int x0, int y0, int x1, int y1)
{
    POINT pivot{0, 0};
    if (!PointToScreen(m_pivot, &pivot)) return false;
    pivot.y = m_nHeight - pivot.y;
    const double d0 = std::hypot(static_cast<double>(x0 - pivot.x), static_cast<double>(y0 - pivot.y));
    const double d1 = std::hypot(static_cast<double>(x1 - pivot.x), static_cast<double>(y1 - pivot.y));
    const double disc = std::max(1.0, kZoomPivotDiscShare * std::min(m_nWidth, m_nHeight));
    if (d0 < disc || d1 < disc) return false;
    ChangeViewVolume([&](CViewVolume& v) { v.ZoomWithDepth(d0 / d1, m_depthRange); });
    return true;
}

void CGLViewEngine::MousePan(int x0, int y0, int x1, int y1)
{
    double dx = 0, dy = 0;
    if (!ReadWorldDelta(x0, y0, x1, y1, dx, dy)) return;
    if (!IsMouseOpEnabled(kOpPanX)) dx = 0.0;
    if (!IsMouseOpEnabled(kOpPanY)) dy = 0.0;
    if (!IsMouseOpEnabled(kOpPanX) && !IsMouseOpEnabled(kOpPanY)) return;
    if (m_drawParams.m_nInteractionMode != kInteractionReport) {
        ChangeViewVolume([&](CViewVolume& v) { v.Translate(-dx, -dy, 0.0); });
    } else {
        Mat modelview(kHomogeneous, kHomogeneous);
        GetGLMatrix(GL_MODELVIEW_MATRIX, modelview);
        Mat rotation(3, 3);
        rotation.CopyBlock(modelview);
        rotation.Transpose();
        const Mat moved = rotation * SMat(dx, dy, 0.0);
        m_pending.translation.Set(moved(1), moved(2), moved(3));
        m_pending.angle = 0.0;
        SendPendingTransform();
    }
    m_bProjectionDirty = 1;
}
