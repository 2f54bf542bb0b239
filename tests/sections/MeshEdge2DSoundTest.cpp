// The planar mesher never answers success with a wrong mesh: loops where a step's triangles
// would be turned, flat or across the front are either meshed properly or refused.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "ExceptMeshing.h"
#include "FlatMeshCheck.h"
#include "FlatMesher.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"

namespace {

using flat_mesh::Mesh2D;
using flat_mesh::Pt;

struct TrapCase {
    const char* name;
    std::vector<Pt> loop;
    bool ccw;
    double step;
};

// Loops on which the angle rules alone fold the mesh: a new point in a slot outside the loop, a
// sharp corner whose close swallows a reflex corner, corners closed across a notch.
const TrapCase kTraps[] = {
    {"PointInSlot",
     {{0, 0.837462},        {0, 1.674923},        {0, 2.512385},        {0, 3.349846},        {0, 4.187308},
      {0.728735, 4.187308}, {1.457471, 4.187308}, {1.457471, 3.429283}, {1.457471, 2.671259}, {1.457471, 1.913235},
      {1.457471, 1.155211}, {1.457471, 0.397186}, {1.924978, 0.397186}, {1.924978, 1.155211}, {1.924978, 1.913235},
      {1.924978, 2.671259}, {1.924978, 3.429283}, {1.924978, 4.187308}, {2.706193, 4.187308}, {3.487408, 4.187308},
      {3.487408, 3.349846}, {3.487408, 2.512385}, {3.487408, 1.674923}, {3.487408, 0.837462}, {3.487408, 0},
      {2.615556, 0},        {1.743704, 0},        {0.871852, 0},        {0, 0}},
     false,
     0.8894},
    {"SharpCornerOverReflexCorner", {{20, 4}, {4, 4}, {0, 0}, {-128, 24}}, false, 2.34},
    {"LWiderThanTheStep", {{0, 0}, {12, 0}, {12, 6}, {6, 6}, {6, 12}, {0, 12}}, true, 20.0},
    {"LWiderThanTheStepClockwise", flat_mesh::Reversed({{0, 0}, {12, 0}, {12, 6}, {6, 6}, {6, 12}, {0, 12}}), false,
     20.0},
    {"NotchAcrossTheLoop", {{0.086, 0}, {0, 0}, {0, 4}, {8, 0}, {0, -128}}, false, 33.0},
};

class MeshEdge2DTrap : public ::testing::TestWithParam<TrapCase> {};

TEST_P(MeshEdge2DTrap, IsCoveredProperlyOrRefused)
{
    const TrapCase& c = GetParam();
    ASSERT_EQ(flat_mesh::LoopArea(c.loop) > 0.0, c.ccw) << "the case's sense";
    Mesh2D m(c.loop, c.ccw, c.step);
    try {
        m.mesher.Mesh();
    } catch (const ExceptMeshing&) {
        return;  // refused: nothing claims to be a mesh
    }
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, c.loop, c.ccw, 0.0));
}

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DTrap, ::testing::ValuesIn(kTraps),
                         [](const ::testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.name); });

// The loops above can all be meshed: the fallbacks find a proper mesh for each.
TEST_P(MeshEdge2DTrap, IsMeshed)
{
    const TrapCase& c = GetParam();
    Mesh2D m(c.loop, c.ccw, c.step);
    ASSERT_NO_THROW(m.mesher.Mesh());
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, c.loop, c.ccw, 0.0));
}

// A comb: a base strip with teeth standing on it, the teeth and the gaps between them from
// 0.15 to 2.3 steps wide, counterclockwise, its sides divided at the step.
std::vector<Pt> CombLoop(std::mt19937& random, double step)
{
    std::uniform_real_distribution<double> width(0.15 * step, 2.3 * step);
    std::uniform_real_distribution<double> base(0.3 * step, 1.5 * step);
    std::uniform_real_distribution<double> height(2.0 * step, 6.0 * step);
    std::uniform_int_distribution<int> teeth(2, 4);
    const double bottom = base(random);
    const double top = bottom + height(random);
    std::vector<double> xs = {0.0};
    const int count = teeth(random);
    for (int i = 0; i < 2 * count - 1; ++i) xs.push_back(xs.back() + width(random));
    std::vector<Pt> corners = {{0, 0}, {xs.back(), 0}};
    // From the right: the top of a tooth, then the bottom of the gap to its left.
    for (int i = static_cast<int>(xs.size()) - 1; i > 0; --i) {
        const bool tooth = (i - 1) % 2 == 0;
        const double y = tooth ? top : bottom;
        corners.push_back({xs[i], y});
        corners.push_back({xs[i - 1], y});
    }
    return flat_mesh::Divide(corners, step);
}

TEST(MeshEdge2DComb, EveryMeshOfARandomCombIsProper)
{
    constexpr int kLoops = 200;
    constexpr double kStep = 0.8894;
    std::mt19937 random(20240611);
    int meshed = 0;
    int tried = 0;
    for (int i = 0; i < kLoops; ++i) {
        const std::vector<Pt> comb = CombLoop(random, kStep);
        for (bool ccw : {true, false}) {
            const std::vector<Pt> loop = ccw ? comb : flat_mesh::Reversed(comb);
            Mesh2D m(loop, ccw, kStep);
            ++tried;
            try {
                m.mesher.Mesh();
            } catch (const ExceptMeshing&) {
                continue;
            }
            ++meshed;
            ASSERT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, ccw, 0.0)) << "comb " << i << (ccw ? " ccw" : " cw");
        }
    }
    // Refusing is for loops the rules cannot mesh, not a way out for every comb.
    EXPECT_GE(meshed, tried * 95 / 100);
}

}  // namespace

namespace {

TEST(MeshEdge2DLoop, OfFewerThanThreePointsLeavesNoTrianglesOfTheLastLoop)
{
    Mesh2D m({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1.0);
    m.mesher.Mesh();
    ASSERT_GT(m.triangles.GetCount(), 0);
    m.mesher.ClearLoop();
    m.mesher.AddPoint(C2DPoint(0, 0));
    m.mesher.AddPoint(C2DPoint(1, 0));
    EXPECT_FALSE(m.mesher.Mesh());
    EXPECT_EQ(m.triangles.GetCount(), 0);
}

// A five-pointed star drawn in one stroke crosses itself: no front closes over it.
std::vector<Pt> Pentagram(double radius)
{
    std::vector<Pt> corners;
    for (int k = 0; k < 5; ++k) {
        const double a = 2 * k * 2 * 3.14159265358979 / 5;
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return corners;
}

TEST(MeshEdge2DLoop, ThatCrossesItselfIsRefusedAfterWhatItsAreaHolds)
{
    constexpr double kStep = 0.25;
    const std::vector<Pt> loop = flat_mesh::Divide(Pentagram(10.0), kStep);
    ASSERT_GT(loop.size(), 360u);
    for (bool ccw : {true, false}) {
        Mesh2D m(ccw ? loop : flat_mesh::Reversed(loop), ccw, kStep);
        EXPECT_THROW(m.mesher.Mesh(), CGeometryException);
        // Twenty triangles of the step's size per step squared of the star's box, at most.
        const double box = 20.0 * 20.0 / (kStep * kStep);
        EXPECT_LT(m.triangles.GetCount(), 20 * box) << (ccw ? "ccw" : "cw");
    }
}

}  // namespace
