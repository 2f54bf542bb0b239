// A swept segment drawn as its band of quads, or as meridians and rims in wire frame.
#include <GL/gl.h>

#include <cmath>

#include "CSORJoint.h"
#include "CSORSegment.h"
#include "DrawParams.h"
#include "Mat.h"
#include "NumericConstants.h"

namespace {

// Length of a drawn normal, in model units.
constexpr double kNormalLength = 3.0;

}  // namespace

bool CSORSegment::CanDraw() const
{
    return m_table != nullptr && m_element != nullptr && m_element->IsComplete() && m_start != nullptr &&
           m_end != nullptr && m_sampleCount >= 0 && m_angular >= 1 && m_table->GetRows() >= m_angular;
}

// Points coincide within the kernel's tolerance, the one every equality test uses. Far from the
// origin two samples of one point may lie a rounding further apart; they then make a band that
// thin, which is drawn as it is rather than passing over a real length there.
bool CSORSegment::IsRowDrawn(int i) const
{
    const C2DPoint p = GetProfilePoint(i);
    const C2DPoint q = GetProfilePoint(i + 1);
    return std::hypot(q.x - p.x, q.y - p.y) > num::kTolerance;
}

void CSORSegment::SendVertex(int i, int a, bool withNormal) const
{
    double p[3];
    double n[3];
    GetVertex(i, a, p, n);
    if (withNormal) glNormal3dv(n);
    glVertex3dv(p);
}

void CSORSegment::Draw(CDrawParams* params) const
{
    if (!CanDraw()) return;
    if (params->m_bWireFrame != 0 || params->m_bOutline != 0) {
        DrawWire(params->m_bWireFrame == 0);
        return;
    }
    DrawSolid(params);
    if (params->m_bShowNormals != 0) DrawNormals();
}

void CSORSegment::DrawSolid(const CDrawParams* params) const
{
    const bool natural = params->m_bNaturalWinding != 0;
    const bool withNormal = params->m_bWireFrame == 0;
    glBegin(GL_QUADS);
    for (int i = 0; i <= m_sampleCount; ++i) {
        if (!IsRowDrawn(i)) continue;
        for (int a = 0; a < m_angular; ++a) {
            if (natural) {
                SendVertex(i, a, withNormal);
                SendVertex(i, a + 1, withNormal);
                SendVertex(i + 1, a + 1, withNormal);
                SendVertex(i + 1, a, withNormal);
            } else {
                SendVertex(i + 1, a, withNormal);
                SendVertex(i + 1, a + 1, withNormal);
                SendVertex(i, a + 1, withNormal);
                SendVertex(i, a, withNormal);
            }
        }
    }
    glEnd();
}

void CSORSegment::DrawNormals() const
{
    glBegin(GL_LINES);
    for (int i = 0; i <= m_sampleCount + 1; ++i) {
        for (int a = 0; a <= m_angular; ++a) {
            double p[3];
            double n[3];
            GetVertex(i, a, p, n);
            glVertex3dv(p);
            glVertex3d(p[0] + kNormalLength * n[0], p[1] + kNormalLength * n[1], p[2] + kNormalLength * n[2]);
        }
    }
    glEnd();
}

void CSORSegment::DrawWire(bool withNormal) const
{
    glPushAttrib(GL_CURRENT_BIT);
    glColor4d(0.0, 0.0, 0.0, 0.0);
    const int spacing = m_meridians > 0 ? m_angular / m_meridians : 0;
    for (int j = 0; j < m_meridians; ++j) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= m_sampleCount + 1; ++i) SendVertex(i, j * spacing, withNormal);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int a = 0; a < m_angular; ++a) {
        SendVertex(0, a, withNormal);
        SendVertex(0, a + 1, withNormal);
        SendVertex(m_sampleCount + 1, a + 1, withNormal);
        SendVertex(m_sampleCount + 1, a, withNormal);
    }
    glEnd();
}
