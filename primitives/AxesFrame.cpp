/*
 * Draws three coloured axis lines from the origin and a head on each, in fixed-function OpenGL.
 * Draw works out one length shared by all axes, from which the head size follows, switches off
 * state that would disturb the lines, draws them and then picks flat or conical heads. OpenGL
 * state is saved at the start and put back at the end; with show at 0 nothing is touched.
 */
#include "AxesFrame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "GLHelpers.h"
#include "NumericConstants.h"

namespace {

constexpr double kLengthMargin = 1.15;
constexpr double kHeadRatio = 0.075;  // head length per axis length
constexpr double kFlatHalfWidth = 0.5;  // per head length
constexpr double kConeRadius = 0.2;     // per head length
constexpr int kConeSlices = 12;
constexpr int kConeStacks = 4;

struct AxisColor {
    float r, g, b;
};
constexpr AxisColor kRed{1.0f, 0.0f, 0.0f};
constexpr AxisColor kGreen{0.0f, 0.5f, 0.0f};
constexpr AxisColor kBlue{0.0f, 0.0f, 1.0f};

void ApplyAxisColor(const AxisColor& c) {
    glColor3f(c.r, c.g, c.b);
}

// The two triangles of a flat head on one axis: the tip at length, the base at length - head,
// one triangle widened along each of the two given directions.
void FlatHead(const AxisColor& c, int axis, int side1, int side2, double length, double head) {
    ApplyAxisColor(c);
    for (int side : {side1, side2}) {
        double tip[3] = {0, 0, 0};
        double corner[3] = {0, 0, 0};
        double base[3] = {0, 0, 0};
        tip[axis] = length;
        corner[axis] = length - head;
        corner[side] = kFlatHalfWidth * head;
        base[axis] = length - head;
        glVertex3dv(tip);
        glVertex3dv(corner);
        glVertex3dv(base);
    }
}

// Moves the matrix to the axis end and builds the cone along local +z, so the base sits at length
// and the apex at length + head, beyond the line. The translation is left in place, so callers
// bracket the call with a matrix push and pop.
void Cone(const AxisColor& c, GLUquadric* quadric, double length, double head) {
    ApplyAxisColor(c);
    glTranslated(0.0, 0.0, length);
    gluCylinder(quadric, kConeRadius * head, 0.0, head, kConeSlices, kConeStacks);
}

}  // namespace

void CAxesFrame::SetLengths(double x, double y, double z) {
    lengths[0] = x;
    lengths[1] = y;
    lengths[2] = z;
}

void CAxesFrame::SetLength(double length) {
    SetLengths(length, length, length);
}

// The longest of the three lengths serves all axes, enlarged by 15%: lengths 1, 2 and 3 give 3.45.
double CAxesFrame::AxisLength() const {
    double longest = -num::kUnbounded;
    for (double l : lengths) {
        longest = std::max(longest, l);
    }
    return kLengthMargin * longest;
}

void CAxesFrame::Draw() {
    if (show == 0) {
        return;
    }
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    for (int i = 0; i < kGLClipPlaneCount; ++i) {
        glDisable(GL_CLIP_PLANE0 + i);
    }
    // Read before the switch-off, because cones are drawn with the lighting found here, while
    // lines and flat heads are drawn without it.
    const bool lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lighting) {
        glDisable(GL_LIGHTING);
    }
    const bool culling = GLSetCullFace(false);

    const double length = AxisLength();
    const double head = kHeadRatio * length;
    DrawLines(length);
    if (arrowStyle == kFlatHeads) {
        DrawFlatHeads(length, head);
        if (lighting) {
            glEnable(GL_LIGHTING);
        }
    } else {
        if (lighting) {
            glEnable(GL_LIGHTING);
        }
        DrawConeHeads(length, head);
    }

    if (culling) {
        GLSetCullFace(true);
    }
    glPopAttrib();
}

void CAxesFrame::DrawLines(double length) {
    glBegin(GL_LINES);
    ApplyAxisColor(kRed);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(length, 0.0, 0.0);
    ApplyAxisColor(kGreen);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, length, 0.0);
    ApplyAxisColor(kBlue);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, length);
    glEnd();
}

void CAxesFrame::DrawFlatHeads(double length, double head) {
    // FlatHead issues only colours and vertices, so one batch holds all six triangles.
    glBegin(GL_TRIANGLES);
    FlatHead(kRed, 0, 1, 2, length, head);
    FlatHead(kGreen, 1, 0, 2, length, head);
    FlatHead(kBlue, 2, 0, 1, length, head);
    glEnd();
}

void CAxesFrame::DrawConeHeads(double length, double head) {
    GLUquadric* quadric = gluNewQuadric();
    // Without a quadric the heads are left out; the lines are already drawn.
    if (quadric == nullptr) {
        return;
    }
    glPushMatrix();
    Cone(kBlue, quadric, length, head);
    glPopMatrix();

    glPushMatrix();
    // Turns local +z onto +x; the -90 degrees about x further down turn it onto +y.
    glRotated(90.0, 0.0, 1.0, 0.0);
    Cone(kRed, quadric, length, head);
    glPopMatrix();

    glPushMatrix();
    glRotated(-90.0, 1.0, 0.0, 0.0);
    Cone(kGreen, quadric, length, head);
    glPopMatrix();
    gluDeleteQuadric(quadric);
}
