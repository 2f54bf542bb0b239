// Between the kernel's matrices and frames and OpenGL's column-major matrices. A Mat is stored
// row-major, so a transpose turns one layout into the other.
#include "GLHelpers.h"

#include "Frame.h"
#include "Mat.h"
#include "SMat.h"
#include "StraightLine.h"

namespace {

constexpr int kHomogeneous = 4;

bool IsHomogeneous(const Mat& m) {
    return m.GetRows() == kHomogeneous && m.GetCols() == kHomogeneous;
}

}  // namespace

void GLRotateAboutLine(double angle, const StraightLine& line) {
    Frame turned;
    turned.RotateAboutLine(line, angle);
    SquareMat m(kHomogeneous);
    turned.GetMatrix(m);
    GLMultMatrix(m);
}

void GLTranslateToPoint(const SMat& p) {
    glTranslated(p(1), p(2), p(3));
}

void GLMultFrame(const Frame& f) {
    Frame copy(f);  // reading the matrix may orthonormalise the frame; the caller's stays as it is
    double m[kHomogeneous * kHomogeneous];
    copy.GetGLMatrix(m);
    glMultMatrixd(m);
}

void GLGetModelviewFrame(Frame& out) {
    SquareMat m(kHomogeneous);
    GLGetModelviewMatrix(m);
    out.SetMatrix(m);
}

// Only a 4 x 4 target can take the sixteen values in place; any other shape would be overrun.
void GLGetMatrix(GLenum which, Mat& out) {
    if (IsHomogeneous(out)) {
        GLGetMatrix4(which, out);
        return;
    }
    SquareMat m(kHomogeneous);
    GLGetMatrix4(which, m);
    out.CopyBlock(m);
}

void GLGetMatrix4(GLenum which, Mat& out) {
    if (!IsHomogeneous(out)) {
        out.Resize(kHomogeneous, kHomogeneous);
    }
    glGetDoublev(which, out.GetData());
    out.Transpose();
}

void GLGetModelviewMatrix(Mat& out) {
    GLGetMatrix(GL_MODELVIEW_MATRIX, out);
}

void GLMultMatrix(const Mat& m) {
    Mat h(kHomogeneous, kHomogeneous);
    if (IsHomogeneous(m)) {
        h.CopyValues(m);
    } else {
        h.CopyBlock(m);
        h(kHomogeneous, kHomogeneous) = 1.0;
    }
    h.Transpose();
    glMultMatrixd(h.GetData());
}
