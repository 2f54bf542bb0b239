// The axes frame as the renderer receives it (feedback), and the state it leaves behind.
#include "AxesFrame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "CapturedPoint.h"
#include "GLCapture.h"
#include "GLHelpers.h"

namespace {

using Point = std::array<double, 3>;
using Rgb = std::array<float, 3>;
// Ten times kFeedbackTolerance, since the points are also rotated back in ToModel.
constexpr double kTurnedViewTolerance = 1e-4;  // single-precision feedback of a turned view

constexpr Rgb kRed{1, 0, 0};
constexpr Rgb kGreen{0, 0.5f, 0};
constexpr Rgb kBlue{0, 0, 1};

// Draws through a turned view and compares in model coordinates. The matrix read in SetUp serves
// both to map captured points back and to check that a draw leaves the view alone.
class AxesFrameTest : public GLCaptureTest {
protected:
    // Turned so that no head triangle is seen edge-on; captured points are mapped back.
    void SetUp() override {
        // The base fixture comes first, as the OpenGL calls after it need a current context.
        GLCaptureTest::SetUp();
        SetScale(4);
        glRotated(30, 1, 1, 0);
        // Read after the rotation, so that ToModel undoes the very matrix the draw goes through.
        glGetDoublev(GL_MODELVIEW_MATRIX, m_view.data());
    }

    // OpenGL stores matrices by column, so m[0] to m[2] are the first column and each result is
    // the dot product of one column with p. The translation in m[12] to m[14] is ignored, so this
    // holds only while the view neither moves nor scales.
    Point ToModel(const Point& p) const {  // the view is a rotation: its inverse is its transpose
        const auto& m = m_view;
        return {m[0] * p[0] + m[1] * p[1] + m[2] * p[2], m[4] * p[0] + m[5] * p[1] + m[6] * p[2],
                m[8] * p[0] + m[9] * p[1] + m[10] * p[2]};
    }

    // Only positions are mapped back; colours stay as captured.
    std::vector<CapturedPrimitive> CaptureAxes(CAxesFrame& axes) {
        auto primitives = Capture([&] { axes.Draw(); });
        for (auto& primitive : primitives) {
            for (auto& v : primitive.v) {
                v.p = ToModel(v.p);
            }
        }
        return primitives;
    }

    std::array<double, 16> m_view{};
};

// Compares red, green and blue; alpha is left out.
void ExpectColor(const std::array<float, 4>& actual, const Rgb& expected) {
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "channel " << i;
    }
}

// Vertices must come in the given order. The size assertion returns from this helper only, so the
// calling test carries on after a mismatch.
void ExpectPrimitive(const CapturedPrimitive& actual, const std::vector<Point>& points, const Rgb& color) {
    ASSERT_EQ(actual.v.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(Near(actual.v[i].p, points[i], kTurnedViewTolerance)) << i << ": " << Show(actual.v[i].p) << " expected " << Show(points[i]);
        ExpectColor(actual.v[i].color, color);
    }
}

// Feedback marks a line with the reset token when the stipple pattern restarts at it, so both
// tokens count as a line.
bool IsLine(const CapturedPrimitive& p) {
    return p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN;
}

// The longest length times 1.15 gives the lines; 0.075 of that gives the heads.
TEST_F(AxesFrameTest, FlatFrameLinesAndHeads) {
    CAxesFrame axes;
    axes.SetLengths(1, 2, 3);
    // The longest of 1, 2 and 3 serves all three axes: 3 * 1.15 = 3.45, and the head is 3.45 *
    // 0.075 = 0.25875.
    const double L = 3.45;
    const double h = 0.25875;
    const auto primitives = CaptureAxes(axes);
    // Three lines, then two triangles for each of the three heads.
    ASSERT_EQ(primitives.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsLine(primitives[static_cast<std::size_t>(i)])) << i;
    }
    ExpectPrimitive(primitives[0], {{0, 0, 0}, {L, 0, 0}}, kRed);
    ExpectPrimitive(primitives[1], {{0, 0, 0}, {0, L, 0}}, kGreen);
    ExpectPrimitive(primitives[2], {{0, 0, 0}, {0, 0, L}}, kBlue);
    const double w = 0.5 * h;
    // Each head is two right triangles in planes at right angles, both running from the tip to a
    // side corner to the foot on the axis. For X the tip is at 3.45, the foot at 3.45 - 0.25875 =
    // 3.19125, and the corner is 0.129375 off the axis.
    const std::vector<Point> heads[] = {
        {{L, 0, 0}, {L - h, w, 0}, {L - h, 0, 0}}, {{L, 0, 0}, {L - h, 0, w}, {L - h, 0, 0}},
        {{0, L, 0}, {w, L - h, 0}, {0, L - h, 0}}, {{0, L, 0}, {0, L - h, w}, {0, L - h, 0}},
        {{0, 0, L}, {w, 0, L - h}, {0, 0, L - h}}, {{0, 0, L}, {0, w, L - h}, {0, 0, L - h}},
    };
    const Rgb headColors[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("head triangle " + std::to_string(i));
        EXPECT_EQ(primitives[3 + i].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        ExpectPrimitive(primitives[3 + i], heads[i], headColors[i]);
    }
}

TEST_F(AxesFrameTest, SetLengthSetsAllThree) {
    CAxesFrame axes;
    axes.SetLength(2);
    EXPECT_EQ(axes.lengths[0], 2);
    EXPECT_EQ(axes.lengths[1], 2);
    EXPECT_EQ(axes.lengths[2], 2);
    const auto primitives = CaptureAxes(axes);
    ASSERT_FALSE(primitives.empty());
    // 2 * 1.15 = 2.3.
    ExpectPrimitive(primitives[0], {{0, 0, 0}, {2.3, 0, 0}}, kRed);
}

TEST_F(AxesFrameTest, HiddenFrameDrawsNothing) {
    CAxesFrame axes;
    axes.show = 0;
    // Culling is on beforehand, so a hidden frame that switched it off without restoring it would
    // be noticed.
    glEnable(GL_CULL_FACE);
    EXPECT_TRUE(CaptureAxes(axes).empty());
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

// Lighting, culling (of every face) and a clip plane that removes everything are all in force
// before the draw: the frame still arrives whole in its own colours, and the state comes back.
TEST_F(AxesFrameTest, StateIsSwitchedOffForTheFrameAndRestored) {
    for (int style : {CAxesFrame::kFlatHeads, CAxesFrame::kConeHeads}) {
        SCOPED_TRACE(style);
        glEnable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        // Culling both sides drops every polygon but no line, so the heads arrive only if the draw
        // turns culling off.
        glCullFace(GL_FRONT_AND_BACK);
        // The plane equation gives 0x + 0y + 0z - 1 = -1 for each point, and a negative value is
        // clipped away.
        const double everything[4] = {0, 0, 0, -1};
        glClipPlane(GL_CLIP_PLANE0, everything);
        glEnable(GL_CLIP_PLANE0);
        // Plane 3 leaves a gap after plane 0, so the restore must bring back each plane by itself
        // and not just the first few.
        glEnable(GL_CLIP_PLANE3);
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);

        CAxesFrame axes;
        axes.arrowStyle = style;
        const auto primitives = CaptureAxes(axes);
        ASSERT_GT(primitives.size(), 3u);
        // The lengths are left at their defaults, the longest being 1, hence 1.15.
        ExpectPrimitive(primitives[0], {{0, 0, 0}, {1.15, 0, 0}}, kRed);

        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        // Planes 0 and 3 are in use again, so the lowest free one is 1.
        EXPECT_EQ(GLFindFreeClipPlane(), static_cast<GLenum>(GL_CLIP_PLANE1));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i)) == GL_TRUE, i == 0 || i == 3) << i;
        }
        // Starting from -1 makes a query that writes nothing fail the check; the attribute stack
        // depth below does the same.
        GLint twoSided = -1;
        glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
        EXPECT_EQ(twoSided, GL_FALSE);
        GLint depth = -1;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        // Zero shows that each pushed attribute group was popped again.
        EXPECT_EQ(depth, 0);
        std::array<float, 4> current{};
        glGetFloatv(GL_CURRENT_COLOR, current.data());
        EXPECT_EQ(current, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
        std::array<double, 16> view{};
        glGetDoublev(GL_MODELVIEW_MATRIX, view.data());
        EXPECT_EQ(view, m_view);
        // Back to the defaults, so that the cone pass does not inherit the flat pass's state.
        glDisable(GL_CLIP_PLANE0);
        glDisable(GL_CLIP_PLANE3);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

// The counterpart of the restore test: Draw must bring back the earlier setting and not simply
// enable culling at the end.
TEST_F(AxesFrameTest, CullingOffStaysOff) {
    CAxesFrame axes;
    glDisable(GL_CULL_FACE);
    CaptureAxes(axes);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

struct ConeAxis {
    // Index of the coordinate that runs along the cone: 0, 1 or 2 for x, y or z.
    int axis;
    Rgb color;
};

// Cones sit on the axis tips: base radius 0.2 h at L, tip at L + h.
TEST_F(AxesFrameTest, ConeHeadsSitOnTheTips) {
    CAxesFrame axes;
    axes.SetLengths(1, 2, 3);
    axes.arrowStyle = CAxesFrame::kConeHeads;
    const double L = 3.45;
    const double h = 0.25875;
    const auto primitives = CaptureAxes(axes);
    ASSERT_GT(primitives.size(), 3u);
    const ConeAxis cones[] = {{0, kRed}, {1, kGreen}, {2, kBlue}};
    for (const ConeAxis& cone : cones) {
        SCOPED_TRACE(cone.axis);
        // Starting values beyond any real coordinate here, so the first vertex replaces both.
        double nearest = 1e9;
        double farthest = -1e9;
        double widest = 0;
        int vertices = 0;
        // The first three primitives are the axis lines.
        for (std::size_t i = 3; i < primitives.size(); ++i) {
            for (const auto& v : primitives[i].v) {
                const double t = v.p[static_cast<std::size_t>(cone.axis)];
                // Sorts out the other two cones: their coordinate along this axis is at most 0.2 *
                // 0.25875 = 0.05175, far below 3.45.
                if (t < L - kTurnedViewTolerance) {
                    continue;
                }
                ++vertices;
                double radial2 = 0;
                for (int k = 0; k < 3; ++k) {
                    if (k != cone.axis) {
                        radial2 += v.p[static_cast<std::size_t>(k)] * v.p[static_cast<std::size_t>(k)];
                    }
                }
                const double radial = std::sqrt(radial2);
                // The allowed radius shrinks evenly from 0.2 h at L to 0 at L + h. Halfway, at t =
                // 3.579375, it is 0.1 h = 0.025875.
                EXPECT_LE(radial, 0.2 * h * (L + h - t) / h + kTurnedViewTolerance);
                ExpectColor(v.color, cone.color);  // unlit: lighting was off before the draw
                nearest = std::min(nearest, t);
                farthest = std::max(farthest, t);
                widest = std::max(widest, radial);
            }
        }
        // Without a vertex the checks inside the loop would not have run at all.
        EXPECT_GT(vertices, 0);
        EXPECT_NEAR(nearest, L, kTurnedViewTolerance);
        EXPECT_NEAR(farthest, L + h, kTurnedViewTolerance);
        EXPECT_NEAR(widest, 0.2 * h, kTurnedViewTolerance);
    }
}

// Lighting comes back before the cones are drawn (their colours are lit), but after the flat
// heads (their colours are the axis colours).
TEST_F(AxesFrameTest, ConesAreLitFlatHeadsAreNot) {
    glEnable(GL_LIGHTING);  // no light on: a lit vertex takes only the ambient share
    for (int style : {CAxesFrame::kFlatHeads, CAxesFrame::kConeHeads}) {
        CAxesFrame axes;
        axes.arrowStyle = style;
        const auto primitives = CaptureAxes(axes);
        ASSERT_GT(primitives.size(), 3u);
        const auto& head = primitives.back();  // a part of the last head, which is blue or green
        ASSERT_FALSE(head.v.empty());
        const auto& color = head.v[0].color;
        // Exact comparison works because 0, 0.5 and 1 have exact float values.
        const bool axisColoured = (color[0] == 0 && color[1] == 0 && color[2] == 1) ||
                                  (color[0] == 0 && color[1] == 0.5f && color[2] == 0);
        // One expectation covers both styles: flat heads must show an axis colour, and cones must
        // not.
        EXPECT_EQ(axisColoured, style == CAxesFrame::kFlatHeads) << color[0] << " " << color[1] << " " << color[2];
    }
}

}  // namespace
