// A meshed swept section drawn on the headless back end and read back as pixels, looking down
// its axis: solid, its cover fills the circle; as a wire frame only its cell edges are drawn;
// outside the circle the background stays.
#include <gtest/gtest.h>

#include <cmath>

#include "../fixtures/OffscreenGL.h"
#include "DrawParams.h"
#include "RenderDC.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// World units across half the drawable: a point (x, y) lands on pixel ((x / kHalf + 1) 32, ...).
constexpr double kHalf = 12.0;

class SweptDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        RegisterElementTypes();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        section.SetShowLocalAxes(false);
        section.SetUseColor(true);
        section.GetColors().SetColor(CGLColor(1.0f, 0.0f, 0.0f), CColorPair::kNormal);
        ASSERT_TRUE(section.BuildDefault());
        ASSERT_TRUE(section.Update(true));
        section.BuildMesh();
    }

    bool RedAt(double x, double y)
    {
        const Rgba p = PixelAfterFinish(static_cast<int>((x / kHalf + 1) * 32), static_cast<int>((y / kHalf + 1) * 32));
        return p[0] > 100 && p[1] < 40 && p[2] < 40;
    }

    // Pixels the drawing lit, whatever their colour.
    int LitPixels()
    {
        int n = 0;
        for (int i = 0; i < kWidth; ++i)
            for (int j = 0; j < kHeight; ++j) {
                const Rgba p = PixelAfterFinish(i, j);
                n += p[0] > 60 || p[1] > 60 || p[2] > 60 ? 1 : 0;
            }
        return n;
    }

    int RedPixels()
    {
        int n = 0;
        for (int i = 0; i < kWidth; ++i)
            for (int j = 0; j < kHeight; ++j) {
                const Rgba p = PixelAfterFinish(i, j);
                n += p[0] > 100 && p[1] < 40 && p[2] < 40 ? 1 : 0;
            }
        return n;
    }

    void Draw(int renderBits)
    {
        params.SetRenderMode(renderBits);
        section.Draw(&dc, &params);
    }

    section_test::PublishedValuesScope published;
    C3DSection section;
    CRenderDC dc;
    CDrawParams params;
};

constexpr int kSurface = 1;
constexpr int kWireFrame = 4;

TEST_F(SweptDrawTest, SolidFillsTheCircleAndNothingElse)
{
    Draw(kSurface);
    EXPECT_TRUE(RedAt(0.0, 0.0));
    EXPECT_TRUE(RedAt(6.0, -4.0));
    EXPECT_TRUE(RedAt(-7.0, 6.0));
    EXPECT_FALSE(RedAt(11.0, 11.0));
    EXPECT_FALSE(RedAt(-11.0, -11.0));
    // Within a pixel or two of the circle's area, pi 10^2 of (2 12)^2 pixels' worth.
    const double expected = kPi * 100 / (4 * kHalf * kHalf) * kWidth * kHeight;
    EXPECT_NEAR(RedPixels(), expected, 0.08 * expected);
}

TEST_F(SweptDrawTest, WireFrameDrawsEdgesOnly)
{
    // The cell edges draw in black: on a white background.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw(kWireFrame);
    const int edges = kWidth * kHeight - LitPixels();
    EXPECT_GT(edges, 0);
    const Rgba corner = PixelAfterFinish(1, 1);
    EXPECT_TRUE(corner[0] > 200 && corner[1] > 200 && corner[2] > 200);
    const double disc = kPi * 100 / (4 * kHalf * kHalf) * kWidth * kHeight;
    EXPECT_LT(edges, 0.9 * disc) << "the wire frame is not filled";
    EXPECT_EQ(section.GetWireFrameState(), 1);
}

TEST_F(SweptDrawTest, HiddenSectionDrawsNothing)
{
    section.SetClippingOff(true);
    Draw(kSurface);
    EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
