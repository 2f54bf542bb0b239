// The swept section's drawing: its cells (solid or as the wire frame of their edges), its
// covers, the curve of the profile point being edited and the translucent cross-position plane.
#include <GL/gl.h>

#include "C3DSection.h"
#include "CCellEdge.h"
#include "CPrPoint.h"
#include "DrawParams.h"
#include "ExceptMeshing.h"
#include "GLHelpers.h"
#include "ModelContext.h"

namespace {

// Selection draws name the section.
constexpr int kSelectionMode = 1;
// Bits of the draw options: the highlight at the cross position, the edited point's curve.
constexpr int kHighlightOption = 1;
// Options are tested bit by bit, so the values stay distinct powers of two: 2 asks for the curve
// alone, 3 for the curve and the highlight.
constexpr int kCurveOption = 2;
// The cross-position plane: no axis thinner than this share of the largest extent, a margin
// round the section, and its colour.
constexpr double kThinAxisShare = 0.1;
// Half the plane's side as a share of the extent: 0.6 makes a side 1.2 times the extent, a tenth
// over at each end.
constexpr double kPlaneHalfShare = 0.6;
constexpr float kPlaneColor[4] = {1.0f, 0.2f, 0.0f, 0.17f};

}  // namespace

void C3DSection::DrawSurface(CRenderDC* dc, CDrawParams* params)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    CSection::DrawSurface(dc, params);
    // Only the attributes have been pushed by now, so this exit pops just those. The pick name has
    // to be pushed below it, or it would stay on the name stack.
    if (IsClippingOff()) {
        EndSurface(params);
        glPopAttrib();
        return;
    }
    const bool selecting = params->m_nInteractionMode == kSelectionMode;
    if (selecting) PushPickName();
    if (params->m_bNoSurface == 0) {
        if (params->m_bWireFrame != 0) {
            PushActive();
            for (CCellEdge* edge : m_grid.GetEdgeList()) edge->Draw(dc, params);
            g_modelContext.PopAndApply();
        }
        if (IsUseColor()) GLSetTransparency(true);
    }
    // The end curves are refreshed only by the draw that switches the wire frame on; storing the
    // mode keeps later draws from repeating it.
    if (params->m_bWireFrame != GetWireFrameState()) {
        if (params->m_bWireFrame != 0) RunRepairing([this] { m_grid.UpdateEndCurves(); });
        SetWireFrameState(params->m_bWireFrame);
    }
    if (params->m_bNoSurface == 0) {
        m_grid.Draw(dc, params);
        if (params->m_bSurface != 0 || params->m_bOutline != 0) DrawCovers(dc, params);
        if (IsUseColor()) GLSetTransparency(false);
    }
    // The attributes come back first so that the curve does not inherit the cells' colour and
    // enables; the section's pick name stays on until the curve is drawn.
    glPopAttrib();
    DrawCurveDecorations(dc, params);
    EndSurface(params);
    if (selecting) glPopName();
}

void C3DSection::DrawCovers(CRenderDC* dc, CDrawParams* params)
{
    for (int e = 0; e < kCoverableEdges; ++e) {
        // A wanted cover may have no cell: AttachCoverEdge makes none for fewer than three sides.
        if (!IsCoverWanted(e) || m_cover[e] == nullptr) continue;
        m_cover[e]->SetPlacement(e == 0 ? m_axis.GetFirstKnot() : m_axis.GetLastKnot());
        m_cover[e]->Draw(dc, params);
    }
}

void C3DSection::DrawCurveDecorations(CRenderDC* dc, CDrawParams* params)
{
    if (m_singlePoint != 0 || (params->m_nOptions & kCurveOption) != 0) m_curveModel.Draw(dc, params);
    if ((params->m_nOptions & kHighlightOption) == 0) return;
    // While a single point is edited, the highlight also needs its joint to exist and be selected.
    if (m_singlePoint != 0) {
        const CPrPoint* joint = GetSingleJoint();
        if (joint == nullptr || !joint->IsSelected()) return;
    }
    m_curveModel.DrawHighlightPoint(GetCrossPosition(), dc, params);
}

void C3DSection::DrawDecorations(CRenderDC* dc, CDrawParams* params)
{
    if (m_option0 != 0 && IsSelected()) DrawCrossPlane();
    CSection::DrawDecorations(dc, params);
}

void C3DSection::DrawCrossPlane()
{
    glPushMatrix();
    double matrix[16];
    GetLocalFrame().GetGLMatrix(matrix);
    glMultMatrixd(matrix);
    CViewVolume box;
    GetExtents(box);
    const double largest = box.GetMaxExtent();
    for (int axis = 1; axis <= 3; ++axis) {
        // With extents of 100 (the largest) and 2 along the first two axes, the second is under 10
        // and grows to 10 about its middle, which gives a quad of 120 by 12. A box without any
        // extent is not widened.
        if (box.GetExtent(axis) >= kThinAxisShare * largest) continue;
        const double mid = box.GetMid(axis);
        box.SetAxisRange(axis, mid - kThinAxisShare * largest / 2.0, mid + kThinAxisShare * largest / 2.0);
    }
    m_planeFrame.origin = SMat(box.GetMid(1), box.GetMid(2), GetCrossPosition());
    const double hx = kPlaneHalfShare * box.GetExtent(1);
    const double hy = kPlaneHalfShare * box.GetExtent(2);
    GLSetTransparency(true);
    glColor4fv(kPlaneColor);
    const SMat& o = m_planeFrame.origin;
    const SMat& ux = m_planeFrame.axes[0];
    const SMat& uy = m_planeFrame.axes[1];
    glBegin(GL_QUADS);
    // The corners go round the rectangle in order; swapping two neighbours would cross its sides.
    for (const auto& [sx, sy] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}) {
        double p[3];
        for (int k = 0; k < 3; ++k) p[k] = o(k + 1) + sx * hx * ux(k + 1) + sy * hy * uy(k + 1);
        glVertex3dv(p);
    }
    glEnd();
    GLSetTransparency(false);
    glPopMatrix();
}
