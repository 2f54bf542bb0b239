// Matrices, frames, lines and arrows handed to OpenGL, read back from the renderer's matrix
// stack and from feedback.
#include "GLHelpers.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Frame.h"
#include "GLCapture.h"
#include "Mat.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "StraightLine.h"

namespace {

using GLMatrix = std::array<double, 16>;  // column-major, as OpenGL keeps it
using num::kPi;
// The renderer keeps its matrices and feedback coordinates in single precision.
constexpr double kGLPrecision = 1e-5;

// The array is column-major while Mat counts from 1 by row and column, so element (i, j) sits at
// index 4 * (j - 1) + (i - 1).
GLMatrix Modelview() {
    GLMatrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Row-major values 1..n*m, so that any transposition or shift shows.
Mat Counting(int rows, int cols) {
    Mat m(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            // The row is the tens digit and the column the units digit: (2, 3) holds 23 and (3, 2)
            // holds 32, so a misplaced value names the cell it came from. Small whole numbers are
            // exact in single precision, which is why the tests can compare them with EXPECT_EQ.
            m(i, j) = 10 * i + j;
        }
    }
    return m;
}

// Where the current modelview sends p.
std::array<double, 3> Apply(const GLMatrix& m, double x, double y, double z) {
    // The point is a column vector with w = 1, so elements 12 to 14 are added as the translation.
    // The bottom row is not used; a test that cares about it has to look at the matrix itself.
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

// The tight default suits matrices whose entries are small whole numbers. Anything that went
// through a sine or cosine needs kGLPrecision instead.
void ExpectPoint(const std::array<double, 3>& actual, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(actual[0], x, tol);
    EXPECT_NEAR(actual[1], y, tol);
    EXPECT_NEAR(actual[2], z, tol);
}

class GLMatrixTest : public GLCaptureTest {};

// --- matrices ---

TEST_F(GLMatrixTest, MultMatrixTakesRowMajorFourByFour) {
    // The call multiplies onto the current matrix, so the modelview equals the argument only
    // because it starts as the identity.
    GLMultMatrix(Counting(4, 4));
    const GLMatrix m = Modelview();
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            // Row 2, column 3 is looked up at index 4 * 2 + 1 = 9 and must be 23; a transposed
            // upload would put 32 there.
            EXPECT_EQ(m[static_cast<std::size_t>(4 * (j - 1) + (i - 1))], 10 * i + j) << i << "," << j;
        }
    }
}

struct EmbedCase {
    int rows;
    int cols;
};

// Any other shape is the top-left block of a zero matrix whose last diagonal element is 1.
TEST_F(GLMatrixTest, MultMatrixEmbedsOtherShapes) {
    // The shapes cover square, wide and tall blocks, and 5x5, which is larger than the target and
    // loses its fifth row and column.
    const EmbedCase cases[] = {{3, 3}, {2, 2}, {3, 4}, {1, 4}, {5, 5}, {4, 2}};
    for (const EmbedCase& c : cases) {
        // Without the reset each product would build on the one from the case before.
        glLoadIdentity();
        GLMultMatrix(Counting(c.rows, c.cols));
        const GLMatrix m = Modelview();
        for (int i = 1; i <= 4; ++i) {
            for (int j = 1; j <= 4; ++j) {
                // A 3x4 source keeps its fourth column, so (3, 4) is 34, while a 3x3 source leaves
                // 0 there. The corner is set afterwards because it is 1 even when the source
                // covers it: 5x5 holds 44 at (4, 4), and that value is not used.
                double expected = (i <= c.rows && j <= c.cols) ? 10 * i + j : 0.0;
                if (i == 4 && j == 4) {
                    expected = 1.0;
                }
                EXPECT_EQ(m[static_cast<std::size_t>(4 * (j - 1) + (i - 1))], expected)
                    << c.rows << "x" << c.cols << " at " << i << "," << j;
            }
        }
    }
}

TEST_F(GLMatrixTest, GetMatrixReadsRowMajor) {
    const Mat source = Counting(4, 4);
    GLMultMatrix(source);
    Mat out(4, 4);
    GLGetModelviewMatrix(out);
    EXPECT_TRUE(out.IsEqual(source));

    // This target starts with the wrong shape on purpose: GLGetMatrix4 makes it 4x4, whereas
    // GLGetMatrix, tested below, keeps the shape it is given.
    Mat viaFour(2, 7);
    GLGetMatrix4(GL_MODELVIEW_MATRIX, viaFour);
    ASSERT_EQ(viaFour.GetRows(), 4);
    ASSERT_EQ(viaFour.GetCols(), 4);
    EXPECT_TRUE(viaFour.IsEqual(source));
}

// A target of another shape gets the overlapping block; nothing is written beyond it.
TEST_F(GLMatrixTest, GetMatrixFillsTheOverlapOfOtherShapes) {
    GLMultMatrix(Counting(4, 4));
    const EmbedCase cases[] = {{3, 3}, {3, 4}, {2, 5}, {5, 4}, {1, 1}};
    for (const EmbedCase& c : cases) {
        Mat out(c.rows, c.cols);
        // Counting has no negative values, so a cell that still holds -1 was not written.
        out.Fill(-1.0);
        GLGetMatrix(GL_MODELVIEW_MATRIX, out);
        ASSERT_EQ(out.GetRows(), c.rows);
        ASSERT_EQ(out.GetCols(), c.cols);
        for (int i = 1; i <= c.rows; ++i) {
            for (int j = 1; j <= c.cols; ++j) {
                // For a 5x4 target row 5 stays at -1, and for 2x5 column 5 does; a 3x3 target
                // simply misses the last row and column of the source.
                const double expected = (i <= 4 && j <= 4) ? 10 * i + j : -1.0;
                EXPECT_EQ(out(i, j), expected) << c.rows << "x" << c.cols << " at " << i << "," << j;
            }
        }
    }
}

TEST_F(GLMatrixTest, GetMatrixReadsTheNamedMatrix) {
    glMatrixMode(GL_PROJECTION);
    glTranslated(4, 5, 6);
    // The mode goes back to modelview before the read, so the result has to follow the name passed
    // in and not the current matrix mode.
    glMatrixMode(GL_MODELVIEW);
    Mat out(4, 4);
    GLGetMatrix(GL_PROJECTION_MATRIX, out);
    EXPECT_EQ(out(1, 4), 4);
    EXPECT_EQ(out(2, 4), 5);
    EXPECT_EQ(out(3, 4), 6);
}

// --- frames and rotations ---

Frame SampleFrame() {
    // A quarter turn about z, moved to (1, 2, 3): the frame's x axis points along global y and its
    // y axis along global -x. ModelviewFrameReadsTheMatrixBack builds the same placement from
    // OpenGL calls, so the two have to change together.
    Frame f;
    f.SetOrigin(1, 2, 3);
    f.axes[0].Set(0, 1, 0);
    f.axes[1].Set(-1, 0, 0);
    f.axes[2].Set(0, 0, 1);
    return f;
}

TEST_F(GLMatrixTest, MultFrameMapsFrameToGlobal) {
    const Frame f = SampleFrame();
    GLMultFrame(f);
    const GLMatrix m = Modelview();
    // A local point lands at the origin plus its coordinates along the axes: (1, 0, 0) goes to (1,
    // 2, 3) + (0, 1, 0) = (1, 3, 3), and (0, 1, 0) goes to (1, 2, 3) + (-1, 0, 0) = (0, 2, 3).
    ExpectPoint(Apply(m, 0, 0, 0), 1, 2, 3);
    ExpectPoint(Apply(m, 1, 0, 0), 1, 3, 3);
    ExpectPoint(Apply(m, 0, 1, 0), 0, 2, 3);
    ExpectPoint(Apply(m, 0, 0, 1), 1, 2, 4);
    // Apply ignores the bottom row, so its two ends are checked here.
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[15], 1);
}

TEST_F(GLMatrixTest, ModelviewFrameReadsTheMatrixBack) {
    // Translating first leaves the origin at (1, 2, 3). With the rotation first, the offset would
    // be turned as well and the origin would be (-2, 1, 3).
    glTranslated(1, 2, 3);
    glRotated(90, 0, 0, 1);
    Frame f;
    GLGetModelviewFrame(f);
    const Frame expected = SampleFrame();
    EXPECT_LT(f.origin.Distance(expected.origin), kGLPrecision);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(f.axes[k].Distance(expected.axes[k]), kGLPrecision) << k;
    }
}

// A scaled matrix comes back as an orthonormal frame.
TEST_F(GLMatrixTest, ModelviewFrameIsOrthonormalised) {
    glScaled(2, 3, 4);
    Frame f;
    GLGetModelviewFrame(f);
    EXPECT_TRUE(f.IsValid());
    EXPECT_LT(f.axes[0].Distance(SMat(1, 0, 0)), 1e-12);
    EXPECT_LT(f.axes[2].Distance(SMat(0, 0, 1)), 1e-12);
}

struct RotationCase {
    std::array<double, 3> point;
    std::array<double, 3> direction;
    // In radians, as GLRotateAboutLine takes it, unlike the degrees of glRotated.
    double angle;
    std::array<double, 3> from;
    std::array<double, 3> to;
};

TEST_F(GLMatrixTest, RotateAboutLineTurnsAboutThatLine) {
    // In the first case (2, 0, 0) is one unit from the vertical line through (1, 0, 0), so a
    // quarter turn takes it to (1, 1, 0). A point on the line stays put, a half turn about y = 1
    // flips z, and a negative quarter turn about y takes +z to -x.
    const RotationCase cases[] = {
        {{1, 0, 0}, {0, 0, 1}, kPi / 2, {2, 0, 0}, {1, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, kPi / 2, {1, 0, 5}, {1, 0, 5}},
        {{0, 1, 0}, {1, 0, 0}, kPi, {0, 1, 1}, {0, 1, -1}},
        {{0, 0, 0}, {0, 1, 0}, -kPi / 2, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const RotationCase& c : cases) {
        glLoadIdentity();
        StraightLine line;
        line.SetPoint(c.point[0], c.point[1], c.point[2]);
        line.SetDirection(c.direction[0], c.direction[1], c.direction[2]);
        GLRotateAboutLine(c.angle, line);
        // The case number is the distance between addresses, which works only while c is a
        // reference into the array and not a copy.
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        ExpectPoint(Apply(Modelview(), c.from[0], c.from[1], c.from[2]), c.to[0], c.to[1], c.to[2], kGLPrecision);
    }
}

TEST_F(GLMatrixTest, TranslateToPoint) {
    glRotated(90, 0, 0, 1);
    // The translation is applied inside the rotation already in place: (1, 2, 3) turned by 90
    // degrees about z is (-2, 1, 3). Replacing the matrix, or translating in global axes, would
    // give (1, 2, 3).
    GLTranslateToPoint(SMat(1, 2, 3));
    ExpectPoint(Apply(Modelview(), 0, 0, 0), -2, 1, 3, kGLPrecision);
}

// --- lines and arrows ---

StraightLine DiagonalLine() {
    StraightLine line;
    line.SetPoint(-0.5, -0.25, 0.1);
    // The direction is not of unit length, so the tests also show that a drawn length is measured
    // along the normalised direction.
    line.SetDirection(1, 1, 0);
    return line;
}

TEST_F(GLMatrixTest, DrawLineIsOneUnlitSegment) {
    glEnable(GL_LIGHTING);
    const StraightLine line = DiagonalLine();
    CGLColor color(0.25f, 0.5f, 0.75f);
    color.a = 0.125f;
    const auto primitives = Capture([&] { GLDrawLine(&line, color, 0.5); });
    ASSERT_EQ(primitives.size(), 1u);
    ASSERT_EQ(primitives[0].v.size(), 2u);
    // Length 0.5 along the diagonal is about 0.354 in x and in y, which puts the end near (-0.146,
    // 0.104, 0.1).
    const double d = 0.5 / std::sqrt(2.0);
    ExpectPoint(primitives[0].v[0].p, -0.5, -0.25, 0.1, 1e-6);
    ExpectPoint(primitives[0].v[1].p, -0.5 + d, -0.25 + d, 0.1, 1e-6);
    for (const auto& v : primitives[0].v) {
        // the colour as given, not as lighting would make it; alpha is not used
        EXPECT_NEAR(v.color[0], 0.25f, 1e-6);
        EXPECT_NEAR(v.color[1], 0.5f, 1e-6);
        EXPECT_NEAR(v.color[2], 0.75f, 1e-6);
        EXPECT_NEAR(v.color[3], 1.0f, 1e-6);
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // The second pass starts with lighting off, so a draw that simply switched lighting on at its
    // end would fail here.
    glDisable(GL_LIGHTING);
    GLDrawLine(&line, color, 0.5);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(GLMatrixTest, NullLinesDrawNothing) {
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(Capture([] { GLDrawLine(nullptr, CGLColor(), 1.0); }).empty());
    EXPECT_TRUE(Capture([] { GLDrawArrow(nullptr, CGLColor(), 1.0); }).empty());
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // Depth 1 is the base matrix alone, so the null case leaves no pushed matrix behind.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The arrow is the line plus a cone whose base (radius 0.02 length) sits at the line's end and
// whose tip lies 0.1 length beyond it. Matrix and colour are restored.
TEST_F(GLMatrixTest, DrawArrowEndsInACone) {
    const StraightLine line = DiagonalLine();
    const double length = 0.5;
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    const GLMatrix before = Modelview();
    const auto primitives = Capture([&] { GLDrawArrow(&line, CGLColor(1, 0, 0), length); });
    ASSERT_GT(primitives.size(), 1u);
    EXPECT_TRUE(primitives[0].token == GL_LINE_TOKEN || primitives[0].token == GL_LINE_RESET_TOKEN)
        << "the line comes first";

    const std::array<double, 3> p{-0.5, -0.25, 0.1};
    const double s = 1 / std::sqrt(2.0);
    const std::array<double, 3> d{s, s, 0};
    double nearest = 1e9;
    double farthest = -1e9;
    double widest = 0;
    for (std::size_t i = 1; i < primitives.size(); ++i) {
        EXPECT_EQ(primitives[i].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        for (const auto& v : primitives[i].v) {
            const std::array<double, 3> r{v.p[0] - p[0], v.p[1] - p[1], v.p[2] - p[2]};
            // With d of unit length, t is the distance along the line from its start, and what
            // remains of r is the distance from the axis.
            const double t = r[0] * d[0] + r[1] * d[1] + r[2] * d[2];
            // At the tip the two squares are nearly equal and rounding can make the difference
            // negative; the clamp keeps the root from becoming NaN.
            const double radial = std::sqrt(std::max(0.0, r[0] * r[0] + r[1] * r[1] + r[2] * r[2] - t * t));
            // The cone's radius falls linearly from base to tip: with length 0.5 it is 0.01 at t =
            // 0.5, 0.005 at t = 0.525 and 0 at t = 0.55.
            const double allowed = 0.02 * length * (1.1 * length - t) / (0.1 * length);
            EXPECT_LE(radial, allowed + kGLPrecision);
            nearest = std::min(nearest, t);
            farthest = std::max(farthest, t);
            widest = std::max(widest, radial);
        }
    }
    // The bound in the loop would also accept a smaller cone, so the extremes fix its size: base
    // at 0.5, tip at 0.55, radius 0.01.
    EXPECT_NEAR(nearest, length, kGLPrecision);
    EXPECT_NEAR(farthest, 1.1 * length, kGLPrecision);
    EXPECT_NEAR(widest, 0.02 * length, kGLPrecision);

    const GLMatrix after = Modelview();
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], before[i]) << i;
    }
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    // The arrow was drawn in opaque red, so 0.1 and 0.4 can only be the colour set before the
    // call.
    EXPECT_NEAR(current[0], 0.1f, 1e-6);
    EXPECT_NEAR(current[3], 0.4f, 1e-6);
}

}  // namespace
