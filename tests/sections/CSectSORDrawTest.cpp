// The surface of revolution drawn on the headless back end and read back as pixels. The view
// looks at the default cylinder (radius 10, z from 0 to 10) from the side: an orthographic box
// of half-width 16 with the section's z axis turned to point up the screen, so the cylinder
// covers x in [-10, 10], y in [0, 10] of the view and pixel ((x + 16) 2, (y + 16) 2).
#include <gtest/gtest.h>

#include <vector>

#include "../fixtures/OffscreenGL.h"
#include "CSectSOR.h"
#include "DrawParams.h"
#include "RenderDC.h"
#include "SORTestSupport.h"
#include "SectionTestSupport.h"

namespace {

constexpr double kHalf = 16.0;
constexpr int kSurfaceBit = 1;
constexpr int kWireFrameBit = 4;

enum class Seen { background, red, black };

const char* Name(Seen s)
{
    switch (s) {
    case Seen::background: return "background";
    case Seen::red: return "red";
    case Seen::black: return "black";
    }
    return "?";
}

class SectSORDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -kHalf, kHalf);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90.0, 1.0, 0.0, 0.0);
        section.SetShowLocalAxes(false);
        section.SetUseColor(true);
        section.GetColors().SetColor(CGLColor(1.0f, 0.0f, 0.0f), CColorPair::kNormal);
        section.BuildDefault();
        section.Update(true);
        section.BuildMesh();
    }

    void DrawWith(int renderBits)
    {
        params.SetRenderMode(renderBits);
        params.m_nInteractionMode = 0;
        section.DrawSurface(&dc, &params);
    }

    Seen At(double x, double y)
    {
        const auto p = PixelAfterFinish(static_cast<int>((x + kHalf) * 2), static_cast<int>((y + kHalf) * 2));
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) return Seen::red;
        if (p[0] < 60 && p[1] < 60 && p[2] < 60) return Seen::black;
        return Seen::background;
    }

    // Lines are one pixel wide: a pixel either side of the spot counts.
    bool BlackNear(double x, double y)
    {
        const int px = static_cast<int>((x + kHalf) * 2);
        const int py = static_cast<int>((y + kHalf) * 2);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto p = PixelAfterFinish(px + dx, py + dy);
                if (p[0] < 60 && p[1] < 60 && p[2] < 60) return true;
            }
        }
        return false;
    }

    section_test::PublishedValuesScope published;
    CSectSOR section;
    CRenderDC dc;
    CDrawParams params;
};

struct Spot {
    double x;
    double y;
    Seen expected;
};

}  // namespace

TEST_F(SectSORDrawTest, SolidCylinderFillsItsSideView)
{
    DrawWith(kSurfaceBit);
    const std::vector<Spot> spots = {{0, 5, Seen::red},   {-8, 2, Seen::red},         {8, 8, Seen::red},
                                     {0, 13, Seen::background}, {0, -3, Seen::background}, {13, 5, Seen::background},
                                     {-13, 5, Seen::background}};
    for (const Spot& s : spots) EXPECT_STREQ(Name(At(s.x, s.y)), Name(s.expected)) << "(" << s.x << ", " << s.y << ")";
}

// Wire frame: black meridians and rims on the background, nothing filled between them. The
// wire colour has alpha 0, so it shows on a section drawn without its own (blended) colour.
TEST_F(SectSORDrawTest, WireFrameDrawsRimsAndMeridiansOnly)
{
    section.SetUseColor(false);
    DrawWith(kWireFrameBit);
    int blackOnRim = 0;
    for (double x = -9; x <= 9; x += 1.0) blackOnRim += BlackNear(x, 10) ? 1 : 0;
    EXPECT_GT(blackOnRim, 15);
    EXPECT_TRUE(BlackNear(10, 5)) << "the meridian at angle 0";
    EXPECT_STREQ(Name(At(1.5, 5)), Name(Seen::background));
    EXPECT_STREQ(Name(At(0, 13)), Name(Seen::background));
}

TEST_F(SectSORDrawTest, HiddenSectionDrawsNothingAndKeepsTheAttributeStack)
{
    section.SetClippingOff(true);
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    DrawWith(kSurfaceBit);
    GLint after = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_STREQ(Name(At(0, 5)), Name(Seen::background));
}

TEST_F(SectSORDrawTest, SingleJointDrawsOnlyItsCircle)
{
    CSectSOR joint;
    joint.GetProfile().GetJoints().AddTail(new C2DPoint(3.0, 4.0));
    joint.Update(true);
    glLoadIdentity();
    params.SetRenderMode(kSurfaceBit);
    joint.DrawSurface(&dc, &params);
    // Seen down the axis: a black ring of radius 4 about the centre, empty inside.
    EXPECT_TRUE(BlackNear(4, 0));
    EXPECT_TRUE(BlackNear(0, -4));
    EXPECT_STREQ(Name(At(0, 0)), Name(Seen::background));
}
