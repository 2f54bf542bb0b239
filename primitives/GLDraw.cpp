// Lines and arrows along the kernel's straight lines.
#include "GLHelpers.h"

#include <GL/glu.h>

#include "Frame.h"
#include "SMat.h"
#include "StraightLine.h"

namespace {

constexpr int kAxisZ = 2;
constexpr double kArrowConeRadius = 0.02;  // per arrow length
constexpr double kArrowConeHeight = 0.1;   // per arrow length
constexpr int kArrowConeSlices = 20;
constexpr int kArrowConeStacks = 2;

void DrawCone(double length) {
    GLUquadric* quadric = gluNewQuadric();
    if (quadric == nullptr) {
        return;
    }
    gluCylinder(quadric, kArrowConeRadius * length, 0.0, kArrowConeHeight * length, kArrowConeSlices,
                kArrowConeStacks);
    gluDeleteQuadric(quadric);
}

}  // namespace

void GLDrawLine(const StraightLine* line, CGLColor color, double length) {
    if (line == nullptr) {
        return;
    }
    SMat end;
    line->GetPointAt(length, end);
    const bool lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lighting) {
        glDisable(GL_LIGHTING);
    }
    glColor3f(color.r, color.g, color.b);
    glBegin(GL_LINES);
    glVertex3d(line->point(1), line->point(2), line->point(3));
    glVertex3d(end(1), end(2), end(3));
    glEnd();
    if (lighting) {
        glEnable(GL_LIGHTING);
    }
}

// The cone is drawn in the frame whose z axis is the line, so a null line has nothing to place
// it by and draws nothing at all.
void GLDrawArrow(const StraightLine* line, CGLColor color, double length) {
    if (line == nullptr) {
        return;
    }
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT);
    GLDrawLine(line, color, length);
    Frame along;
    along.SetFromLine(kAxisZ, *line);
    GLMultFrame(along);
    glTranslated(0.0, 0.0, length);
    DrawCone(length);
    glPopAttrib();
    glPopMatrix();
}
