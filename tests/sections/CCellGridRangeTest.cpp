// Moving one profile point at one knot: the grid finds the cells that the move touched, remeshes
// only those, and ends with the mesh a fresh build of the moved outline gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "C2DPoint.h"
#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "MeshFacet.h"
#include "MeshQuality.h"
#include "StripGrid.h"

namespace {

using grid_test::OutlineShape;
using grid_test::StripGrid;

constexpr double kSquareMeshStep = 0.4;
constexpr int kMarkFlag = 3;
constexpr BYTE kMark = 0xA5;

// A 2 x 2 square over four knots: column j runs from point j to point j + 1.
OutlineShape Square() { return {{0.0, 1.0, 2.0, 3.0}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0, 0, 0}}; }

struct MoveCase {
    const char* name;
    int point;
    int knot;
    double x;
    double y;
    std::vector<int> columns;  // the columns whose cells the move touches
    int firstRow;              // the rows it touches: firstRow .. lastRow
    int lastRow;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

void Move(StripGrid& world, const MoveCase& c)
{
    const double z = world.Axis().GetKnot(c.knot);
    ASSERT_EQ(world.Point(c.point)->PassThrough(z, C2DPoint(c.x, c.y), false), 1);
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return HUGE_VAL;
    double d = 0.0;
    for (size_t k = 0; k < a.size(); ++k) d = std::max(d, std::fabs(a[k] - b[k]));
    return d;
}

class GridRangeTest : public ::testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override
    {
        world.Mesh(kSquareMeshStep);
        world.Strip().ClearModified();
        world.Grid().SetModified(false);
        // A remesh frees a cell's facets, and new ones may take the same addresses: each first
        // facet carries a mark in its unused fourth flag instead, which only a new facet lacks.
        for (int j = 0; j < world.Columns(); ++j) {
            for (int i = 0; i < world.Rows(); ++i) world.Cell(j, i).GetTriangles().GetFacet(0)->m_flags[kMarkFlag] = kMark;
        }
        Move(world, GetParam());
        // What changed, then the cells round the move's knot.
        found = world.Grid().FindModifiedRange();
        world.Grid().UpdateRange(world.Axis().GetKnot(GetParam().knot), 2);
        world.Grid().UpdateEndCurves();
    }

    bool InRange(int j, int i) const
    {
        const MoveCase& c = GetParam();
        return std::find(c.columns.begin(), c.columns.end(), j) != c.columns.end() && i >= c.firstRow && i <= c.lastRow;
    }

    StripGrid world{Square()};
    bool found = false;
};

TEST_P(GridRangeTest, TheChangedCellsAreFound)
{
    EXPECT_TRUE(found);
    for (int j : GetParam().columns) {
        EXPECT_EQ(world.Grid().GetColumn(j)->GetDirtyFirst(), GetParam().firstRow) << "column " << j;
        EXPECT_EQ(world.Grid().GetColumn(j)->GetDirtyEnd(), GetParam().lastRow + 1) << "column " << j;
    }
    for (int j = 0; j < world.Columns(); ++j) {
        const bool touched = std::find(GetParam().columns.begin(), GetParam().columns.end(), j) != GetParam().columns.end();
        EXPECT_EQ(world.Grid().GetColumn(j)->HasDirtyCells(), touched) << "column " << j;
    }
}

TEST_P(GridRangeTest, OnlyTheCellsOfTheRangeAreRemeshed)
{
    for (int j = 0; j < world.Columns(); ++j) {
        for (int i = 0; i < world.Rows(); ++i) {
            const CellTriangleSet& facets = world.Cell(j, i).GetTriangles();
            ASSERT_GT(facets.GetCount(), 0) << "cell " << j << ", " << i;
            EXPECT_EQ(facets.GetFacet(0)->m_flags[kMarkFlag] != kMark, InRange(j, i)) << "cell " << j << ", " << i;
            EXPECT_FALSE(world.Cell(j, i).IsModified()) << "cell " << j << ", " << i;
        }
    }
}

TEST_P(GridRangeTest, TheResultIsTheMeshOfAFreshBuild)
{
    StripGrid fresh{Square()};
    Move(fresh, GetParam());
    fresh.Mesh(kSquareMeshStep);
    for (int j = 0; j < world.Columns(); ++j) {
        for (int i = 0; i < world.Rows(); ++i) {
            EXPECT_LE(LargestDifference(mesh_quality::Coordinates(world.Cell(j, i).GetTriangles()),
                                        mesh_quality::Coordinates(fresh.Cell(j, i).GetTriangles())),
                      1e-12)
                << "cell " << j << ", " << i;
        }
    }
}

TEST_P(GridRangeTest, RemeshedCellsStillMeetTheirNeighboursVertexForVertex)
{
    for (int j = 0; j < world.Columns(); ++j) {
        for (int i = 0; i < world.Rows(); ++i) {
            CCellQuad& cell = world.Cell(j, i);
            EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell)) << "cell " << j << ", " << i;
            for (int side : {1, 2}) {
                CCellQuad* other = cell.GetNeighbourCell(side);
                if (other == nullptr) continue;
                EXPECT_TRUE(mesh_quality::SideConforms(cell, *other, *cell.GetSideEdge(side)))
                    << "cell " << j << ", " << i << " side " << side;
            }
        }
    }
}

// A point bounds two columns (it ends one and starts the next) and a knot two intervals (one at
// the first and the last knot).
INSTANTIATE_TEST_SUITE_P(Moves, GridRangeTest,
                         ::testing::Values(MoveCase{"innerKnot", 1, 1, 2.3, 0.0, {0, 1}, 0, 1},
                                           MoveCase{"otherInnerKnot", 2, 2, 2.2, 2.3, {1, 2}, 1, 2},
                                           MoveCase{"firstKnotClosingPoint", 0, 0, -0.3, -0.2, {0, 3}, 0, 0},
                                           MoveCase{"lastKnot", 3, 3, 0.0, 2.4, {2, 3}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
