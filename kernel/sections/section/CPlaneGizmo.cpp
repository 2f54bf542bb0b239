/*
 * Draws a plane marker in the frame SetFrame takes from a plane, so SetFrame belongs before Draw.
 * Draw saves the matrix and colour, lets the arrow and the disc share one quadric, then undoes its
 * state changes in reverse order.
 */
#include "CPlaneGizmo.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "GLHelpers.h"
#include "StraightLine.h"

CGLColor g_planeGizmoColor(1.0f, 1.0f, 0.0f);

namespace {

// Arrow proportions in units of the arrow scale.
constexpr double kShaftLength = 9.0;
constexpr double kConeBaseRadius = 0.15;
constexpr double kConeHeight = 1.0;
constexpr float kArrowShade = 0.8f;
constexpr GLint kSlices = 40;
constexpr GLint kStacks = 4;
constexpr GLint kLoops = 4;
constexpr int kNormalAxis = 2;

}  // namespace

CPlaneGizmo::CPlaneGizmo() : m_color(g_planeGizmoColor)
{
    m_color.a = kDiscAlpha;
}

void CPlaneGizmo::SetFrame(const StraightLine& plane) { m_frame.SetFromLine(kNormalAxis, plane); }

void CPlaneGizmo::Draw(double radius)
{
    glPushMatrix();
    GLMultFrame(m_frame);
    // Saves the current colour but no enable flags, so transparency is switched off by a call of
    // its own below.
    glPushAttrib(GL_CURRENT_BIT);
    GLSetTransparency(true);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        DrawArrow(quadric);
        DrawDisc(quadric, radius);
        gluDeleteQuadric(quadric);
    }
    GLSetTransparency(false);
    glPopAttrib();
    glPopMatrix();
}

void CPlaneGizmo::DrawArrow(GLUquadric* quadric) const
{
    const double s = m_arrowScale;
    glPushMatrix();
    // Three components leave alpha at 1, so the arrow is opaque beside the translucent disc.
    glColor3f(m_color.r * kArrowShade, m_color.g * kArrowShade, m_color.b * kArrowShade);
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, kShaftLength * s);
    glEnd();
    // The cone starts where the shaft ends: at scale 2 the shaft reaches 18 and the tip 20.
    glTranslated(0.0, 0.0, kShaftLength * s);
    gluCylinder(quadric, kConeBaseRadius * s, 0.0, kConeHeight * s, kSlices, kStacks);
    glPopMatrix();
}

void CPlaneGizmo::DrawDisc(GLUquadric* quadric, double radius) const
{
    glColor4f(m_color.r, m_color.g, m_color.b, m_color.a);
    gluDisk(quadric, 0.0, radius, kSlices, kLoops);
}
