// Drawing through a frame, checked in an off-screen context: vertices are captured in feedback
// mode, where identity matrices and a 2 x 2 viewport map (x, y) to window (x + 1, y + 1).
#include "Frame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "OffscreenGL.h"

namespace {

using Point2 = std::array<double, 2>;

class FrameGLTest : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        glViewport(0, 0, 2, 2);
    }

    // Window positions of every vertex drawn by `draw`, shown as points so each arrives whole.
    template <class Draw>
    std::vector<Point2> Capture(Draw draw) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        const auto primitives = Feedback(GL_2D, draw);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        std::vector<Point2> points;
        for (const auto& primitive : primitives) {
            EXPECT_EQ(primitive.token, static_cast<GLenum>(GL_POINT_TOKEN));
            for (const auto& v : primitive.vertices) points.push_back({v.position[0] - 1.0, v.position[1] - 1.0});
        }
        std::sort(points.begin(), points.end());
        return points;
    }

    static Frame ShiftedFrame() {
        Frame f;
        f.SetOrigin(0.25, -0.5, 0);
        f.axes[0].Set(0, 1, 0);
        f.axes[1].Set(-1, 0, 0);
        return f;
    }
};

void ExpectPoints(const std::vector<Point2>& actual, std::vector<Point2> expected) {
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i][0], expected[i][0], 1e-6) << i;
        EXPECT_NEAR(actual[i][1], expected[i][1], 1e-6) << i;
    }
}

TEST_F(FrameGLTest, VertexIsGivenInFrameCoordinates) {
    const Frame f = ShiftedFrame();
    const auto points = Capture([&] {
        glBegin(GL_POINTS);
        f.GLVertex(0.5, 0.25, 0);
        glEnd();
    });
    ExpectPoints(points, {{0.0, 0.0}});
}

TEST_F(FrameGLTest, RectangleCornersLieInTheFramePlane) {
    const Frame f = ShiftedFrame();
    const auto points = Capture([&] { f.DrawRectangle(0.5, 0.25); });
    ExpectPoints(points, {{0.5, -1.0}, {0.5, 0.0}, {0.0, -1.0}, {0.0, 0.0}});
}

// The corners run clockwise seen from the frame's +Z side: the rectangle faces away from it.
TEST_F(FrameGLTest, RectangleWindsClockwiseAboutZ) {
    Frame f;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    EXPECT_TRUE(Capture([&] { f.DrawRectangle(0.5, 0.5); }).empty());
    glCullFace(GL_FRONT);
    EXPECT_EQ(Capture([&] { f.DrawRectangle(0.5, 0.5); }).size(), 4u);
    glDisable(GL_CULL_FACE);
}

TEST_F(FrameGLTest, MultGLMatrixAppliesTheFrame) {
    Frame f = ShiftedFrame();
    f.SetOrigin(1, 2, 3);
    f.MultGLMatrix();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double expected[16];
    f.GetGLMatrix(expected);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
}

}  // namespace
