// A cell whose corner normals cancel out stops the grid's update; the grid names the profile
// point at that corner, makes it a corner joint and passes the failure on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CCellColumn.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "StripGrid.h"

namespace {

using grid_test::OutlinePoint;
using grid_test::OutlineShape;
using grid_test::StripGrid;

constexpr double kBlameMeshStep = 0.3;

// (0, 0) -> (2, 0) -> (1, 0) -> (1, 1) -> back: the outline runs back on itself at (2, 0), where
// the normals of the two segments meeting there are opposite; at every other point they are not.
const std::vector<OutlinePoint> kFolded = {{0, 0}, {2, 0}, {1, 0}, {1, 1}};

struct BlameCase {
    const char* name;
    int firstPoint;  // the outline starts at this point of kFolded
    std::vector<double> knots;
    int corner;     // the failing corner of the first column's first cell
    int blamed;     // the joint index of the point to blame
};

void PrintTo(const BlameCase& c, std::ostream* os) { *os << c.name; }

OutlineShape Folded(const BlameCase& c)
{
    OutlineShape o{c.knots, {}, {0, 0, 0, 0}};
    for (size_t i = 0; i < kFolded.size(); ++i) o.points.push_back(kFolded[(i + c.firstPoint) % kFolded.size()]);
    return o;
}

class GridBlameTest : public ::testing::TestWithParam<BlameCase> {
protected:
    void SetUp() override
    {
        for (int i = 0; i < world.Strip().GetJointCount(); ++i) ASSERT_TRUE(world.Point(i)->IsJointFlagOn());
    }

    // The full remesh, returning the failure it ends with.
    ExceptMeshing MeshExpectingFailure()
    {
        try {
            world.Mesh(kBlameMeshStep);
        } catch (const ExceptMeshing& e) {
            return e;
        }
        ADD_FAILURE() << "no meshing failure";
        return ExceptMeshing("", "", "");
    }

    StripGrid world{Folded(GetParam())};
};

TEST_P(GridBlameTest, TheFailureNamesThePointAtTheFoldedCorner)
{
    world.Grid().SetRangeValid(true);
    const ExceptMeshing e = MeshExpectingFailure();
    EXPECT_EQ(e.GetMeshingCode(), ExceptMeshing::meshingFoldedSurface);
    EXPECT_STREQ(e.GetMessage(), "Folded surface");
    EXPECT_EQ(e.m_className, "CCellBase");
    EXPECT_EQ(e.m_methodName, "CalcCornerNormals()");
    EXPECT_EQ(e.m_cover, 0);
    EXPECT_EQ(e.m_sideIndex, GetParam().corner);
    EXPECT_EQ(e.m_pBlamedPoint, world.Point(GetParam().blamed));
    EXPECT_FALSE(world.Grid().IsRangeValid());
}

TEST_P(GridBlameTest, OnlyTheBlamedPointBecomesACornerJoint)
{
    MeshExpectingFailure();
    for (int i = 0; i < world.Strip().GetJointCount(); ++i) {
        EXPECT_EQ(world.Point(i)->GetJointFlag(), i == GetParam().blamed ? CPrPoint::kCornerJoint : CPrPoint::kSmoothJoint)
            << "point " << i;
    }
    EXPECT_TRUE(world.Point(GetParam().blamed)->IsModified());
}

// The section's repair: the blamed point's curves take its new flag, and the remesh then
// creases along them instead of folding.
TEST_P(GridBlameTest, TheRemeshCreasesAtTheBlamedPointAndSucceeds)
{
    const ExceptMeshing e = MeshExpectingFailure();
    world.Grid().OnPointChanged(e.m_pBlamedPoint);
    EXPECT_TRUE(world.Grid().IsModified());
    world.Grid().MarkIntervals(0, -1);
    ASSERT_NO_THROW(world.Mesh(kBlameMeshStep));
    int index = -1;
    CPrLine* starting = world.Grid().FindColumnOfPoint(e.m_pBlamedPoint, &index);
    ASSERT_NE(starting, nullptr);
    for (int i = 0; i < world.Rows(); ++i) {
        EXPECT_TRUE(world.Cell(index % world.Columns(), i).GetSideEdge(3)->IsCrease()) << "row " << i;
        EXPECT_GT(world.Cell(index % world.Columns(), i).GetTriangles().GetCount(), 0) << "row " << i;
    }
}

// Kept as the outline lists its points: the fold is at the first column's end (corner 1). Started
// at the fold: it is at the first column's start (corner 0), reached across the closing side.
INSTANTIATE_TEST_SUITE_P(Outlines, GridBlameTest,
                         ::testing::Values(BlameCase{"foldAtEnd", 0, {0.0, 1.0}, 1, 1},
                                           BlameCase{"foldAtEndTwoIntervals", 0, {0.0, 1.0, 2.0}, 1, 1},
                                           BlameCase{"foldAtStart", 1, {0.0, 1.0}, 0, 0},
                                           BlameCase{"foldAtStartTwoIntervals", 1, {0.0, 0.5, 1.5}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- which updates blame ----

enum class UpdatePath { all, range, modified };

struct PathCase {
    const char* name;
    UpdatePath path;
    bool blames;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class GridUpdatePathTest : public ::testing::TestWithParam<PathCase> {
protected:
    // Everything the full remesh does before it updates the cells.
    void PrepareRemesh()
    {
        g_modelContext.meshStep = kBlameMeshStep;
        grid.SetModified(true);
        grid.RefreshEndLinks();
        grid.MarkModified(2);
        grid.ApplyCreases();
        grid.PrepareCornerSlots();
    }

    void RunUpdate()
    {
        switch (GetParam().path) {
        case UpdatePath::all:
            grid.UpdateAll();
            break;
        case UpdatePath::range:
            grid.UpdateRange(0.5, 2);
            break;
        case UpdatePath::modified:
            grid.UpdateModified(2);
            break;
        }
    }

    StripGrid world{Folded(BlameCase{"foldAtEndTwoIntervals", 0, {0.0, 1.0, 2.0}, 1, 1})};
    CCellGrid& grid = world.Grid();
};

TEST_P(GridUpdatePathTest, FoldsAreBlamedOnlyByTheFullAndTheAxialUpdates)
{
    PrepareRemesh();
    // A found range would limit the partial updates; the full one never reads it.
    grid.SetRangeValid(GetParam().path == UpdatePath::all);
    bool thrown = false;
    try {
        RunUpdate();
    } catch (const ExceptMeshing& e) {
        thrown = true;
        EXPECT_EQ(e.m_sideIndex, 1);
        EXPECT_EQ(e.m_pBlamedPoint, GetParam().blames ? world.Point(1) : nullptr);
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(world.Point(1)->IsJointFlagOn(), !GetParam().blames);
    EXPECT_FALSE(grid.IsRangeValid());
}

INSTANTIATE_TEST_SUITE_P(Updates, GridUpdatePathTest,
                         ::testing::Values(PathCase{"all", UpdatePath::all, true},
                                           PathCase{"axialRange", UpdatePath::range, true},
                                           PathCase{"modified", UpdatePath::modified, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
