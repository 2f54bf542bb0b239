/*
 * Checks a free cell's outline, size and state queries on small hand-placed polygons whose answers
 * can be worked out by hand. Each test builds a cell with a fixed number of sides, gives its
 * corners positions through LayOut and then queries it. Tests whose subject may depend on the mesh
 * step hold a MeshStepScope declared ahead of the cell, so the scope outlives it. An open cover
 * also needs SetCornerCount before LayOut, because that call decides how many of its sides are
 * real.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CCellFree.h"
#include "CellTestSupport.h"
#include "ExceptMeshing.h"
#include "MeshStepScope.h"
#include "SMat.h"

namespace {

using cell_test::LayOut;
using cell_test::Point3;

struct XY {
    double x;
    double y;
};

// The size assertion comes first because the loop indexes both lists by the same i. It leaves only
// this helper, so a calling test carries on after a mismatch.
void ExpectLoop(const std::vector<C2DPoint>& loop, const std::vector<XY>& expected)
{
    ASSERT_EQ(loop.size(), expected.size());
    for (size_t i = 0; i < loop.size(); ++i) {
        EXPECT_NEAR(loop[i].x, expected[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(loop[i].y, expected[i].y, 1e-12) << "point " << i;
    }
}

// The sides are longer than the step of 0.5, yet only the corners are expected: straight sides
// gain no points in between, the first corner is not repeated at the end, and the common z of 4 is
// dropped.
TEST(CCellFree, TriangleLoopHasItsCorners)
{
    MeshStepScope step(0.5);
    CCellFree cell(3);
    LayOut(cell, {{0, 0, 4}, {1, 0, 4}, {0, 1, 4}});
    std::vector<C2DPoint> loop;
    cell.CollectCrossLoop(true, loop);
    ExpectLoop(loop, {{0, 0}, {1, 0}, {0, 1}});
}

TEST(CCellFree, DegenerateSideAddsNothing)
{
    MeshStepScope step(0.5);
    CCellFree cell(4);
    // Corners 1 and 2 coincide, so the side between them has no length and their position may
    // appear only once: four corners give three points.
    LayOut(cell, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    std::vector<C2DPoint> loop;
    cell.CollectCrossLoop(true, loop);
    ExpectLoop(loop, {{0, 0}, {1, 0}, {0, 1}});
}

class OpenCover : public ::testing::TestWithParam<bool> {};

TEST_P(OpenCover, QuarterOutlineRepeatsRoundTheAxis)
{
    // Two real sides of eight: a quarter of the outline, turned three times by a quarter.
    MeshStepScope step(0.5);
    const double h = std::sqrt(0.5);
    CCellFree cell(8);
    cell.SetCornerCount(2);
    ASSERT_EQ(cell.GetSideCount(), 2);
    // Two sides need three corners. The last, (0, 1), is not expected from the first quarter
    // because the next one starts there.
    LayOut(cell, {{1, 0, 0}, {h, h, 0}, {0, 1, 0}});
    std::vector<C2DPoint> loop;
    const bool ccw = GetParam();
    cell.CollectCrossLoop(ccw, loop);
    const double s = ccw ? 1.0 : -1.0;
    std::vector<XY> expected;
    for (int c = 0; c < 4; ++c) {
        // For c = 1 the counterclockwise turn takes (1, 0) to (0, 1) and (h, h) to (-h, h); the
        // clockwise one gives (0, -1) and (h, -h). The order within a quarter stays the same in
        // both senses.
        const double a = s * c * 3.14159265358979 / 2;
        for (XY p : {XY{1, 0}, XY{h, h}}) {
            expected.push_back({p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)});
        }
    }
    ExpectLoop(loop, expected);
}

INSTANTIATE_TEST_SUITE_P(Senses, OpenCover, ::testing::Bool());

TEST(CCellFree, ClockwiseLoopIsAnInvalidCrossLoop)
{
    MeshStepScope step(0.5);
    CCellFree cell(4);
    LayOut(cell, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // The same square runs counterclockwise about +z and clockwise about -z, so only the normal
    // handed in decides the outcome.
    EXPECT_NO_THROW(cell.CheckCrossLoop(SMat(0, 0, 1)));
    try {
        cell.CheckCrossLoop(SMat(0, 0, -1));
        FAIL() << "a clockwise loop passed";
    } catch (const ExceptMeshing& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid cross loop");
        EXPECT_EQ(e.m_className, "CCellFree");
        EXPECT_EQ(e.m_methodName, "UpdateMetricAttrib()");
        EXPECT_EQ(e.GetMeshingCode(), ExceptMeshing::meshingInvalidCrossLoop);
        EXPECT_EQ(e.m_sideIndex, -1);
    }
}

struct TinyCase {
    double size;
    double step;
    bool tiny;  // narrower than two corners may be apart, whatever the step
};

class CCellFreeTiny : public ::testing::TestWithParam<TinyCase> {};

TEST_P(CCellFreeTiny, OnlyAPointIsTiny)
{
    MeshStepScope step(GetParam().step);
    CCellFree cell(3);
    const double d = GetParam().size;
    LayOut(cell, {{0, 0, 0}, {d, 0, 0}, {0, d, 0}});
    EXPECT_EQ(cell.IsTiny(), GetParam().tiny);
}

// The sizes 0.9e-5 and 1.1e-5 bracket the limit, and steps of 1e-6 and 1e6 on either side show
// that it does not move with the step.
INSTANTIATE_TEST_SUITE_P(Sizes, CCellFreeTiny,
                         ::testing::Values(TinyCase{1.0, 1.0, false}, TinyCase{0.9e-4, 1.0, false},
                                           TinyCase{0.9e-5, 1.0, true}, TinyCase{1.1e-5, 1e6, false},
                                           TinyCase{0.9e-5, 1e-6, true}));

// The cover's diameter is its triangle's leg.
struct MeshStepCase {
    const char* name;
    double size;
    double published;
    // Infinity stands for a cover without a surface step.
    double surface;
    double expected;
};

class CCellFreeMeshStep : public ::testing::TestWithParam<MeshStepCase> {};

TEST_P(CCellFreeMeshStep, FinestStepTheCoverIsNotNarrowAgainst)
{
    const MeshStepCase& c = GetParam();
    MeshStepScope step(c.published);
    CCellFree cell(3);
    LayOut(cell, {{0, 0, 0}, {c.size, 0, 0}, {0, c.size, 0}});
    cell.SetSurfaceStep(c.surface);
    // Exact equality works because the result is one of the three inputs passed through, not a
    // computed value.
    EXPECT_EQ(cell.GetMeshStep(), c.expected);
}

// A diameter of 1 keeps a published step of 2 even when the surface step is finer. Against 2e4 it
// is too narrow, so the surface's 10 is taken; if that is 1e5, coarser still, the diameter itself
// becomes the step.
INSTANTIATE_TEST_SUITE_P(
    Steps, CCellFreeMeshStep,
    ::testing::Values(MeshStepCase{"Published", 1.0, 2.0, 0.5, 2.0},
                      MeshStepCase{"PublishedWithoutSurface", 1.0, 2.0, std::numeric_limits<double>::infinity(), 2.0},
                      MeshStepCase{"SurfaceWhereNarrowAgainstPublished", 1.0, 2e4, 10.0, 10.0},
                      MeshStepCase{"OwnWhereNarrowAgainstBoth", 17.5, 327680.0, 327680.0, 17.5},
                      MeshStepCase{"OwnWhereSurfaceIsCoarser", 1.0, 2e4, 1e5, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CCellFree, CloseCornersInvalidOnlyAtLowLevels)
{
    CCellFree cell(3);
    // The last two corners are 1e-6 apart, which level 1 rejects and level 2 accepts; the 2e-5 gap
    // below passes level 1 too.
    LayOut(cell, {{0, 0, 0}, {1, 0, 0}, {1, 1e-6, 0}});
    EXPECT_TRUE(cell.IsValid(2));
    EXPECT_FALSE(cell.IsValid(1));
    CCellFree apart(3);
    LayOut(apart, {{0, 0, 0}, {1, 0, 0}, {1, 2e-5, 0}});
    EXPECT_TRUE(apart.IsValid(1));
}

TEST(CCellFree, OpenCoverValidOverItsUsedCorners)
{
    CCellFree cell(8);
    cell.SetCornerCount(2);
    // Only three points are supplied for a cell of eight sides, so validity has to be judged on
    // the corners in use.
    LayOut(cell, {{1, 0, 0}, {0.6, 0.8, 0}, {0, 1, 0}});
    EXPECT_TRUE(cell.IsValid(1));
    EXPECT_TRUE(cell.IsValid(2));
}

TEST(CCellFree, ModifiedOnlyThroughItsSides)
{
    CCellFree cell(3);
    LayOut(cell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The qualified call bypasses any override and sets the base's own flag, which IsModified must
    // ignore once the sides are cleared.
    cell.CCellBase::SetModified(true);
    for (int i = 0; i < 3; ++i) cell.GetSideEdge(i)->SetModified(false);
    EXPECT_FALSE(cell.IsModified());
    cell.GetSideEdge(1)->SetModified(true);
    EXPECT_TRUE(cell.IsModified());
}

}  // namespace
