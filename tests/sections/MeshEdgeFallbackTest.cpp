// Where the surface mesher cannot place a new point in space: cells slanted so far along the
// axis that they are thinner than the step, where a projected point misses the cell, the corner
// is picked again by its projected angle and the point is placed in the cell's unit square. What
// each gives: a proper mesh, or the meshing failure.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CellSheet.h"
#include "ExceptMeshing.h"
#include "MeshEdge.h"
#include "ModelContext.h"
#include "SectionMeshCheck.h"
#include "SectionTestSupport.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// One cell of height over one knot interval; the element runs along x from the origin at the
// first knot and lies shifted along x (and turned a little) at the second.
struct SlantCase {
    const char* name;
    double height;
    double step;
    double curvature;
    Joint end0;
    Joint start1, end1;
    const char* refusal;  // the meshing failure's text, or null for a proper mesh
};

void PrintTo(const SlantCase& c, std::ostream* os) { *os << c.name; }

class MeshEdgeSlant : public ::testing::TestWithParam<SlantCase> {
protected:
    section_test::PublishedValuesScope published;
};

TEST_P(MeshEdgeSlant, PlacesInTheSquareAndMeshesProperlyOrRefuses)
{
    const SlantCase& c = GetParam();
    g_currentResolution = 10;
    CellSheet sheet;
    sheet.Build({0.0, c.height}, {{{0.0, 0.0}, c.end0}, {c.start1, c.end1}}, {c.curvature});
    try {
        sheet.Mesh(c.step);
    } catch (const ExceptMeshing& e) {
        ASSERT_NE(c.refusal, nullptr) << "refused: " << e.GetMessage();
        EXPECT_STREQ(e.GetMessage(), c.refusal);
        EXPECT_GT(sheet.Cell(0, 0).GetMesher()->GetFallbackCount(), 0);
        return;
    }
    ASSERT_EQ(c.refusal, nullptr) << "meshed where the case is refused";
    EXPECT_GT(sheet.Cell(0, 0).GetMesher()->GetFallbackCount(), 0);
    const auto facets = section_mesh_check::CellFacets(sheet.Cell(0, 0));
    EXPECT_FALSE(facets.empty());
    EXPECT_EQ(section_mesh_check::FirstFault(facets, false), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MeshEdgeSlant,
    ::testing::Values(
        // The corner's point is projected off the cell: the corner is picked again by its
        // projected angle, and that one's point is placed in the square.
        SlantCase{"NearlyStraight", 0.867, 0.171, 0.095, {2.040, 0.0}, {6.382, 0.0}, {8.422, -0.479}, nullptr},
        // Points of the curved cell are placed in the square again and again.
        SlantCase{"Curved", 0.855, 0.149, -2.445, {0.561, 0.0}, {3.175, 0.0}, {3.736, -0.104}, nullptr},
        // Thinner than the step: the point in the square is across the front and no corner
        // closes clear of it.
        SlantCase{"ThinnerThanTheStep", 0.055, 0.107, 1.224, {1.329, 0.0}, {7.917, 0.0}, {9.246, -0.380},
                  "No clear step"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
