// The advancing-front mesh of quad cells: small squares whose meshes can be worked out by hand,
// the division of sides for the step, and the quality of every mesh the sheets make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "C2DPoint.h"
#include "C2DStraightLine.h"
#include "CCellEdge.h"
#include "CGeometryException.h"
#include "CSide.h"
#include "CVertex.h"
#include "CellSheet.h"
#include "MeshEdge.h"
#include "MeshFacet.h"
#include "MeshQuality.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// One flat cell: the outline segment from (0, 0) to (width, 0) swept from z = 0 to z = height.
// Its unit square maps u to z and v to x.
void BuildFlat(CellSheet& sheet, double width, double height)
{
    sheet.Build({0.0, height}, {{{0, 0}, {width, 0}}, {{0, 0}, {width, 0}}}, {0.0});
}

int CountInteriorVertices(const CCellQuad& cell)
{
    std::vector<const CVertex*> seen;
    const CellTriangleSet& t = cell.GetTriangles();
    for (int i = 0; i < t.GetCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const CVertex* v = t.GetFacet(i)->GetVertex(k);
            const double u = v->GetParam().x;
            const double w = v->GetParam().y;
            const bool inside = u > 1e-9 && u < 1 - 1e-9 && w > 1e-9 && w < 1 - 1e-9;
            if (inside && std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
        }
    }
    return static_cast<int>(seen.size());
}

// The distinct vertices the cell's facets use.
int CountVertices(const CCellQuad& cell)
{
    std::set<const CVertex*> seen;
    const CellTriangleSet& t = cell.GetTriangles();
    for (int i = 0; i < t.GetCount(); ++i) {
        for (int k = 0; k < 3; ++k) seen.insert(t.GetFacet(i)->GetVertex(k));
    }
    return static_cast<int>(seen.size());
}

// ---- squares meshed by hand ----

TEST(MeshEdgeSquare, StepLongerThanEveryDiagonalClosesTwoCorners)
{
    // Every chord between a corner's neighbours (the diagonal, sqrt 2) is shorter than the step.
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(2.0);
    const CCellQuad& cell = sheet.Cell(0, 0);
    EXPECT_EQ(cell.GetTriangles().GetCount(), 2);
    EXPECT_EQ(CountInteriorVertices(cell), 0);
    EXPECT_NEAR(mesh_quality::TotalArea(cell.GetTriangles()), 1.0, 1e-12);
    EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell));
    EXPECT_TRUE(cell.GetMesher()->GetFront().empty());
}

TEST(MeshEdgeSquare, UnitStepAdvancesTheFirstCornerToTheCentre)
{
    // The first corner's right angle is advanced: with four nodes on the front the new point
    // is where the bisector meets the chord of its neighbours, the middle of the square.
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(1.0);
    const CCellQuad& cell = sheet.Cell(0, 0);
    const CellTriangleSet& t = cell.GetTriangles();
    ASSERT_EQ(t.GetCount(), 4);
    EXPECT_EQ(CountInteriorVertices(cell), 1);
    // Every facet has the centre (x 0.5, y 0, z 0.5) as a corner.
    for (int i = 0; i < t.GetCount(); ++i) {
        int atCentre = 0;
        for (int k = 0; k < 3; ++k) {
            const CVertex* v = t.GetFacet(i)->GetVertex(k);
            if (std::fabs(v->GetX() - 0.5) < 1e-9 && std::fabs(v->GetY()) < 1e-9 && std::fabs(v->GetZ() - 0.5) < 1e-9) {
                ++atCentre;
                EXPECT_NEAR(v->GetParam().x, 0.5, 1e-9);
                EXPECT_NEAR(v->GetParam().y, 0.5, 1e-9);
            }
        }
        EXPECT_EQ(atCentre, 1) << "facet " << i;
    }
    // All four corners open at a right angle; the first on the front, corner 0 at the origin,
    // goes first, so the first two facets are the ones that replaced it.
    for (int i = 0; i < 2; ++i) {
        bool hasOrigin = false;
        for (int k = 0; k < 3; ++k) {
            const CVertex* v = t.GetFacet(i)->GetVertex(k);
            hasOrigin = hasOrigin || (v->GetX() == 0.0 && v->GetZ() == 0.0);
        }
        EXPECT_TRUE(hasOrigin) << "facet " << i;
    }
    EXPECT_NEAR(mesh_quality::TotalArea(t), 1.0, 1e-12);
    EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell));
}

TEST(MeshEdgeSquare, NewPointCarriesTheSurfaceNormal)
{
    // The flat cell's normal is (cross tangent) x (axial tangent) = (1, 0, 0) x (0, 0, 1).
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(1.0);
    const CellTriangleSet& t = sheet.Cell(0, 0).GetTriangles();
    for (int i = 0; i < t.GetCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            SMat n;
            t.GetFacet(i)->GetVertex(k)->GetNormal(t.GetFacet(i)->GetSlot(k), n);
            EXPECT_NEAR(n(1), 0.0, 1e-12);
            EXPECT_NEAR(n(2), -1.0, 1e-12);
            EXPECT_NEAR(n(3), 0.0, 1e-12);
        }
    }
}

TEST(MeshEdgeSquare, CollapsedEndSideMeshesAsTriangle)
{
    // The element has no length at the first knot: side 0 is one point and the cell is the
    // triangle (0, 0, 0), (0, 0, 1), (1, 0, 1), of area 1/2.
    CellSheet sheet;
    sheet.Build({0.0, 1.0}, {{{0, 0}, {0, 0}}, {{0, 0}, {1, 0}}}, {0.0});
    sheet.Mesh(2.0);
    const CCellQuad& cell = sheet.Cell(0, 0);
    EXPECT_EQ(cell.GetTriangles().GetCount(), 1);
    EXPECT_NEAR(mesh_quality::TotalArea(cell.GetTriangles()), 0.5, 1e-12);
    EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell));
}

TEST(MeshEdgeSquare, EquilateralCellWiderThanTheStepIsOneFacet)
{
    // Side 0 has collapsed to the apex; the other three sides are one step long and meet at
    // exactly 60 degrees, which the close test leaves open.
    const double h = std::sqrt(3.0) / 2;
    CellSheet sheet;
    sheet.Build({0.0, h}, {{{0, 0}, {0, 0}}, {{-0.5, 0}, {0.5, 0}}}, {0.0});
    sheet.Mesh(1.0);
    const CCellQuad& cell = sheet.Cell(0, 0);
    ASSERT_EQ(cell.GetTriangles().GetCount(), 1);
    EXPECT_NEAR(mesh_quality::TotalArea(cell.GetTriangles()), h / 2, 1e-12);
    EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell));
    EXPECT_TRUE(cell.GetMesher()->GetFront().empty());
}

class MeshEdgeStep : public ::testing::TestWithParam<double> {};

TEST_P(MeshEdgeStep, WithoutAPositiveLengthIsRefused)
{
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(0.3);
    MeshEdge& mesher = *sheet.Cell(0, 0).GetMesher();
    mesher.SetStep(GetParam());
    try {
        mesher.Mesh();
        FAIL() << "meshed with step " << GetParam();
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid mesh step");
    }
    EXPECT_EQ(sheet.Cell(0, 0).GetTriangles().GetCount(), 0);
    EXPECT_EQ(mesher.GetFinishedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, MeshEdgeStep, ::testing::Values(0.0, -1.0, std::nan(""), HUGE_VAL));

struct SquareRay {
    const char* name;
    C2DPoint origin;
    C2DPoint direction;
    bool leaves;
    C2DPoint exit;
};

class MeshEdgeSquareExit : public ::testing::TestWithParam<SquareRay> {};

// A point placed in the unit square goes towards where its ray leaves the square. A ray that the
// side crossings find lying on a side line has no exit of its own, and the placement must fail
// rather than aim at an arbitrary point.
TEST_P(MeshEdgeSquareExit, RayLeavesAtOnePointOrFailsThePlacement)
{
    const SquareRay& c = GetParam();
    C2DStraightLine ray;
    ray.origin = c.origin;
    ray.direction = c.direction;
    C2DPoint exit(-1.0, -1.0);
    if (!c.leaves) {
        EXPECT_THROW(MeshEdge::SquareExitAlong(ray, exit), CGeometryException);
        return;
    }
    MeshEdge::SquareExitAlong(ray, exit);
    EXPECT_NEAR(exit.x, c.exit.x, 1e-12);
    EXPECT_NEAR(exit.y, c.exit.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, MeshEdgeSquareExit,
    ::testing::Values(SquareRay{"FromTheCentreToTheRight", {0.5, 0.5}, {1.0, 0.0}, true, {1.0, 0.5}},
                      SquareRay{"FromASideInwards", {0.0, 0.25}, {1.0, 1.0}, true, {0.75, 1.0}},
                      SquareRay{"AlongTheBottomSideToItsCorner", {0.25, 0.0}, {1.0, 0.0}, true, {1.0, 0.0}},
                      SquareRay{"AlongTheRightSideUpwards", {1.0, 0.5}, {0.0, 1.0}, false, {}},
                      SquareRay{"AlongTheLeftSideDownwards", {0.0, 0.75}, {0.0, -1.0}, false, {}}),
    [](const ::testing::TestParamInfo<SquareRay>& info) { return std::string(info.param.name); });

TEST(MeshEdgeSquare, SecondMeshOfUnchangedCellAddsNoFacets)
{
    // A mesh after invalidation replaces the earlier one, nodes and all.
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(1.0);
    CCellQuad& cell = sheet.Cell(0, 0);
    const int nodes = cell.GetMesher()->GetFinishedCount();
    cell.SetModified(true);
    cell.Invalidate(2);
    EXPECT_EQ(cell.GetTriangles().GetCount(), 0);
    EXPECT_EQ(cell.GetMesher()->GetFinishedCount(), 0);
    cell.PrepareCornerSlots();
    cell.Update(2);
    EXPECT_EQ(cell.GetTriangles().GetCount(), 4);
    EXPECT_EQ(cell.GetMesher()->GetFinishedCount(), nodes);
}

TEST(MeshEdgeSquare, MeshingAgainWithoutInvalidationReplacesTheFacets)
{
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(0.3);
    CCellQuad& cell = sheet.Cell(0, 0);
    const std::vector<double> first = mesh_quality::Coordinates(cell.GetTriangles());
    const int nodes = cell.GetMesher()->GetFinishedCount();
    cell.BuildMesh();
    EXPECT_EQ(mesh_quality::Coordinates(cell.GetTriangles()), first);
    EXPECT_EQ(cell.GetMesher()->GetFinishedCount(), nodes);
}

// What a cell's mesh holds: its facets and the mesher's nodes, on the front or finished.
struct MeshHold {
    int facets;
    int finished;
    int front;
    bool operator==(const MeshHold& o) const
    {
        return facets == o.facets && finished == o.finished && front == o.front;
    }
};

MeshHold HoldOf(const CCellQuad& cell)
{
    return {cell.GetTriangles().GetCount(), cell.GetMesher()->GetFinishedCount(),
            static_cast<int>(cell.GetMesher()->GetFront().size())};
}

TEST(MeshEdgeSheet, HundredRemeshesHoldWhatTheFirstHeld)
{
    // A flat cell and a curved one beside it, remeshed as a section remeshes.
    CellSheet sheet;
    sheet.Build({0.0, 1.0}, {{{1, 0}, {0, 1}, {-1, 1}}, {{1, 0}, {0, 1}, {-1, 1}}}, {1.0, 0.0});
    sheet.Mesh(0.2);
    const MeshHold first[2] = {HoldOf(sheet.Cell(0, 0)), HoldOf(sheet.Cell(1, 0))};
    const std::vector<double> firstMesh = mesh_quality::Coordinates(sheet.Cell(0, 0).GetTriangles());
    ASSERT_GT(first[0].facets, 0);
    ASSERT_GT(first[1].facets, 0);
    EXPECT_EQ(first[0].finished, CountVertices(sheet.Cell(0, 0)));
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 2; ++j) sheet.Cell(j, 0).SetModified(true);
        sheet.Mesh(0.2);
    }
    for (int j = 0; j < 2; ++j) {
        const MeshHold last = HoldOf(sheet.Cell(j, 0));
        EXPECT_TRUE(last == first[j]) << "cell " << j << ": " << last.facets << " facets, " << last.finished
                                      << " finished and " << last.front << " front nodes";
    }
    EXPECT_EQ(mesh_quality::Coordinates(sheet.Cell(0, 0).GetTriangles()), firstMesh);
}

// ---- dividing sides ----

struct DivideCase {
    double length;
    double step;
    int inner;  // whole steps in the length; none up to (1 + (pi - 3) / 2) steps
};

class DivideSideTest : public ::testing::TestWithParam<DivideCase> {};

TEST_P(DivideSideTest, InnerVerticesEvenlySpread)
{
    const DivideCase& c = GetParam();
    CellSheet sheet;
    BuildFlat(sheet, c.length, 1.0);
    sheet.Mesh(c.step);
    CCellQuad& cell = sheet.Cell(0, 0);
    // Side 3 runs along the axis (length 1), side 0 across it at z = 0 (the given length).
    const CCellEdge* edge = cell.GetSideEdge(0);
    ASSERT_EQ(edge->GetInnerCount(), c.inner);
    EXPECT_NEAR(edge->GetCachedLength(), c.length, 1e-9);
    for (int k = 1; k <= c.inner; ++k) {
        const CVertex* v = cell.GetSide(0)->GetEdgeVertex(k);
        EXPECT_NEAR(v->GetX(), k * c.length / (c.inner + 1), 1e-6) << "vertex " << k;
        EXPECT_NEAR(v->GetZ(), 0.0, 1e-12);
        EXPECT_NEAR(v->GetParam().x, 0.0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, DivideSideTest,
                         ::testing::Values(DivideCase{1.0, 2.0, 0}, DivideCase{1.0, 0.95, 0}, DivideCase{1.0, 0.9, 1},
                                           DivideCase{1.0, 0.5, 2}, DivideCase{1.0, 0.3, 3}, DivideCase{1.0, 0.25, 4},
                                           DivideCase{2.0, 0.3, 6}, DivideCase{0.5, 0.1, 5}));

TEST(MeshEdgeDivide, SideDividedAgainWithoutInnerVerticesKeepsNone)
{
    // The same side divided for a fine step and then for one longer than the side.
    CellSheet sheet;
    BuildFlat(sheet, 1.0, 1.0);
    sheet.Mesh(0.3);
    CCellQuad& cell = sheet.Cell(0, 0);
    ASSERT_EQ(cell.GetSideEdge(0)->GetInnerCount(), 3);
    EXPECT_NEAR(cell.DivideSide(0, 2.0), 1.0, 1e-9);
    const CSide& side = *cell.GetSide(0);
    EXPECT_EQ(side.GetEdge()->GetInnerCount(), 0);
    EXPECT_EQ(side.GetEdge()->GetInnerVertex(0, false), nullptr);
    // After the side's start corner comes its end corner.
    const CVertex* next = side.GetEdgeVertex(1);
    EXPECT_TRUE(next == side.GetEdge()->GetStart() || next == side.GetEdge()->GetEnd());
    EXPECT_NE(next, side.GetEdgeVertex(0));
}

// ---- fine flat cells ----

constexpr double kFineSide = 10.0;

// A 10 x 10 flat cell meshed as a section of resolution side / step meshes it: one cover of
// the square, every facet turned the way of the normal, every inner edge shared by two facets.
void ExpectFineFlatCellCovered(double step)
{
    const int savedResolution = g_currentResolution;
    g_currentResolution = static_cast<int>(std::lround(kFineSide / step));
    CellSheet sheet;
    BuildFlat(sheet, kFineSide, kFineSide);
    try {
        sheet.Mesh(step);
    } catch (const CGeometryException& e) {
        ADD_FAILURE() << e.m_methodName.GetString() << ": " << e.GetMessage();
    }
    g_currentResolution = savedResolution;
    const CCellQuad& cell = sheet.Cell(0, 0);
    ASSERT_GT(cell.GetTriangles().GetCount(), 0);
    const double area = kFineSide * kFineSide;
    EXPECT_NEAR(mesh_quality::TotalArea(cell.GetTriangles()), area, area * 1e-6);
    mesh_quality::Limits orientationOnly;
    orientationOnly.minAngleDeg = 0.0;
    EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell, orientationOnly));
    auto onRim = [](const SMat& p) {
        auto near = [](double a, double b) { return std::fabs(a - b) < 1e-7; };
        return near(p(1), 0.0) || near(p(1), kFineSide) || near(p(3), 0.0) || near(p(3), kFineSide);
    };
    EXPECT_TRUE(mesh_quality::Watertight({&cell}, onRim));
}

// At 0.03 and finer the front creeps up to the cell's sides in rows a fraction of a step from
// them; without a check of the new point's triangles against the rest of the front it ran over
// itself there (the facets covered the square about three times over) until the mesh ended in
// "zero vector in Angle()" or, at 0.02, "Requested point is outside the segment". Finer steps
// (the finest flat-cell benchmark meshes at about 0.0152) take too long for a test.
class MeshEdgeFineFlat : public ::testing::TestWithParam<double> {};

TEST_P(MeshEdgeFineFlat, CellIsCoveredOnceFacingTheNormal) { ExpectFineFlatCellCovered(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Steps, MeshEdgeFineFlat, ::testing::Values(0.05, 0.03));

// ---- quality of every sheet ----

struct SheetCase {
    const char* name;
    std::vector<double> knots;
    std::vector<std::vector<Joint>> joints;
    std::vector<double> curvatures;
    double step;
    double area;           // of the surface
    double areaTolerance;  // relative: the facets are chords of curved cells
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }


// A quarter cylinder of radius r from (r, 0) to (0, r), followed by a tangent plane strip
// of width w to (-w, r), over the knots.
SheetCase Cylinder(const char* name, double r, double w, std::vector<double> knots, double step)
{
    std::vector<std::vector<Joint>> joints(knots.size(), std::vector<Joint>{{r, 0}, {0, r}, {-w, r}});
    const double height = knots.back() - knots.front();
    return {name, knots, joints, {1.0 / r, 0.0}, step, (r * num::kPi / 2 + w) * height, 0.01};
}

SheetCase Flat(const char* name, std::vector<double> xs, std::vector<double> knots, double step)
{
    std::vector<Joint> row;
    for (double x : xs) row.push_back({x, 0});
    std::vector<std::vector<Joint>> joints(knots.size(), row);
    return {name, knots, joints, std::vector<double>(xs.size() - 1, 0.0), step,
            (xs.back() - xs.front()) * (knots.back() - knots.front()), 1e-9};
}

class SheetQualityTest : public ::testing::TestWithParam<SheetCase> {
protected:
    void SetUp() override
    {
        const SheetCase& c = GetParam();
        sheet.Build(c.knots, c.joints, c.curvatures);
        sheet.Mesh(c.step);
    }

    CellSheet sheet;
};

TEST_P(SheetQualityTest, FacetsAreProperAndFaceTheNormal)
{
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) {
            EXPECT_TRUE(mesh_quality::FacetsWellFormed(sheet.Cell(j, i))) << "cell " << j << ", " << i;
        }
    }
}

TEST_P(SheetQualityTest, EdgesFollowTheStep)
{
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) {
            EXPECT_TRUE(mesh_quality::EdgeLengthsWithin(sheet.Cell(j, i), GetParam().step)) << "cell " << j << ", " << i;
        }
    }
}

TEST_P(SheetQualityTest, AreaMatchesTheSurface)
{
    double area = 0.0;
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) area += mesh_quality::TotalArea(sheet.Cell(j, i).GetTriangles());
    }
    EXPECT_NEAR(area, GetParam().area, GetParam().area * GetParam().areaTolerance);
    EXPECT_LE(area, GetParam().area * (1 + 1e-9)) << "chords of a convex surface enclose less than it";
}

TEST_P(SheetQualityTest, NeighboursMeetVertexForVertex)
{
    int shared = 0;
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) {
            CCellQuad& cell = sheet.Cell(j, i);
            for (int side : {1, 2}) {
                CCellQuad* other = cell.GetNeighbourCell(side);
                if (other == nullptr) continue;
                ++shared;
                EXPECT_EQ(cell.GetSideEdge(side), other->GetSideEdge(side == 1 ? 3 : 0));
                EXPECT_TRUE(mesh_quality::SideConforms(cell, *other, *cell.GetSideEdge(side)))
                    << "cell " << j << ", " << i << " side " << side;
            }
        }
    }
    EXPECT_EQ(shared, (sheet.Columns() - 1) * sheet.Rows() + sheet.Columns() * (sheet.Rows() - 1));
}

TEST_P(SheetQualityTest, TheCellsMeshOneSurfaceWithoutSeams)
{
    // The rim: the cross sections at the first and last knot and the first and last joint's
    // lines along the axis (the sheets' joints stay put between knots).
    const SheetCase& c = GetParam();
    const Joint first = c.joints.front().front();
    const Joint last = c.joints.front().back();
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-7; };
    auto onRim = [&](const SMat& p) {
        const bool endKnot = near(p(3), c.knots.front()) || near(p(3), c.knots.back());
        return endKnot || (near(p(1), first.x) && near(p(2), first.y)) || (near(p(1), last.x) && near(p(2), last.y));
    };
    std::vector<const CCellQuad*> cells;
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) cells.push_back(&sheet.Cell(j, i));
    }
    EXPECT_TRUE(mesh_quality::Watertight(cells, onRim));
}

TEST_P(SheetQualityTest, SameInputSameMesh)
{
    const SheetCase& c = GetParam();
    std::vector<std::vector<double>> first;
    for (int j = 0; j < sheet.Columns(); ++j) {
        for (int i = 0; i < sheet.Rows(); ++i) first.push_back(mesh_quality::Coordinates(sheet.Cell(j, i).GetTriangles()));
    }
    CellSheet again;
    again.Build(c.knots, c.joints, c.curvatures);
    again.Mesh(c.step);
    size_t n = 0;
    for (int j = 0; j < again.Columns(); ++j) {
        for (int i = 0; i < again.Rows(); ++i) {
            EXPECT_EQ(mesh_quality::Coordinates(again.Cell(j, i).GetTriangles()), first[n++]) << "cell " << j << ", " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetQualityTest,
    ::testing::Values(Flat("square", {0, 1}, {0, 1}, 0.2), Flat("wide", {0, 3}, {0, 1}, 0.25),
                      Flat("grid", {0, 1, 2}, {0, 1, 2}, 0.3), Flat("slender", {0, 0.05}, {0, 2}, 0.2),
                      Flat("slenderAlongAxis", {0, 2}, {0, 0.07}, 0.2), Flat("fine", {0, 1, 1.5}, {0, 0.5, 1.3}, 0.07),
                      Cylinder("cylinder", 1.0, 0.5, {0, 1}, 0.2), Cylinder("cylinderRows", 1.0, 0.6, {0, 0.7, 1.5}, 0.15),
                      Cylinder("smallCylinder", 0.3, 0.2, {0, 0.5}, 0.1)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
