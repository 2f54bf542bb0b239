// The drawing operations of Frame: the only part of the frame that talks to OpenGL.
#include "Frame.h"

#include <GL/gl.h>

void Frame::GLVertex(double x, double y, double z) const {
    SMat p(x, y, z);
    PointToGlobal(p);
    glVertex3d(p(1), p(2), p(3));
}

void Frame::DrawRectangle(double w, double h) const {
    glBegin(GL_QUADS);
    GLVertex(-w, -h, 0.0);
    GLVertex(-w, h, 0.0);
    GLVertex(w, h, 0.0);
    GLVertex(w, -h, 0.0);
    glEnd();
}

void Frame::MultGLMatrix() {
    double m[16];
    GetGLMatrix(m);
    glMultMatrixd(m);
}
