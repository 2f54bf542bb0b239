// The cylindrical section drawn on the headless back end and read back as pixels. Its outline
// is one flat patch from (r, 0) to (-r, 0) swept from z 0 to 10: seen from the side it covers
// x in [-r, r], y in [0, 10] of the view. Solid, the patch fills that rectangle; as a wire
// frame only its cell's sides are drawn; the background stays everywhere else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCylindSect.h"
#include "DrawParams.h"
#include "RenderBits.h"
#include "RenderDC.h"
#include "SideViewDraw.h"
#include "SweptTestSupport.h"

using namespace render_bits;
using namespace side_view;
using namespace swept_test;

namespace {

// The section from its defaults, or with its outline radius and its own radius set first.
struct CylinderCase {
    const char* name;
    bool fromSettings;
    double radius;          // the outline's half-width the drawing must show
    double cylinderRadius;  // its own radius, which leaves the outline alone
};

void PrintTo(const CylinderCase& c, std::ostream* os) { *os << c.name; }

class CylindSectDrawTest : public SideViewTest, public ::testing::WithParamInterface<CylinderCase> {
protected:
    void SetUp() override
    {
        SideViewTest::SetUp();
        RegisterOutlineTypes();
        section.SetShowLocalAxes(false);
        section.SetUseColor(true);
        section.GetColors().SetColor(CGLColor(1.0f, 0.0f, 0.0f), CColorPair::kNormal);
        if (GetParam().fromSettings) {
            section.SetRadius(GetParam().radius);
            section.SetCylinderRadius(GetParam().cylinderRadius);
        }
        ASSERT_TRUE(section.BuildDefault());
        ASSERT_TRUE(section.IsValid());
        ASSERT_TRUE(section.Update(true));
        section.BuildMesh();
        ASSERT_TRUE(section.IsMeshBuilt());
    }

    void DrawWith(int renderBits)
    {
        params.SetRenderMode(renderBits);
        params.m_nInteractionMode = 0;
        section.DrawSurface(&dc, &params);
    }

    // The rectangle the patch covers, in pixels: 2 pixels a unit each way.
    static double PatchPixels(double radius) { return 2 * radius * 2 * kLength * 2; }

    section_test::PublishedValuesScope published;
    CCylindSect section;
    CRenderDC dc;
    CDrawParams params;
};

TEST_P(CylindSectDrawTest, SolidPatchFillsItsRectangleAndNothingElse)
{
    const double r = GetParam().radius;
    DrawWith(kSurface);
    const std::vector<Spot> spots = {{0, 5, Seen::red},
                                     {-0.8 * r, 1, Seen::red},
                                     {0.8 * r, 9, Seen::red},
                                     {0.5 * r, 5, Seen::red},
                                     {r + 2, 5, Seen::background},
                                     {-r - 2, 5, Seen::background},
                                     {0, kLength + 2, Seen::background},
                                     {0, -2, Seen::background}};
    for (const Spot& s : spots) EXPECT_STREQ(Name(At(s.x, s.y)), Name(s.expected)) << "(" << s.x << ", " << s.y << ")";
    // Within a row or column of pixels round the rectangle.
    const double expected = PatchPixels(r);
    EXPECT_NEAR(PixelsSeen(Seen::red), expected, 0.1 * expected);
}

// Wire frame: black lines along the cell's four sides, the background inside and outside.
TEST_P(CylindSectDrawTest, WireFrameDrawsTheCellSidesOnly)
{
    const double r = GetParam().radius;
    DrawWith(kWireFrame);
    EXPECT_EQ(section.GetWireFrameState(), 1);
    int onRims = 0;
    int tried = 0;
    for (double x = -0.9 * r; x <= 0.9 * r; x += 0.1 * r, tried += 2) {
        onRims += BlackNear(x, 0) ? 1 : 0;
        onRims += BlackNear(x, kLength) ? 1 : 0;
    }
    EXPECT_GT(onRims, 0.8 * tried) << "the rims at both ends";
    EXPECT_TRUE(BlackNear(r, 5)) << "the side at (r, 0)";
    EXPECT_TRUE(BlackNear(-r, 5)) << "the side at (-r, 0)";
    for (const Spot& s : std::vector<Spot>{{0, 5, Seen::background},
                                           {0.5 * r, 3, Seen::background},
                                           {-0.5 * r, 7, Seen::background},
                                           {r + 2, 5, Seen::background},
                                           {0, kLength + 2, Seen::background}}) {
        EXPECT_STREQ(Name(At(s.x, s.y)), Name(s.expected)) << "(" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(PixelsSeen(Seen::red), 0) << "no facet is filled";
    EXPECT_LT(PixelsSeen(Seen::black), 0.4 * PatchPixels(r)) << "far fewer pixels than the solid patch";
}

INSTANTIATE_TEST_SUITE_P(Builds, CylindSectDrawTest,
                         ::testing::Values(CylinderCase{"Defaults", false, CCylindSect::kDefaultCylinderRadius,
                                                        CCylindSect::kDefaultCylinderRadius},
                                           CylinderCase{"NarrowOutline", true, 6.0, 10.0},
                                           CylinderCase{"OwnRadiusAndOutlineSet", true, 7.5, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
