// The surface of revolution drawn on the headless back end and read back as pixels. The view
// looks at the default cylinder (radius 10, z from 0 to 10) from the side: an orthographic box
// of half-width 16 with the section's z axis turned to point up the screen, so the cylinder
// covers x in [-10, 10], y in [0, 10] of the view and pixel ((x + 16) 2, (y + 16) 2).
#include <gtest/gtest.h>

#include <vector>

#include "CSectSOR.h"
#include "DrawParams.h"
#include "RenderBits.h"
#include "RenderDC.h"
#include "SORTestSupport.h"
#include "SectionTestSupport.h"
#include "SideViewDraw.h"

using namespace render_bits;
using namespace side_view;

namespace {

class SectSORDrawTest : public SideViewTest {
protected:
    void SetUp() override
    {
        SideViewTest::SetUp();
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

    section_test::PublishedValuesScope published;
    CSectSOR section;
    CRenderDC dc;
    CDrawParams params;
};

}  // namespace

TEST_F(SectSORDrawTest, SolidCylinderFillsItsSideView)
{
    DrawWith(kSurface);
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
    DrawWith(kWireFrame);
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
    DrawWith(kSurface);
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
    params.SetRenderMode(kSurface);
    joint.DrawSurface(&dc, &params);
    // Seen down the axis: a black ring of radius 4 about the centre, empty inside.
    EXPECT_TRUE(BlackNear(4, 0));
    EXPECT_TRUE(BlackNear(0, -4));
    EXPECT_STREQ(Name(At(0, 0)), Name(Seen::background));
}

// Seen down the axis, a tube (radius 5 to 8, a closed profile) shows its hole: the cover flags a
// file may have set on a closed profile draw no caps across it.
TEST_F(SectSORDrawTest, ClosedProfileDrawsNoCapsAcrossItsHole)
{
    CSectSOR tube;
    tube.SetShowLocalAxes(false);
    tube.SetUseColor(true);
    tube.GetColors().SetColor(CGLColor(1.0f, 0.0f, 0.0f), CColorPair::kNormal);
    sor_test::AddPolyline(tube.GetStrip(), {{0.0, 5.0}, {10.0, 5.0}, {10.0, 8.0}, {0.0, 8.0}}, true);
    for (int e = 0; e < 2; ++e) {
        tube.SetCoverFlag(e, true);
        tube.SetCoverEdge(e, true);
    }
    tube.Update(true);
    tube.BuildMesh();
    glLoadIdentity();
    params.SetRenderMode(kSurface);
    params.m_nInteractionMode = 0;
    tube.DrawSurface(&dc, &params);
    EXPECT_STREQ(Name(At(0, 0)), Name(Seen::background)) << "the hole";
    EXPECT_STREQ(Name(At(3, -2)), Name(Seen::background)) << "the hole";
    EXPECT_STREQ(Name(At(6.5, 0)), Name(Seen::red)) << "the wall";
    EXPECT_STREQ(Name(At(0, -6.5)), Name(Seen::red)) << "the wall";
    EXPECT_STREQ(Name(At(0, 10)), Name(Seen::background)) << "outside";
}
