// Drawing of a cell edge: its vertex strip for the mesh-edge pass, else its side curve.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CBundleMorphism.h"
#include "CCellEdge.h"
#include "CVertex.h"
#include "CurveSampler.h"
#include "DrawParams.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "RenderDC.h"

namespace {

// One buffer for every edge: drawing is single-threaded and the points live for one call.
MorphPoint g_drawBuffer[CCellEdge::kMaxDrawPoints];

// The number of curve points for an edge of this length: one per pixelStep pixels, at least
// the minimum; a pixel size that is zero or not finite (no view) also gives the minimum.
int DrawPointCount(double length, const CRenderDC* renderDC)
{
    const double pixelSize = renderDC != nullptr ? renderDC->PixelsToWorld(g_modelContext.pixelStep) : 0.0;
    const double wanted = length / pixelSize;
    if (!(pixelSize > 0.0) || !std::isfinite(wanted)) return CCellEdge::kMinDrawPoints;
    if (std::trunc(wanted) > CCellEdge::kMaxDrawPoints) return CCellEdge::kMaxDrawPoints;
    return std::max(static_cast<int>(wanted), CCellEdge::kMinDrawPoints);
}

}  // namespace

void CCellEdge::Draw(CRenderDC* renderDC, const CDrawParams* drawParams) const
{
    glPushAttrib(GL_CURRENT_BIT);
    glColor4d(0.0, 0.0, 0.0, 0.0);
    if (drawParams != nullptr && drawParams->m_bRenderBit3 != 0) {
        DrawVertexStrip();
    } else if (m_length > num::kTolerance) {
        DrawSideCurve(renderDC);
    }
    glPopAttrib();
}

void CCellEdge::DrawVertexStrip() const
{
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= m_innerCount + 1; ++i)
        if (const CVertex* v = GetVertex(i)) v->GlVertex();
    glEnd();
}

void CCellEdge::DrawSideCurve(const CRenderDC* renderDC) const
{
    if (m_pSideCurve == nullptr) return;
    const int n = DrawPointCount(m_length, renderDC);
    m_pSideCurve->Sample(n, g_drawBuffer);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) glVertex3d(g_drawBuffer[i].x, g_drawBuffer[i].y, g_drawBuffer[i].z);
    glEnd();
}
