// The plane marker: where its disc and arrow land, in feedback and in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../primitives/GLCapture.h"
#include "CPlaneGizmo.h"
#include "Plane.h"

namespace {

constexpr double kGizmoFeedbackTolerance = 2e-3;  // feedback positions are floats over a scale of 30

Plane PlaneThrough(double x, double y, double z, double nx, double ny, double nz)
{
    Plane plane;
    plane.SetPoint(x, y, z);
    plane.SetDirection(nx, ny, nz);
    return plane;
}

void ExpectNearPoint(const CapturedVertex& v, double x, double y, double z)
{
    EXPECT_NEAR(v.p[0], x, kGizmoFeedbackTolerance);
    EXPECT_NEAR(v.p[1], y, kGizmoFeedbackTolerance);
    EXPECT_NEAR(v.p[2], z, kGizmoFeedbackTolerance);
}

// A feedback polygon can come from the disc or from the arrow's cone, so height tells them apart:
// all vertices must lie below belowZ. The caller passes 10, between the disc at z 3 and the cone,
// which starts at z 21.
bool IsDiscPolygon(const CapturedPrimitive& p, double belowZ)
{
    return p.token == GL_POLYGON_TOKEN &&
           std::all_of(p.v.begin(), p.v.end(), [&](const CapturedVertex& v) { return v.p[2] < belowZ; });
}

class CPlaneGizmoCaptureTest : public GLCaptureTest {
protected:
    void SetUp() override
    {
        GLCaptureTest::SetUp();
        SetScale(30.0);
    }
};

TEST(CPlaneGizmo, StartsFromTheProcessColourWithItsOwnAlphaAndArrowScaleTwo)
{
    const CPlaneGizmo gizmo;
    EXPECT_FLOAT_EQ(gizmo.GetGizmoColor().r, 1.0f);
    EXPECT_FLOAT_EQ(gizmo.GetGizmoColor().g, 1.0f);
    EXPECT_FLOAT_EQ(gizmo.GetGizmoColor().b, 0.0f);
    EXPECT_FLOAT_EQ(gizmo.GetGizmoColor().a, 0.2f);
    EXPECT_DOUBLE_EQ(gizmo.GetArrowScale(), 2.0);

    // The colour is global, so it is put back before the checks. The new gizmo took its colour
    // when it was constructed, and its alpha of 0.2 does not come from the global.
    const CGLColor saved = g_planeGizmoColor;
    g_planeGizmoColor = CGLColor(0.0f, 0.5f, 1.0f);
    const CPlaneGizmo blue;
    g_planeGizmoColor = saved;
    EXPECT_FLOAT_EQ(blue.GetGizmoColor().g, 0.5f);
    EXPECT_FLOAT_EQ(blue.GetGizmoColor().b, 1.0f);
    EXPECT_FLOAT_EQ(blue.GetGizmoColor().a, 0.2f);
}

TEST(CPlaneGizmo, FrameHasItsOriginAtThePlanePointAndItsZAxisAlongTheNormal)
{
    const struct {
        double p[3];
        double n[3];
    } cases[] = {{{1, 2, 3}, {0, 0, 1}}, {{-1, 0, 4}, {1, 0, 0}}, {{0, 5, 0}, {0, -1, 0}}};
    for (const auto& c : cases) {
        CPlaneGizmo gizmo;
        gizmo.SetFrame(PlaneThrough(c.p[0], c.p[1], c.p[2], c.n[0], c.n[1], c.n[2]));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(gizmo.GetFrame().origin.GetData()[k], c.p[k], 1e-12);
            // The normals of the cases have unit length, so the axis can be compared with them
            // directly.
            EXPECT_NEAR(gizmo.GetFrame().axes[2].GetData()[k], c.n[k], 1e-12);
        }
    }
}

TEST_F(CPlaneGizmoCaptureTest, DiscLiesInThePlaneAboutThePointAndTheArrowReachesNineScalesAlongTheNormal)
{
    CPlaneGizmo gizmo;
    gizmo.SetFrame(PlaneThrough(1, 2, 3, 0, 0, 1));
    const double radius = 4.0;
    const auto all = Capture([&] { gizmo.Draw(radius); });

    int discVertices = 0;
    double farthest = 0.0;
    double coneTop = -1e9;
    double coneBase = 0.0;
    int lines = 0;
    for (const auto& p : all) {
        // OpenGL feedback reports a line segment under either of two tokens, so both are counted
        // as the arrow's shaft. At the default scale of 2 it runs 9 * 2 = 18 units from the plane
        // point, from z 3 to z 21.
        if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) {
            ++lines;
            ExpectNearPoint(p.v[0], 1, 2, 3);
            ExpectNearPoint(p.v[1], 1, 2, 21);
            // The shaft is drawn at 0.8 of the gizmo's full red.
            EXPECT_NEAR(p.v[0].color[0], 0.8f, 1e-2);
            EXPECT_NEAR(p.v[0].color[2], 0.0f, 1e-2);
            continue;
        }
        const bool disc = IsDiscPolygon(p, 10.0);
        for (const auto& v : p.v) {
            const double d = std::hypot(v.p[0] - 1.0, v.p[1] - 2.0);
            if (disc) {
                ++discVertices;
                EXPECT_NEAR(v.p[2], 3.0, kGizmoFeedbackTolerance);
                EXPECT_LE(d, radius + kGizmoFeedbackTolerance);
                // The bound above only keeps the disc from being too large; the farthest vertex
                // must also reach the radius, or a disc that is too small would pass.
                farthest = std::max(farthest, d);
                EXPECT_NEAR(v.color[3], 0.2f, 1e-2);
            } else {
                coneTop = std::max(coneTop, v.p[2]);
                // Cone vertices at the shaft's end form the base, and their largest distance from
                // the axis is its radius.
                if (std::abs(v.p[2] - 21.0) < kGizmoFeedbackTolerance) coneBase = std::max(coneBase, d);
            }
        }
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GT(discVertices, 0);
    EXPECT_NEAR(farthest, radius, kGizmoFeedbackTolerance);
    // The cone adds one more scale to the shaft's nine, so the tip is at 3 + 10 * 2 = 23.
    EXPECT_NEAR(coneTop, 23.0, kGizmoFeedbackTolerance);
    EXPECT_NEAR(coneBase, 0.3, kGizmoFeedbackTolerance);
}

TEST_F(CPlaneGizmoCaptureTest, ArrowFollowsItsScale)
{
    CPlaneGizmo gizmo;
    gizmo.SetArrowScale(1.0);
    gizmo.SetFrame(PlaneThrough(0, 0, 0, 1, 0, 0));
    const auto all = Capture([&] { gizmo.Draw(1.0); });
    double tip = -1e9;
    for (const auto& p : all)
        for (const auto& v : p.v) tip = std::max(tip, v.p[0]);
    // At scale 1 the tip is ten units out, here along x because the normal is.
    EXPECT_NEAR(tip, 10.0, kGizmoFeedbackTolerance);
}

TEST_F(CPlaneGizmoCaptureTest, LeavesTheMatrixAndTheCurrentColourAsItFoundThem)
{
    // A colour unlike the gizmo's own, so one left behind by Draw would be noticed.
    glColor4d(0.1, 0.2, 0.3, 0.4);
    CPlaneGizmo gizmo;
    gizmo.SetFrame(PlaneThrough(1, 2, 3, 0, 1, 1));
    double before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    gizmo.Draw(2.0);
    double after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    // The comparison is exact: the matrix must be restored as saved, since undoing the
    // transformation by multiplication could leave rounding errors.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    double c[4];
    glGetDoublev(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0], 0.1, 1e-6);
    EXPECT_NEAR(c[3], 0.4, 1e-6);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
}

// Pixels of a 64 x 64 drawable showing world x in [x0, x0 + 25] and the second screen axis in
// [y0, y0 + 25]: 0.390625 units a pixel.
class CPlaneGizmoPixelTest : public OffscreenGL {
protected:
    static constexpr double kSpan = 25.0;

    // Sets the window that At converts with, so it must come before any pixel is read. It leaves
    // an identity modelview matrix current, ready for the gizmo or a further rotation.
    void View(double x0, double y0)
    {
        m_x0 = x0;
        m_y0 = y0;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x0, x0 + kSpan, y0, y0 + kSpan, -100.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    Rgba At(double x, double y)
    {
        // World positions are cut down to whole pixels: with x0 = -11.2, x = 3 gives 14.2 / 25 *
        // 64 = 36.35, so pixel 36.
        return PixelAfterFinish(static_cast<int>((x - m_x0) / kSpan * kWidth),
                                static_cast<int>((y - m_y0) / kSpan * kHeight));
    }

    double m_x0 = 0.0;
    double m_y0 = 0.0;
};

bool IsBackground(const offscreen_gl::Rgba& p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

TEST_F(CPlaneGizmoPixelTest, FromAboveTheDiscCoversItsRadiusAboutThePlanePointAtOneFifthStrength)
{
    View(-11.2, -10.3);
    CPlaneGizmo gizmo;
    gizmo.SetFrame(PlaneThrough(1, 2, 3, 0, 0, 1));
    gizmo.Draw(5.0);
    // An alpha of 0.2 over black gives 0.2 * 255 = 51. Seen from above, the arrow stands on the
    // point (1, 2), so the samples keep at least 2 units away from it.
    const double inside[][2] = {{3.0, 2.0}, {-2.0, 2.0}, {1.0, 5.5}, {1.0, -1.5}, {4.0, 4.0}};
    for (const auto& p : inside) {
        SCOPED_TRACE(testing::Message() << "inside at " << p[0] << ", " << p[1]);
        const Rgba c = At(p[0], p[1]);
        EXPECT_NEAR(c[0], 51, 4);
        EXPECT_NEAR(c[1], 51, 4);
        EXPECT_EQ(c[2], 0);
    }
    // The sample (5, 6) is 5.66 from the centre, inside the square round the disc but beyond its
    // radius of 5, so a square marker would fail here.
    const double outside[][2] = {{6.8, 2.0}, {-4.8, 2.0}, {1.0, 7.8}, {1.0, -3.8}, {5.0, 6.0}};
    for (const auto& p : outside) {
        SCOPED_TRACE(testing::Message() << "outside at " << p[0] << ", " << p[1]);
        EXPECT_TRUE(IsBackground(At(p[0], p[1])));
    }
}

TEST_F(CPlaneGizmoPixelTest, FromTheSideTheArrowRunsFromThePlaneToTwentyOneAndItsTipToTwentyThree)
{
    View(-11.3, -0.6);
    // The rotation turns world z into the second screen axis, so At takes a height z as its second
    // argument.
    glRotated(-90.0, 1.0, 0.0, 0.0);  // world z up the screen
    CPlaneGizmo gizmo;
    gizmo.SetFrame(PlaneThrough(1, 2, 3, 0, 0, 1));
    gizmo.Draw(0.5);
    // The first three heights fall on the shaft and 22 on the cone. Red is 0.8 * 255 = 204. The
    // heights checked below are under the plane at 3 and above the tip at 23.
    for (double z : {4.0, 10.0, 20.5, 22.0}) {
        SCOPED_TRACE(testing::Message() << "arrow at z " << z);
        const Rgba c = At(1.0, z);
        EXPECT_NEAR(c[0], 204, 4);
        EXPECT_EQ(c[2], 0);
    }
    for (double z : {1.5, 23.8}) {
        SCOPED_TRACE(testing::Message() << "beyond the arrow at z " << z);
        EXPECT_TRUE(IsBackground(At(1.0, z)));
    }
}

}  // namespace
