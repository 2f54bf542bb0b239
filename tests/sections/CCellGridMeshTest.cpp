// A cell grid over real outline strips: the mesh of the whole surface is proper, closed
// across every shared side and as large as the surface, and the outline's creases reach it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CCellColumn.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CPrPoint.h"
#include "CVertex.h"
#include "MeshEdge.h"
#include "MeshFacet.h"
#include "MeshQuality.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "StripGrid.h"

namespace {

using grid_test::OutlinePoint;
using grid_test::OutlineShape;
using grid_test::StripGrid;

struct GridCase {
    const char* name;
    OutlineShape outline;
    double step;
    double area;           // of the swept surface
    double areaTolerance;  // relative: the facets of a curved surface are its chords
    double radius;         // of a round outline: every mesh vertex lies this far from the axis
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

// A square of side a, counterclockwise from the origin; point 2 a corner joint, point 0
// creased across the section at knot 1.
GridCase Square(const char* name, double a, std::vector<double> knots, double step)
{
    OutlineShape o{knots, {{0, 0, false, 1}, {a, 0}, {a, a, true}, {0, a}}, {0, 0, 0, 0}};
    return {name, o, step, 4 * a * (knots.back() - knots.front()), 1e-9, 0.0};
}

// A circle of radius r made of n arcs between points spread counterclockwise from angle phase.
GridCase Circle(const char* name, double r, int n, double phase, std::vector<double> knots, double step)
{
    OutlineShape o{knots, {}, std::vector<double>(static_cast<size_t>(n), 1.0 / r)};
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * num::kPi * i / n;
        o.points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {name, o, step, 2 * num::kPi * r * (knots.back() - knots.front()), 0.01, r};
}

class GridMeshTest : public ::testing::TestWithParam<GridCase> {
protected:
    void SetUp() override { world.Mesh(GetParam().step); }

    template <class Visit>
    void ForEachCell(Visit visit)
    {
        for (int j = 0; j < world.Columns(); ++j) {
            for (int i = 0; i < world.Rows(); ++i) visit(world.Cell(j, i), j, i);
        }
    }

    StripGrid world{GetParam().outline};
};

TEST_P(GridMeshTest, OneColumnPerSegmentAndOneCellPerInterval)
{
    EXPECT_EQ(world.Columns(), static_cast<int>(GetParam().outline.curvatures.size()));
    EXPECT_TRUE(world.Grid().IsClosed());
    for (int j = 0; j < world.Columns(); ++j) {
        EXPECT_EQ(world.Grid().GetColumn(j)->GetSize(), static_cast<int>(GetParam().outline.knots.size()) - 1);
    }
}

TEST_P(GridMeshTest, FacetsAreProperAndFollowTheStep)
{
    ForEachCell([&](CCellQuad& cell, int j, int i) {
        EXPECT_GT(cell.GetTriangles().GetCount(), 0) << "cell " << j << ", " << i;
        EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell)) << "cell " << j << ", " << i;
        EXPECT_TRUE(mesh_quality::EdgeLengthsWithin(cell, GetParam().step)) << "cell " << j << ", " << i;
    });
}

TEST_P(GridMeshTest, EverySharedSideCarriesTheSameVertices)
{
    int shared = 0;
    ForEachCell([&](CCellQuad& cell, int j, int i) {
        for (int side : {1, 2}) {
            CCellQuad* other = cell.GetNeighbourCell(side);
            if (other == nullptr) continue;
            ++shared;
            EXPECT_EQ(cell.GetSideEdge(side), other->GetSideEdge(side == 1 ? 3 : 0));
            EXPECT_TRUE(mesh_quality::SideConforms(cell, *other, *cell.GetSideEdge(side)))
                << "cell " << j << ", " << i << " side " << side;
        }
    });
    // The ring closes: every column meets the next, the last the first.
    EXPECT_EQ(shared, world.Columns() * world.Rows() + world.Columns() * (world.Rows() - 1));
}

TEST_P(GridMeshTest, TheCellsMeshOneSurfaceWithoutSeams)
{
    // A closed outline leaves only the cross sections at the first and last knot open.
    const std::vector<double>& knots = GetParam().outline.knots;
    auto onRim = [&](const SMat& p) {
        return std::fabs(p(3) - knots.front()) < 1e-7 || std::fabs(p(3) - knots.back()) < 1e-7;
    };
    std::vector<const CCellQuad*> cells;
    ForEachCell([&](CCellQuad& cell, int, int) { cells.push_back(&cell); });
    EXPECT_TRUE(mesh_quality::Watertight(cells, onRim));
}

TEST_P(GridMeshTest, FacetAreasAddUpToTheSurface)
{
    double area = 0.0;
    ForEachCell([&](CCellQuad& cell, int, int) { area += mesh_quality::TotalArea(cell.GetTriangles()); });
    EXPECT_NEAR(area, GetParam().area, GetParam().area * GetParam().areaTolerance);
    EXPECT_LE(area, GetParam().area * (1 + 1e-9)) << "chords of a convex surface enclose less than it";
}

INSTANTIATE_TEST_SUITE_P(Outlines, GridMeshTest,
                         ::testing::Values(Square("square", 2.0, {0.0, 1.5, 3.0}, 0.4),
                                           Circle("circleOverTwoKnots", 1.5, 4, 0.0, {0.0, 2.0}, 0.3),
                                           Circle("circleOverThreeKnots", 1.0, 3, num::kPi / 2, {0.0, 1.0, 2.5}, 0.25)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(GridMeshTest, RemeshesHoldWhatTheFirstMeshHeld)
{
    // Facets, mesher nodes and listed edges over the whole grid.
    auto hold = [&] {
        std::vector<size_t> out{world.Grid().GetEdgeList().size()};
        ForEachCell([&](CCellQuad& cell, int, int) {
            out.push_back(static_cast<size_t>(cell.GetTriangles().GetCount()));
            out.push_back(static_cast<size_t>(cell.GetMesher()->GetFinishedCount()));
        });
        return out;
    };
    const std::vector<size_t> first = hold();
    for (int i = 0; i < 20; ++i) world.Mesh(GetParam().step);
    EXPECT_EQ(hold(), first);
}

// Arcs that bulge the wrong way pass through the same points and sweep the same area.
using RoundGridMeshTest = GridMeshTest;

TEST_P(RoundGridMeshTest, EveryVertexLiesOnTheCylinder)
{
    const double r = GetParam().radius;
    ForEachCell([&](CCellQuad& cell, int j, int i) {
        const CellTriangleSet& facets = cell.GetTriangles();
        for (int f = 0; f < facets.GetCount(); ++f) {
            for (int k = 0; k < 3; ++k) {
                const CVertex* v = facets.GetFacet(f)->GetVertex(k);
                EXPECT_NEAR(std::hypot(v->GetX(), v->GetY()), r, 1e-7) << "cell " << j << ", " << i;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Circles, RoundGridMeshTest,
                         ::testing::Values(Circle("circleOverTwoKnots", 1.5, 4, 0.0, {0.0, 2.0}, 0.3),
                                           Circle("circleOverThreeKnots", 1.0, 3, num::kPi / 2, {0.0, 1.0, 2.5}, 0.25)),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- creases from the outline ----

struct CreaseCase {
    const char* name;
    int column;
    int row;
    int side;
    bool crease;
};

void PrintTo(const CreaseCase& c, std::ostream* os) { *os << c.name; }

class GridCreaseTest : public ::testing::TestWithParam<CreaseCase> {
protected:
    void SetUp() override { world.Mesh(0.4); }

    StripGrid world{Square("square", 2.0, {0.0, 1.5, 3.0}, 0.4).outline};
};

TEST_P(GridCreaseTest, SideEdgesCreaseWhereTheOutlineSaysSo)
{
    const CreaseCase& c = GetParam();
    EXPECT_EQ(world.Cell(c.column, c.row).GetSideEdge(c.side)->IsCrease(), c.crease);
}

// Column j runs from point j to point j + 1; point 2 is a corner joint, point 0 creases the
// cross-section at knot 1 (between rows 0 and 1).
INSTANTIATE_TEST_SUITE_P(
    Square, GridCreaseTest,
    ::testing::Values(CreaseCase{"cornerJointEndsColumn1", 1, 0, 1, true}, CreaseCase{"cornerJointUpper", 1, 1, 1, true},
                      CreaseCase{"cornerJointStartsColumn2", 2, 1, 3, true},
                      CreaseCase{"smoothJointPoint1", 0, 0, 1, false}, CreaseCase{"smoothJointPoint3", 3, 1, 1, false},
                      CreaseCase{"smoothJointPoint0", 0, 1, 3, false},
                      CreaseCase{"knotCreaseColumn0", 0, 0, 2, true}, CreaseCase{"knotCreaseColumn3", 3, 1, 0, true},
                      CreaseCase{"noKnotCreaseColumn1", 1, 0, 2, false}, CreaseCase{"noKnotCreaseColumn2", 2, 1, 0, false},
                      CreaseCase{"firstKnot", 0, 0, 0, false}, CreaseCase{"lastKnot", 3, 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegionCase {
    const char* name;
    int column;
    int row;
    int corner;
    int regions;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class GridCornerRegionTest : public ::testing::TestWithParam<RegionCase> {
protected:
    void SetUp() override { world.Mesh(0.4); }

    StripGrid world{Square("square", 2.0, {0.0, 1.5, 3.0}, 0.4).outline};
};

TEST_P(GridCornerRegionTest, CreasesSplitTheNormalsAtACorner)
{
    const RegionCase& c = GetParam();
    EXPECT_EQ(world.Cell(c.column, c.row).GetCornerVertex(c.corner)->GetRecordCount(), c.regions);
}

INSTANTIATE_TEST_SUITE_P(
    Square, GridCornerRegionTest,
    ::testing::Values(RegionCase{"smoothPointOnInnerKnot", 0, 0, 2, 1}, RegionCase{"cornerJointOnFirstKnot", 1, 0, 1, 2},
                      RegionCase{"cornerJointOnInnerKnot", 1, 0, 2, 2}, RegionCase{"knotCreaseOnInnerKnot", 0, 1, 0, 2},
                      RegionCase{"knotFlagOnOuterKnot", 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
