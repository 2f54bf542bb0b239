// Swept sections built from their defaults and from section-kind settings, meshed whole: the
// cells and the two covers form one closed surface, turned outward, without degenerate
// facets, whose area and volume are those of the swept shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CCellFree.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "SectionKindSettings.h"
#include "SectionMeshCheck.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// A regular n-gon of circumradius r: its area and perimeter.
double PolygonArea(int n, double r) { return n / 2.0 * r * r * std::sin(2 * kPi / n); }
double PolygonPerimeter(int n, double r) { return 2 * n * r * std::sin(kPi / n); }

// The exact area and volume of the swept prism or cylinder of length 10.
double ExactArea(const ShapeCase& c)
{
    const double length = 10.0;
    if (c.kind == SectionKindSettings::arc) return 2 * kPi * c.radius * length + 2 * kPi * c.radius * c.radius;
    return PolygonPerimeter(c.elements, c.radius) * length + 2 * PolygonArea(c.elements, c.radius);
}

double ExactVolume(const ShapeCase& c)
{
    const double base = c.kind == SectionKindSettings::arc ? kPi * c.radius * c.radius : PolygonArea(c.elements, c.radius);
    return base * 10.0;
}

class SweptMeshTest : public SweptTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SweptMeshTest, WholeMeshIsClosedOutwardAndMeasuresTheShape)
{
    const ShapeCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, c.elements, c.kind, c.radius, c.knots, c.resolution));
    ASSERT_TRUE(section.GetOutline().IsClosed());
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), c.elements);
    EXPECT_EQ(section.GetAxialBase().GetKnotCount(), c.knots);
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    ASSERT_EQ(section.GetCellGrid().GetColumnCount(), c.elements);
    ASSERT_NE(section.GetCoverCell(0), nullptr);
    ASSERT_NE(section.GetCoverCell(1), nullptr);
    EXPECT_TRUE(section.IsClosedSolid());
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");

    const MeshSummary m = Summarise(WholeMesh(section));
    EXPECT_TRUE(IsClosedSurface(m));
    // Chords of the step cut a little off a round shape; a polygon is met exactly.
    const double slack = c.kind == SectionKindSettings::arc ? 0.02 : 1e-9;
    EXPECT_NEAR(m.area, ExactArea(c), slack * ExactArea(c));
    EXPECT_NEAR(m.volume, ExactVolume(c), slack * ExactVolume(c)) << "a negative volume faces inward";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SweptMeshTest,
                         ::testing::Values(ShapeCase{"ThreeArcs", 3, SectionKindSettings::arc, 10.0, 2, 10},
                                           ShapeCase{"FourArcsTwoIntervals", 4, SectionKindSettings::arc, 5.0, 3, 10},
                                           ShapeCase{"Square", 4, SectionKindSettings::straight, 10.0, 2, 8},
                                           ShapeCase{"Hexagon", 6, SectionKindSettings::straight, 4.0, 4, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweptTest, DefaultSectionMeshesIntoAClosedCylinder)
{
    C3DSection section;
    ASSERT_TRUE(section.BuildDefault());
    ASSERT_TRUE(section.Update(true));
    section.BuildMesh();
    const MeshSummary m = Summarise(WholeMesh(section));
    EXPECT_GT(m.triangles, 0);
    EXPECT_EQ(m.boundaryEdges, 0);
    EXPECT_EQ(m.misturnedEdges, 0);
    EXPECT_EQ(m.degenerate, 0);
    // A circle of radius 10 swept over 10: side 200 pi, each cover 100 pi.
    EXPECT_NEAR(m.area, 400 * kPi, 0.02 * 400 * kPi);
    EXPECT_NEAR(m.volume, 1000 * kPi, 0.02 * 1000 * kPi);
}

// At resolution 200 each cover is a circle of about 630 points at a step of 0.1: its planar
// front used to run over itself and the cover was dropped, leaving the solid open at one end.
TEST_F(SweptTest, DefaultSectionAtResolution200KeepsBothCovers)
{
    C3DSection section;
    ASSERT_TRUE(section.BuildDefault());
    section.SetResolution(200);
    ASSERT_TRUE(section.Update(true));
    section.BuildMesh();
    for (int end = 0; end < 2; ++end) {
        const CCellFree* cover = section.GetCoverCell(end);
        ASSERT_NE(cover, nullptr) << "cover " << end;
        EXPECT_GT(cover->GetPlanarSection().GetTriangles().GetCount(), 0) << "cover " << end;
    }
    EXPECT_TRUE(section.IsClosedSolid());
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
    const MeshSummary m = Summarise(WholeMesh(section));
    EXPECT_TRUE(IsClosedSurface(m));
    EXPECT_NEAR(m.area, 400 * kPi, 0.002 * 400 * kPi);
    EXPECT_NEAR(m.volume, 1000 * kPi, 0.002 * 1000 * kPi);
}

}  // namespace
