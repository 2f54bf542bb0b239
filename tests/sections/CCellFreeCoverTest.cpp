// Free cells meshed in their plane: the cover's loop, orientation and placement, its failures,
// and covers closing the ends of a tube of quad cells.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../primitives/GLCapture.h"
#include "CCellFree.h"
#include "CCellQuad.h"
#include "CVertex.h"
#include "CellSheet.h"
#include "CellTestSupport.h"
#include "DrawParams.h"
#include "ExceptMeshing.h"
#include "FlatMeshCheck.h"
#include "MeshFacet.h"
#include "MeshStepScope.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

using cell_test::LayOut;
using flat_mesh::Pt;

// What the planar mesher holds before it meshes.
std::vector<Pt> FrontOf(const CCellFree& cell)
{
    std::vector<Pt> out;
    for (const MeshFrontNode2D* node : cell.GetPlanarSection().GetMesher().GetFront()) out.push_back({node->x, node->y});
    return out;
}

// The cell's boundary laid out in its plane, the way its cover runs.
std::vector<Pt> LoopOf(const CCellFree& cell)
{
    std::vector<C2DPoint> points;
    cell.CollectCrossLoop(cell.GetPlanarSection().GetMesher().IsCounterclockwise(), points);
    std::vector<Pt> out;
    for (const C2DPoint& p : points) out.push_back({p.x, p.y});
    return out;
}

const MeshTriangleList& Triangles(const CCellFree& cell) { return cell.GetPlanarSection().GetTriangles(); }

TEST(CCellFreeCover, OrientationTurnsThePlaneAndTheLoopSense)
{
    CCellFree cell(3);
    for (bool up : {false, true}) {
        cell.SetOrientation(up);
        const Frame& frame = cell.GetPlanarSection().GetLocalFrame();
        EXPECT_EQ(frame.axes[2], SMat(0, 0, up ? 1.0 : -1.0));
        EXPECT_EQ(cell.GetPlanarSection().GetMesher().IsCounterclockwise(), up);
    }
    cell.SetPlacement(2.5);
    EXPECT_EQ(cell.GetPlanarSection().GetLocalFrame().origin, SMat(0, 0, 2.5));
}

TEST(CCellFreeCover, RebuiltLoopIsTheCollectedLoop)
{
    MeshStepScope step(0.5);
    CCellFree cell(4);
    LayOut(cell, {{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {0, 1, 1}});
    cell.RebuildCrossLoop();
    cell.RebuildCrossLoop();  // not appended twice
    std::vector<C2DPoint> expected;
    cell.CollectCrossLoop(true, expected);
    const std::vector<Pt> loop = FrontOf(cell);
    ASSERT_EQ(loop.size(), 4u);
    for (size_t i = 0; i < loop.size(); ++i) {
        EXPECT_EQ(loop[i].x, expected[i].x);
        EXPECT_EQ(loop[i].y, expected[i].y);
    }
}

TEST(CCellFreeCover, ThreeSidesMeshOneTriangle)
{
    MeshStepScope step(5.0);
    CCellFree cell(3);
    LayOut(cell, {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}});
    cell.SetOrientation(true);
    cell.UpdateMetricAttrib();
    ASSERT_EQ(Triangles(cell).GetCount(), 1);
    EXPECT_TRUE(flat_mesh::CoversLoop(Triangles(cell), {{0, 0}, {1, 0}, {0, 1}}, true, 1.0));
}

// A cover far narrower than the step is meshed at a finer one: the cells round it end on its
// rim, and a cover left without triangles would leave that rim open. Only a point is left
// without triangles.
struct NarrowCoverCase {
    const char* name;
    double size;  // the square's side
    double step;
    bool covered;
};

class CCellFreeNarrow : public ::testing::TestWithParam<NarrowCoverCase> {};

TEST_P(CCellFreeNarrow, CoveredUnlessAPoint)
{
    const NarrowCoverCase& c = GetParam();
    MeshStepScope step(c.step);
    CCellFree cell(4);
    const double d = c.size;
    LayOut(cell, {{0, 0, 0}, {d, 0, 0}, {d, d, 0}, {0, d, 0}});
    cell.SetOrientation(true);
    cell.UpdateMetricAttrib();
    if (!c.covered) {
        EXPECT_EQ(Triangles(cell).GetCount(), 0);
        return;
    }
    ASSERT_GT(Triangles(cell).GetCount(), 0);
    EXPECT_TRUE(flat_mesh::CoversLoop(Triangles(cell), {{0, 0}, {d, 0}, {d, d}, {0, d}}, true, 15.0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CCellFreeNarrow,
                         ::testing::Values(NarrowCoverCase{"AtTheStep", 1.0, 0.5, true},
                                           NarrowCoverCase{"FarBelowTheStep", 1.0, 2e4, true},
                                           NarrowCoverCase{"SmallFarBelowTheStep", 1e-3, 1e6, true},
                                           NarrowCoverCase{"APoint", 5e-6, 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SenseCase {
    const char* name;
    bool loopCounterclockwise;
    bool up;
    bool valid;  // the loop turns once round the plane's normal
};

class CCellFreeSense : public ::testing::TestWithParam<SenseCase> {};

TEST_P(CCellFreeSense, LoopMustTurnRoundTheNormal)
{
    MeshStepScope step(0.5);
    const SenseCase& c = GetParam();
    std::vector<cell_test::Point3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    if (!c.loopCounterclockwise) std::swap(square[1], square[3]);
    CCellFree cell(4);
    LayOut(cell, square);
    cell.SetOrientation(c.up);
    if (c.valid) {
        EXPECT_NO_THROW(cell.UpdateMetricAttrib());
        EXPECT_EQ(LoopOf(cell).size(), 4u);
        EXPECT_TRUE(flat_mesh::CoversLoop(Triangles(cell), LoopOf(cell), c.up, 10.0));
        return;
    }
    try {
        cell.UpdateMetricAttrib();
        FAIL() << "a loop turning the wrong way round was meshed";
    } catch (const ExceptMeshing& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid cross loop");
        EXPECT_EQ(e.m_className, "CCellFree");
        EXPECT_EQ(e.m_methodName, "UpdateMetricAttrib()");
        EXPECT_EQ(e.GetMeshingCode(), 2);
    }
    EXPECT_EQ(Triangles(cell).GetCount(), 0);
    EXPECT_TRUE(FrontOf(cell).empty());
}

INSTANTIATE_TEST_SUITE_P(Senses, CCellFreeSense,
                         ::testing::Values(SenseCase{"CounterclockwiseUp", true, true, true},
                                           SenseCase{"ClockwiseDown", false, false, true},
                                           SenseCase{"ClockwiseUp", false, true, false},
                                           SenseCase{"CounterclockwiseDown", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CCellFreeCover, OpenQuarterCoversTheWholeDisc)
{
    // A quarter of a square outline round the axis (two sides of eight): the loop is the whole
    // square (+-1, 0), (0, +-1) and its cover has the square's area, 2. The quarter alone
    // does not turn round the axis, so the loop is rebuilt and meshed directly.
    MeshStepScope step(0.25);
    CCellFree cell(8);
    cell.SetCornerCount(2);
    LayOut(cell, {{1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}});
    cell.SetOrientation(true);
    cell.RebuildCrossLoop();
    cell.GetPlanarSection().UpdateSurface();
    const std::vector<Pt> loop = LoopOf(cell);
    ASSERT_EQ(loop.size(), 8u);
    EXPECT_NEAR(flat_mesh::LoopArea(loop), 2.0, 1e-12);
    EXPECT_TRUE(flat_mesh::CoversLoop(Triangles(cell), loop, true, 15.0));
}

class CCellFreeOpenSense : public ::testing::TestWithParam<SenseCase> {};

TEST_P(CCellFreeOpenSense, AssembledLoopMustTurnRoundTheNormal)
{
    // The quarter of the square outline of OpenQuarterCoversTheWholeDisc, meshed the way a
    // section meshes it: closure is judged on the loop the copies assemble.
    MeshStepScope step(0.25);
    const SenseCase& c = GetParam();
    std::vector<cell_test::Point3> quarter = {{1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}};
    if (!c.loopCounterclockwise) std::swap(quarter[0], quarter[2]);
    CCellFree cell(8);
    cell.SetCornerCount(2);
    LayOut(cell, quarter);
    cell.SetOrientation(c.up);
    if (c.valid) {
        ASSERT_NO_THROW(cell.UpdateMetricAttrib());
        EXPECT_NEAR(std::fabs(flat_mesh::LoopArea(LoopOf(cell))), 2.0, 1e-12);
        EXPECT_TRUE(flat_mesh::CoversLoop(Triangles(cell), LoopOf(cell), c.up, 15.0));
        return;
    }
    try {
        cell.UpdateMetricAttrib();
        FAIL() << "an assembled loop turning the wrong way round was meshed";
    } catch (const ExceptMeshing& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid cross loop");
        EXPECT_EQ(e.GetMeshingCode(), 2);
    }
    EXPECT_EQ(Triangles(cell).GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Senses, CCellFreeOpenSense,
                         ::testing::Values(SenseCase{"CounterclockwiseUp", true, true, true},
                                           SenseCase{"ClockwiseDown", false, false, true},
                                           SenseCase{"ClockwiseUp", false, true, false},
                                           SenseCase{"CounterclockwiseDown", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- covers of a tube ----

struct TubeCase {
    const char* name;
    int sides;
    double curvature;  // of every element; 1 / radius makes a round tube
    double step;
};

constexpr double kTubeRadius = 2.0;
constexpr double kBottom = 0.0;
constexpr double kTop = 1.5;

using RimPoint = std::pair<double, double>;
using Segment = std::pair<RimPoint, RimPoint>;

// The directed facet edges of a row of cells that lie in the plane z, used by one facet only.
std::set<Segment> RimOfRow(cell_test::CellSheet& sheet, int row, double z)
{
    using Point3 = std::tuple<double, double, double>;
    std::map<std::pair<Point3, Point3>, int> count;
    std::vector<std::pair<Point3, Point3>> inPlane;
    for (int j = 0; j < sheet.Columns(); ++j) {
        const CellTriangleSet& facets = sheet.Cell(j, row).GetTriangles();
        for (int i = 0; i < facets.GetCount(); ++i) {
            for (int k = 0; k < 3; ++k) {
                const CVertex* a = facets.GetFacet(i)->GetVertex(k);
                const CVertex* b = facets.GetFacet(i)->GetVertex((k + 1) % 3);
                const Point3 pa{a->GetX(), a->GetY(), a->GetZ()};
                const Point3 pb{b->GetX(), b->GetY(), b->GetZ()};
                ++count[{pa, pb}];
                ++count[{pb, pa}];
                if (std::fabs(a->GetZ() - z) < 1e-9 && std::fabs(b->GetZ() - z) < 1e-9) inPlane.push_back({pa, pb});
            }
        }
    }
    std::set<Segment> rim;
    for (const auto& s : inPlane) {
        if (count[s] != 1) continue;
        rim.insert({{std::get<0>(s.first), std::get<1>(s.first)}, {std::get<0>(s.second), std::get<1>(s.second)}});
    }
    return rim;
}

std::set<Segment> RimOfCover(const MeshTriangleList& triangles)
{
    std::map<Segment, int> count;
    std::vector<Segment> all;
    for (int i = 0; i < triangles.GetCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const C2DPoint* a = triangles.GetTriangle(i)->GetNode(k);
            const C2DPoint* b = triangles.GetTriangle(i)->GetNode((k + 1) % 3);
            const Segment s{{a->x, a->y}, {b->x, b->y}};
            ++count[s];
            ++count[{s.second, s.first}];
            all.push_back(s);
        }
    }
    std::set<Segment> rim;
    for (const Segment& s : all) {
        if (count[s] == 1) rim.insert(s);
    }
    return rim;
}

class CCellFreeTube : public ::testing::TestWithParam<std::tuple<TubeCase, bool>> {
protected:
    void Build(const TubeCase& c)
    {
        std::vector<cell_test::Joint> ring;
        for (int j = 0; j < c.sides; ++j) {
            const double a = 2 * num::kPi * j / c.sides;
            ring.push_back({kTubeRadius * std::cos(a), kTubeRadius * std::sin(a)});
        }
        ring.push_back(ring.front());  // the seam: the last joint stands on the first
        sheet.Build({kBottom, kTop}, {ring, ring}, std::vector<double>(static_cast<size_t>(c.sides), c.curvature));
        sheet.Mesh(c.step);
    }

    // The cover of the top (facing +z) or the bottom (facing -z): the end cells' sides at that
    // knot, run backwards as a neighbour runs a shared edge, in the order that turns them
    // round the cover's normal.
    void Cover(CCellFree& cover, bool top)
    {
        const int n = sheet.Columns();
        for (int i = 0; i < n; ++i) {
            CCellQuad& cell = top ? sheet.Cell(i, 0) : sheet.Cell(n - 1 - i, 0);
            cover.AttachEdge(i, cell.GetSideEdge(top ? 2 : 0));
            cover.SetCornerVertex(i, cell.GetCornerVertex(top ? 3 : 1), false);
        }
        cover.SetPlacement(top ? kTop : kBottom);
        cover.SetOrientation(top);
        cover.UpdateMetricAttrib();
    }

    cell_test::CellSheet sheet;
};

TEST_P(CCellFreeTube, CoverClosesTheEndWatertight)
{
    const auto& [c, top] = GetParam();
    Build(c);
    ASSERT_EQ(sheet.Rows(), 1);
    CCellFree cover(c.sides);
    Cover(cover, top);
    const MeshTriangleList& triangles = Triangles(cover);
    const std::vector<Pt> loop = LoopOf(cover);
    ASSERT_GT(triangles.GetCount(), 0);
    // Straight sides: a regular polygon; arcs: the circle, less the slivers cut off by the
    // loop's chords, each chord at most one step.
    const double polygon = c.sides / 2.0 * kTubeRadius * kTubeRadius * std::sin(2 * num::kPi / c.sides);
    const double area = c.curvature == 0.0 ? polygon : num::kPi * kTubeRadius * kTubeRadius;
    const double slack = c.curvature == 0.0 ? 1e-9 : 2 * num::kPi * kTubeRadius * c.step * c.step / (8 * kTubeRadius);
    EXPECT_NEAR(std::fabs(flat_mesh::LoopArea(loop)), area, slack);
    EXPECT_TRUE(flat_mesh::CoversLoop(triangles, loop, top, 15.0));
    EXPECT_TRUE(flat_mesh::EdgesAtMost(triangles, 1.5 * c.step));
    // Every rim edge of the tube is a cover edge run the other way: one closed, consistently
    // turned surface.
    const std::set<Segment> tubeRim = RimOfRow(sheet, 0, top ? kTop : kBottom);
    const std::set<Segment> coverRim = RimOfCover(triangles);
    ASSERT_EQ(tubeRim.size(), loop.size());
    ASSERT_EQ(coverRim.size(), loop.size());
    for (const Segment& s : coverRim) {
        EXPECT_EQ(tubeRim.count({s.second, s.first}), 1u)
            << "(" << s.first.first << ", " << s.first.second << ") - (" << s.second.first << ", " << s.second.second
            << ")";
    }
    // Meshing again gives the same cover.
    const std::vector<double> first = flat_mesh::Coordinates(triangles);
    cover.UpdateMetricAttrib();
    EXPECT_EQ(flat_mesh::Coordinates(Triangles(cover)), first);
}

const TubeCase kTubes[] = {
    {"Hexagon", 6, 0.0, 0.5},
    {"Octagon", 8, 0.0, 0.4},
    {"RoundFourArcs", 4, 1.0 / kTubeRadius, 0.4},
};

INSTANTIATE_TEST_SUITE_P(Tubes, CCellFreeTube, ::testing::Combine(::testing::ValuesIn(kTubes), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Top" : "Bottom");
                         });

// ---- drawing ----

class CCellFreeDraw : public GLCaptureTest {};

TEST_F(CCellFreeDraw, CoverIsDrawnInItsPlaneFacingItsNormal)
{
    MeshStepScope step(5.0);
    SetScale(4.0);
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        CCellFree cell(3);
        std::vector<cell_test::Point3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        if (!up) std::swap(corners[1], corners[2]);
        LayOut(cell, corners);
        cell.SetPlacement(1.5);
        cell.SetOrientation(up);
        cell.UpdateMetricAttrib();
        CDrawParams params;
        params.SetRenderMode(1);
        const auto polygons = Capture([&] { cell.Draw(nullptr, &params); });
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(polygons[0].v.size(), 3u);
        std::set<std::pair<long, long>> seen;
        for (const CapturedVertex& v : polygons[0].v) {
            EXPECT_NEAR(v.p[2], 1.5, 1e-3);
            seen.insert({std::lround(v.p[0]), std::lround(v.p[1])});
        }
        EXPECT_EQ(seen, (std::set<std::pair<long, long>>{{0, 0}, {1, 0}, {0, 1}}));
        const auto normals = CaptureNormals([&] { cell.Draw(nullptr, &params); });
        ASSERT_EQ(normals.size(), 3u);
        for (const auto& n : normals) {
            EXPECT_NEAR(n[0], 0.0, 1e-2);
            EXPECT_NEAR(n[1], 0.0, 1e-2);
            EXPECT_NEAR(n[2], up ? 1.0 : -1.0, 1e-2);
        }
    }
}

TEST_F(CCellFreeDraw, OpenCoverSkipsSymmetryCopies)
{
    MeshStepScope step(5.0);
    SetScale(4.0);
    CCellFree open(8);
    open.SetCornerCount(2);
    LayOut(open, {{1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}});
    CCellFree closed(3);
    LayOut(closed, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    for (CCellFree* cell : {&open, &closed}) {
        cell->SetOrientation(true);
        cell->RebuildCrossLoop();
        cell->GetPlanarSection().UpdateSurface();
        ASSERT_GT(Triangles(*cell).GetCount(), 0);
    }
    CDrawParams params;
    params.SetRenderMode(1);
    EXPECT_FALSE(Capture([&] { open.Draw(nullptr, &params); }).empty());
    params.m_bDrawingCopy = 1;
    EXPECT_TRUE(Capture([&] { open.Draw(nullptr, &params); }).empty());
    EXPECT_FALSE(Capture([&] { closed.Draw(nullptr, &params); }).empty());
}

}  // namespace
