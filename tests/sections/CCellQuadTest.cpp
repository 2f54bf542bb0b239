// What a quad cell builds round its mesh: shared sides in the grid's edge list, the curves its
// sides follow, change tracking through its patch, and the parameters its mesher falls back on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CBundleMorphism.h"
#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "CellSheet.h"
#include "CurveSampler.h"
#include "ExceptMeshing.h"
#include "MeshFacet.h"
#include "NumericConstants.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// Flat elements from x = 0 to 1 to 2 along y = 0, over knots 0, 1, 2.
void BuildGrid(CellSheet& sheet)
{
    sheet.Build({0.0, 1.0, 2.0}, std::vector<std::vector<Joint>>(3, {{0, 0}, {1, 0}, {2, 0}}), {0.0, 0.0});
}

TEST(CCellQuad, EveryEdgeListedOnce)
{
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    const std::set<CCellEdge*> distinct(sheet.Edges().begin(), sheet.Edges().end());
    // Two columns of two cells: 2 x 3 edges across the axis, 3 x 2 along it.
    EXPECT_EQ(sheet.Edges().size(), 12u);
    EXPECT_EQ(distinct.size(), 12u);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(distinct.count(sheet.Cell(j, i).GetSideEdge(k)), 1u);
        }
    }
    // Shared sides run backwards in the second cell.
    EXPECT_FALSE(sheet.Cell(0, 0).IsSideReversed(1));
    EXPECT_TRUE(sheet.Cell(1, 0).IsSideReversed(3));
    EXPECT_FALSE(sheet.Cell(0, 0).IsSideReversed(2));
    EXPECT_TRUE(sheet.Cell(0, 1).IsSideReversed(0));
}

TEST(CCellQuad, RemeshListsNoEdgeAgain)
{
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    const CellEdgeList first = sheet.Edges();
    sheet.Mesh(0.3);
    sheet.Mesh(0.2);
    EXPECT_EQ(sheet.Edges(), first);
}

struct EndCurveCase {
    int side;
    double z;
};

class CCellQuadEndCurve : public ::testing::TestWithParam<EndCurveCase> {};

TEST_P(CCellQuadEndCurve, FollowsTheCrossSectionAtItsKnot)
{
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    CCellQuad& cell = sheet.Cell(1, 1);  // x from 1 to 2, z from 1 to 2
    cell.Update(1);
    auto* sampler = dynamic_cast<MorphedCurveSampler*>(cell.GetSideEdge(GetParam().side)->GetSideCurve());
    ASSERT_NE(sampler, nullptr);
    EXPECT_TRUE(sampler->IsFilled());
    EXPECT_EQ(sampler->GetZ(), GetParam().z);
    MorphPoint pts[3];
    sampler->Sample(3, pts);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pts[i].x, 1.0 + 0.5 * i, 1e-12);
        EXPECT_NEAR(pts[i].y, 0.0, 1e-12);
        EXPECT_NEAR(pts[i].z, GetParam().z, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, CCellQuadEndCurve, ::testing::Values(EndCurveCase{0, 1.0}, EndCurveCase{2, 2.0}));

TEST(CCellQuad, CurveSidesFollowTheProfileCurves)
{
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    auto* start = dynamic_cast<CLnPointSampler*>(sheet.Cell(1, 0).GetSideEdge(3)->GetSideCurve());
    auto* end = dynamic_cast<CLnPointSampler*>(sheet.Cell(1, 0).GetSideEdge(1)->GetSideCurve());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetCurve(), &sheet.Curve(1, 0));
    EXPECT_EQ(end->GetCurve(), &sheet.Curve(2, 0));
}

TEST(CCellQuad, ChangedCurveMarksTheCellOnIt)
{
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) sheet.Cell(j, i).SetModified(false);
    }
    EXPECT_FALSE(sheet.Cell(1, 0).CheckModified());
    sheet.Curve(2, 0).SetModified(true);  // the last joint over the first interval
    EXPECT_FALSE(sheet.Cell(0, 1).CheckModified());
    EXPECT_TRUE(sheet.Cell(1, 0).CheckModified());
    EXPECT_TRUE(sheet.Cell(1, 0).GetSideEdge(1)->IsModified());
    EXPECT_TRUE(sheet.Cell(1, 0).IsModified());
}

TEST(CCellQuad, CollapsedSideStandsAtItsMiddle)
{
    // Side 0 is one point: the node there has the middle of side 0 as its parameter.
    CellSheet sheet;
    sheet.Build({0.0, 1.0}, {{{0, 0}, {0, 0}}, {{0, 0}, {1, 0}}}, {0.0});
    sheet.Mesh(0.3);
    CCellQuad& cell = sheet.Cell(0, 0);
    struct Case {
        double x, z;      // where the node is
        double u, v;      // its own parameter
        double eu, ev;    // the parameter the mesher takes
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0.5}, Case{0, 0, 0, 1, 0, 0.5}, Case{0, 1, 1, 0, 1, 0},
                          Case{1, 1, 1, 1, 1, 1}, Case{0.25, 0.5, 0.5, 0.5, 0.5, 0.5}}) {
        CVertex node;
        node.SetPosition(c.x, 0.0, c.z);
        node.SetParam(c.u, c.v);
        C2DPoint out;
        cell.GetNodeParam(node, out);
        EXPECT_NEAR(out.x, c.eu, 1e-12) << c.x << ", " << c.z;
        EXPECT_NEAR(out.y, c.ev, 1e-12) << c.x << ", " << c.z;
    }
}

TEST(CCellQuad, WideCellsKeepTheNodesOwnParameter)
{
    CellSheet sheet;
    sheet.Build({0.0, 1.0}, {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}}, {0.0});
    sheet.Mesh(0.3);
    CVertex node;
    node.SetPosition(0.0, 0.0, 0.0);
    node.SetParam(0.0, 0.25);
    C2DPoint out;
    sheet.Cell(0, 0).GetNodeParam(node, out);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(out.y, 0.25);
}

TEST(CCellQuad, CellMeshedAloneGivesItsNodesItsOwnSideParameters)
{
    // The shared sides were last divided by the cell across them; the cell meshed again on
    // its own reads their vertices on its own sides.
    CellSheet sheet;
    BuildGrid(sheet);
    sheet.Mesh(0.3);
    CCellQuad& cell = sheet.Cell(0, 0);
    cell.Update(2);
    const CellTriangleSet& facets = cell.GetTriangles();
    ASSERT_GT(facets.GetCount(), 0);
    int onSide1 = 0;
    int onSide2 = 0;
    for (int f = 0; f < facets.GetCount(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const CVertex* v = facets.GetFacet(f)->GetVertex(k);
            // Side 1 runs through x = 1, side 2 at z = 1; the unit square maps u to z, v to x.
            if (std::fabs(v->GetX() - 1.0) < 1e-9) {
                ++onSide1;
                EXPECT_NEAR(v->GetParam().y, 1.0, 1e-12) << "x 1, z " << v->GetZ();
            }
            if (std::fabs(v->GetZ() - 1.0) < 1e-9) {
                ++onSide2;
                EXPECT_NEAR(v->GetParam().x, 1.0, 1e-12) << "x " << v->GetX() << ", z 1";
            }
        }
    }
    EXPECT_GT(onSide1, 0);
    EXPECT_GT(onSide2, 0);
}

}  // namespace

// A side gets no more points than its cell's area can hold at the step (the floor of the bound
// leaves every cell a thousand): a cell that asks for more is refused before its side is laid
// out, as a thin sliver or a cell too large for its distances to be measured would be.
TEST(CCellQuad, SideTakesNoMorePointsThanItsAreaHolds)
{
    struct Case {
        const char* what;
        double width;  // side 0, across the axis
        double height;  // along the axis
        double step;
        bool refused;
    };
    const Case cases[] = {
        {"thin cell within the floor", 1.0, 1e-3, 1e-3, false},
        {"sliver", 1.0, 1e-9, 4e-4, true},
        {"distances overflow", 1e200, 1.0, 1e198, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellSheet sheet;
        sheet.Build({0.0, c.height}, {{{0, 0}, {c.width, 0}}, {{0, 0}, {c.width, 0}}}, {0.0});
        CCellQuad& cell = sheet.Cell(0, 0);
        cell.BuildSides(true);
        if (c.refused) {
            EXPECT_THROW(cell.DivideSide(0, c.step), ExceptMeshing);
            EXPECT_EQ(cell.GetSideEdge(0)->GetInnerCount(), 0);
        } else {
            EXPECT_NEAR(cell.DivideSide(0, c.step), c.width, 1e-9 * c.width);
            EXPECT_EQ(cell.GetSideEdge(0)->GetInnerCount(), 1000);
        }
    }
}

TEST(CCellQuad, AreaIsThatOfItsPatch)
{
    CellSheet sheet;
    // A quarter of a cylinder of radius 1 and height 2 (curvature 1, anticlockwise).
    sheet.Build({0.0, 2.0}, {{{1, 0}, {0, 1}}, {{1, 0}, {0, 1}}}, {1.0});
    EXPECT_NEAR(sheet.Cell(0, 0).EstimateArea(), num::kPi, 0.01 * num::kPi);
    CellSheet flat;
    flat.Build({0.0, 3.0}, {{{0, 0}, {2, 0}}, {{0, 0}, {2, 0}}}, {0.0});
    EXPECT_NEAR(flat.Cell(0, 0).EstimateArea(), 6.0, 1e-12);
}

// A cell far narrower than its facets are long could only be covered by facets a millionth as
// high as they are long: it is left open, a hole its section reports, rather than meshed flat.
TEST(CCellQuad, CellTooNarrowForItsFacetsIsLeftOpen)
{
    struct Case {
        double width;
        double length;
        double step;
        double curvature;
        bool open;
    };
    const Case cases[] = {{17.0, 2e19, 2.3e19, 0.1, true}, {17.0, 2e19, 2.3e19, 0.0, true},
                          {1.0, 10.0, 1.0, 0.0, false}, {17.0, 20.0, 2.3, 0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CellSheet sheet;
        sheet.Build({0.0, c.length}, {{{0, 0}, {c.width, 0}}, {{0, 0}, {c.width, 0}}}, {c.curvature});
        sheet.Mesh(c.step);
        const CCellQuad& cell = sheet.Cell(0, 0);
        EXPECT_EQ(cell.IsLeftOpen(), c.open);
        EXPECT_EQ(cell.GetTriangles().GetCount() == 0, c.open);
    }
}
