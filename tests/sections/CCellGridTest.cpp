// The cell grid's bookkeeping over real outlines: columns and their keys, how the cells are
// linked (a ring for a closed outline), which column a point belongs to, end sides, point
// changes and the ranges that limit an update.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "ModelContext.h"
#include "StripGrid.h"

namespace {

using grid_test::OutlineShape;
using grid_test::StripGrid;

// Compares the columns, cells and neighbours of a grid with the segments of the strip it was built
// on. An outline is given by its knots, its points and one number per element: four points with
// four numbers close into a ring of four columns, while four points with three numbers stay open
// with three. Three knots bound two intervals, so every column here has two rows. The link and
// point tests start from a grid as built. The change tests start from a meshed one whose modified
// flags are cleared, so a mark found later comes from the test's own step.
OutlineShape ClosedSquare() { return {{0.0, 1.0, 2.0}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0, 0, 0}}; }
OutlineShape OpenPolyline() { return {{0.0, 1.0, 2.0}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0, 0}}; }
// One arc that leaves its point and comes back to it.
OutlineShape SingleLoop() { return {{0.0, 1.0, 2.0}, {{1, 0}}, {1.0}}; }

// ---- building and linking ----

struct LinkCase {
    const char* name;
    // A function rather than a shape, so each test instance builds its own outline when its
    // fixture is constructed.
    OutlineShape (*outline)();
    int columns;
    bool closed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// The reference binds to the grid inside world, so world has to be declared first.
class GridLinkTest : public ::testing::TestWithParam<LinkCase> {
protected:
    StripGrid world{GetParam().outline()};
    CCellGrid& grid = world.Grid();
};

TEST_P(GridLinkTest, OneColumnPerElementInOutlineOrder)
{
    ASSERT_EQ(grid.GetColumnCount(), GetParam().columns);
    EXPECT_EQ(grid.IsClosed(), GetParam().closed);
    EXPECT_EQ(grid.GetCount(), GetParam().columns);  // the map
    // A grid that has just been built counts every column as dirty, so its first update covers the
    // whole outline.
    EXPECT_EQ(grid.GetDirtyColumns().GetSize(), GetParam().columns);
    for (int j = 0; j < grid.GetColumnCount(); ++j) {
        CCellColumn* column = grid.GetColumn(j);
        EXPECT_EQ(column->GetElement(), world.Strip().GetSegment(j));
        EXPECT_EQ(grid.GetColumnOf(world.Strip().GetSegment(j)), column);
        ASSERT_EQ(column->GetSize(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(column->GetCell(i)->GetSurface(), world.Strip().GetSegment(j)->GetSurfaceElement(i));
            EXPECT_EQ(column->GetCell(i)->GetEdgeList(), &grid.GetEdgeList());
        }
        // The flag picks the end: true is the cell at the first knot, false the one at the last.
        EXPECT_EQ(grid.GetEndCell(j, true), column->GetCell(0));
        EXPECT_EQ(grid.GetEndCell(j, false), column->GetCell(1));
    }
    // One past the last index gives null instead of failing, and so does index 0 once the grid is
    // emptied.
    EXPECT_EQ(grid.GetColumn(GetParam().columns), nullptr);
}

// Sides 0 and 2 lead to the previous and next row, sides 3 and 1 to the previous and next column.
// The rows end at the first and last knot, but the columns wrap round when the outline is closed.
TEST_P(GridLinkTest, CellsMeetAlongTheAxisAndAcrossTheOutline)
{
    const int n = grid.GetColumnCount();
    // A closed outline of one element has no other column to meet, and its cell must not become
    // its own neighbour, so both of its curve sides expect null.
    const bool ring = GetParam().closed && n > 1;
    for (int j = 0; j < n; ++j) {
        CCellQuad* before = j > 0 ? &world.Cell(j - 1, 0) : ring ? &world.Cell(n - 1, 0) : nullptr;
        CCellQuad* after = j + 1 < n ? &world.Cell(j + 1, 0) : ring ? &world.Cell(0, 0) : nullptr;
        for (int i = 0; i < 2; ++i) {
            CCellQuad& cell = world.Cell(j, i);
            EXPECT_EQ(cell.GetNeighbourCell(0), i > 0 ? &world.Cell(j, i - 1) : nullptr) << j << ", " << i;
            EXPECT_EQ(cell.GetNeighbourCell(2), i < 1 ? &world.Cell(j, i + 1) : nullptr) << j << ", " << i;
            // The pointers above only tell whether a neighbour exists; the index found here picks
            // its cell in the same row. In the closed square column 0 has column 3 before it, and
            // column 3 is followed by (3 + 1) % 4 = 0.
            const int column3 = before != nullptr ? (j > 0 ? j - 1 : n - 1) : -1;
            const int column1 = after != nullptr ? (j + 1) % n : -1;
            EXPECT_EQ(cell.GetNeighbourCell(3), column3 < 0 ? nullptr : &world.Cell(column3, i)) << j << ", " << i;
            EXPECT_EQ(cell.GetNeighbourCell(1), column1 < 0 ? nullptr : &world.Cell(column1, i)) << j << ", " << i;
        }
    }
}

TEST_P(GridLinkTest, RemovingEverythingLeavesAnEmptyGrid)
{
    g_modelContext.meshStep = 0.5;
    grid.RefreshEndLinks();
    // The list has to hold edges at this point, or finding it empty after RemoveAll would prove
    // nothing.
    EXPECT_FALSE(grid.GetEdgeList().empty());
    grid.RemoveAll();
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_TRUE(grid.GetEdgeList().empty());
    EXPECT_EQ(grid.GetColumn(0), nullptr);
    EXPECT_TRUE(grid.IsValid(true));
}

INSTANTIATE_TEST_SUITE_P(Outlines, GridLinkTest,
                         ::testing::Values(LinkCase{"closedSquare", ClosedSquare, 4, true},
                                           LinkCase{"openPolyline", OpenPolyline, 3, false},
                                           LinkCase{"singleClosedElement", SingleLoop, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the column of a point ----

struct PointColumnCase {
    const char* name;
    OutlineShape (*outline)();
    int point;
    int index;  // the key index found
    int element;
};

void PrintTo(const PointColumnCase& c, std::ostream* os) { *os << c.name; }

class GridPointColumnTest : public ::testing::TestWithParam<PointColumnCase> {};

// The key index and the element differ only for the end of an open outline. Point 3 of the
// polyline starts no element, so the search falls back on element 2, which ends there, and still
// reports index 3. In the closed square point 3 starts element 3, and both numbers agree.
TEST_P(GridPointColumnTest, TheElementThatStartsThereElseTheLastThatEndsThere)
{
    StripGrid world{GetParam().outline()};
    int index = -1;
    EXPECT_EQ(world.Grid().FindColumnOfPoint(world.Point(GetParam().point), &index),
              world.Strip().GetSegment(GetParam().element));
    EXPECT_EQ(index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Outlines, GridPointColumnTest,
                         ::testing::Values(PointColumnCase{"openFirst", OpenPolyline, 0, 0, 0},
                                           PointColumnCase{"openInner", OpenPolyline, 2, 2, 2},
                                           PointColumnCase{"openLastEnd", OpenPolyline, 3, 3, 2},
                                           PointColumnCase{"closedFirst", ClosedSquare, 0, 0, 0},
                                           PointColumnCase{"closedLast", ClosedSquare, 3, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CCellGrid, APointOffTheOutlineHasNoColumn)
{
    StripGrid world{OpenPolyline()};
    CPrPoint stranger;
    // An arbitrary value no lookup here would give: a failed search must leave the caller's index
    // as it was.
    int index = 7;
    EXPECT_EQ(world.Grid().FindColumnOfPoint(&stranger, &index), nullptr);
    EXPECT_EQ(index, 7);
}

// ---- changes ----

class GridChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Meshing comes first and the flags are cleared after it, strip before grid, so that each
        // test begins with a mesh and no pending change.
        world.Mesh(0.5);
        world.Strip().ClearModified();
        grid.SetModified(false);
    }

    StripGrid world{ClosedSquare()};
    CCellGrid& grid = world.Grid();
};

// Reporting a point is not a change in itself: the grid is marked only if the curves at that point
// have changed.
TEST_F(GridChangeTest, APointWhoseCurvesAreUnchangedLeavesTheGridUnmodified)
{
    grid.OnPointChanged(world.Point(2));
    EXPECT_FALSE(grid.IsModified());
}

// Point 2 starts element 2 and ends element 1, so the change shows on the start curves of column 2
// and the end curves of column 1, in every row. Column 0 ends at point 1 and must stay untouched.
TEST_F(GridChangeTest, ACornerJointReachesTheCurvesOfBothColumns)
{
    world.Point(2)->SetJointFlag(false);
    grid.OnPointChanged(world.Point(2));
    EXPECT_TRUE(grid.IsModified());
    EXPECT_TRUE(grid.GetColumn(2)->IsModified());
    for (int i = 0; i < world.Rows(); ++i) {
        EXPECT_TRUE(world.Cell(2, i).GetSurface()->IsSideFlagOff(CLnLine::kSideStartCurve)) << i;
        EXPECT_TRUE(world.Cell(1, i).GetSurface()->IsSideFlagOff(CLnLine::kSideEndCurve)) << i;
        EXPECT_FALSE(world.Cell(0, i).GetSurface()->IsSideFlagOff(CLnLine::kSideEndCurve)) << i;
    }
}

TEST_F(GridChangeTest, EndSidesAreMarkedAtTheirKnotOnly)
{
    for (const bool atLast : {false, true}) {
        const int side = atLast ? CLnLine::kSideEnd : CLnLine::kSideStart;
        const int other = atLast ? CLnLine::kSideStart : CLnLine::kSideEnd;
        grid.MarkEndSide(true, atLast);
        for (int j = 0; j < grid.GetColumnCount(); ++j) {
            // GetEndCell takes true for the first knot, the opposite sense of atLast, hence the
            // negation. The next check looks at the far end of the column, whose outer side must
            // stay unmarked.
            EXPECT_TRUE(grid.GetEndCell(j, !atLast)->GetSurface()->IsSideModified(side)) << j << " " << atLast;
            EXPECT_FALSE(grid.GetEndCell(j, atLast)->GetSurface()->IsSideModified(other)) << j << " " << atLast;
        }
        // The marks are taken off before the second pass, which expects the start sides to be
        // unmarked while it marks the end sides.
        grid.MarkEndSide(false, atLast);
        for (int j = 0; j < grid.GetColumnCount(); ++j) {
            EXPECT_FALSE(grid.GetEndCell(j, !atLast)->GetSurface()->IsSideModified(side)) << j << " " << atLast;
        }
    }
}

TEST_F(GridChangeTest, NothingChangedFindsNoRange)
{
    EXPECT_FALSE(grid.FindModifiedRange());
    EXPECT_TRUE(grid.IsRangeValid());
    EXPECT_TRUE(grid.GetDirtyColumns().IsEmpty());
    // An interval range whose end lies before its start is empty and marks nothing.
    EXPECT_FALSE(grid.MarkIntervals(0, -1));
}

TEST_F(GridChangeTest, WithoutACurrentAxialBaseNoAxialRangeIsFound)
{
    // The point is moved first so that there is a change to find; the searches below then fail for
    // want of an axial base, not for want of a change.
    world.Point(1)->SetCoordinates(2.5, 0.0);
    AxiBaseScope none(nullptr);
    EXPECT_FALSE(grid.GetColumn(0)->FindAxialRange(0.5, false));
    EXPECT_FALSE(grid.FindModifiedRange(0.5, false));
    EXPECT_TRUE(grid.GetDirtyColumns().IsEmpty());
}

TEST_F(GridChangeTest, AnAxialRangeGrowsOverTheChangedCellsRoundThePosition)
{
    world.Point(1)->SetCoordinates(2.5, 0.0);  // every knot: both rows of columns 0 and 1
    // Position 1.5 lies in the second interval, yet row 0 is found as well, because the range
    // spreads to changed cells next to it.
    EXPECT_TRUE(grid.FindModifiedRange(1.5, false));
    EXPECT_EQ(grid.GetDirtyColumns().GetStart(), 0);
    // The column range includes its end, so 0 to 1 is two columns. A column's dirty end is one
    // past its last row, so 0 to 2 is two rows.
    EXPECT_EQ(grid.GetDirtyColumns().GetEnd(), 1);
    for (int j : {0, 1}) {
        EXPECT_EQ(grid.GetColumn(j)->GetDirtyFirst(), 0) << j;
        EXPECT_EQ(grid.GetColumn(j)->GetDirtyEnd(), 2) << j;
    }
    EXPECT_FALSE(grid.GetColumn(2)->HasDirtyCells());
    EXPECT_TRUE(grid.IsValid(false));
}

}  // namespace
