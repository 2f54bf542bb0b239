// Where the surface mesher cannot place a new point in space: cells slanted so far along the
// axis that they are thinner than the step, where a projected point misses the cell, the corner
// is picked again by its projected angle and the point is placed in the cell's unit square. Each
// case runs the fallback it is named for; a mesh that comes back is sound, and where no proper
// mesh is known within the rules the meshing failure will do instead.
#include <gtest/gtest.h>

#include <optional>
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
    const char* refusal;  // the meshing failure's text allowed in place of a mesh; null: a mesh is due
};

void PrintTo(const SlantCase& c, std::ostream* os) { *os << c.name; }

class MeshEdgeSlant : public ::testing::TestWithParam<SlantCase> {
protected:
    section_test::PublishedValuesScope published;
};

// The meshing failure's text, or nothing when the cell meshed.
std::optional<std::string> MeshRefusal(CellSheet& sheet, double step)
{
    try {
        sheet.Mesh(step);
    } catch (const ExceptMeshing& e) {
        return std::string(e.GetMessage());
    }
    return std::nullopt;
}

// A sound mesh of the sheet's cell, or the allowed refusal where the case allows one.
void ExpectOutcome(CellSheet& sheet, const std::optional<std::string>& refused, const char* allowed)
{
    if (refused.has_value()) {
        ASSERT_NE(allowed, nullptr) << "refused: " << *refused;
        EXPECT_EQ(*refused, allowed);
        return;
    }
    EXPECT_EQ(section_mesh_check::FirstCellFault(sheet.Cell(0, 0)), "");
}

TEST_P(MeshEdgeSlant, PlacesInTheSquareAndMeshesProperlyOrRefuses)
{
    const SlantCase& c = GetParam();
    g_currentResolution = 10;
    CellSheet sheet;
    sheet.Build({0.0, c.height}, {{{0.0, 0.0}, c.end0}, {c.start1, c.end1}}, {c.curvature});
    const std::optional<std::string> refused = MeshRefusal(sheet, c.step);
    EXPECT_GT(sheet.Cell(0, 0).GetMesher()->GetPlacementMisses().inSquare, 0);
    ExpectOutcome(sheet, refused, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MeshEdgeSlant,
    ::testing::Values(
        // The corner's point is projected off the cell: the corner is picked again by its
        // projected angle, and that one's point is placed in the square.
        SlantCase{"NearlyStraight", 0.867, 0.171, 0.095, {2.040, 0.0}, {6.382, 0.0}, {8.422, -0.479}, nullptr},
        // Points of the curved cell are placed in the square again and again.
        SlantCase{"Curved", 0.855, 0.149, -2.445, {0.561, 0.0}, {3.175, 0.0}, {3.736, -0.104}, nullptr},
        // Thinner than the step: the point in the square can land across the front where no
        // corner closes clear of it, and then the cell is refused.
        SlantCase{"ThinnerThanTheStep", 0.055, 0.107, 1.224, {1.329, 0.0}, {7.917, 0.0}, {9.246, -0.380},
                  "No clear step"},
        // The point in the square comes before a join across the front: a join left a gap that
        // no step closed.
        SlantCase{"SquareBeforeAJoin", 0.655, 0.08526, 0.8433, {2.072, 0.0}, {6.708, 0.0}, {8.38, -0.2666}, nullptr},
        // A new point that the square saw on the front's side faced against the surface where
        // the slanted patch bends.
        SlantCase{"BentAcrossTheSlant", 0.925, 0.08984, 0.4752, {0.8725, 0.0}, {8.327, 0.0}, {9.739, -0.2141}, nullptr},
        // Lower than the step and nearly level: the last steps' triangles can have three nearly
        // collinear corners, a flat facet, and then the cell is refused.
        SlantCase{"NearlyFlatFacets", 0.09063, 0.09182, 1.029, {1.728, 0.0}, {7.513, 0.0}, {9.327, -0.004354},
                  "No clear step"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a corner's point leaves the patch or the geodesic in the square ends short of the
// wanted distance: one cell over one knot interval, its element given by its two joints at each
// knot.
enum class Miss { beyondKnots, nearerInSquare };

struct MissCase {
    const char* name;
    double height;
    double step;
    double curvature;
    Joint start0, end0;
    Joint start1, end1;
    Miss miss;            // the placement miss the cell runs into
    const char* refusal;  // the meshing failure's text allowed in place of a mesh; null: a mesh is due
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class MeshEdgeMiss : public ::testing::TestWithParam<MissCase> {
protected:
    section_test::PublishedValuesScope published;
};

long long Count(const MeshEdge::PlacementMisses& misses, Miss miss)
{
    return miss == Miss::beyondKnots ? misses.beyondKnots : misses.nearerInSquare;
}

TEST_P(MeshEdgeMiss, FallsBackToTheSquareAndMeshesProperlyOrRefuses)
{
    const MissCase& c = GetParam();
    g_currentResolution = 10;
    CellSheet sheet;
    sheet.Build({0.0, c.height}, {{c.start0, c.end0}, {c.start1, c.end1}}, {c.curvature});
    const std::optional<std::string> refused = MeshRefusal(sheet, c.step);
    const MeshEdge::PlacementMisses& misses = sheet.Cell(0, 0).GetMesher()->GetPlacementMisses();
    EXPECT_GT(Count(misses, c.miss), 0);
    EXPECT_GT(misses.inSquare, 0);
    ExpectOutcome(sheet, refused, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MeshEdgeMiss,
    ::testing::Values(
        // A twisted cell lower than the step: a corner's bisector point lies more than 0.8 step
        // beyond a knot, and that corner's point is placed in the square.
        MissCase{"BeyondTheKnotRange", 0.178789, 0.21744, 0.0, {0.729365, -1.07852}, {-0.258099, 1.1369},
                 {-1.95633, -2.12297}, {2.16227, -0.479191}, Miss::beyondKnots, nullptr},
        // The same in a slanted sliver, where the crowding rule can leave no clear step although
        // a sound mesh exists.
        MissCase{"BeyondTheKnotRangeOfASliver", 0.125651, 0.162434, -1.1659, {0.0, 0.0}, {1.43773, 0.0},
                 {5.74882, 0.0}, {7.39815, -0.45658}, Miss::beyondKnots, "No clear step"},
        // The geodesic from a corner across the square is shorter than the wanted distance:
        // the point is placed again at 0.8 of its length.
        MissCase{"GeodesicShorterThanTheStep", 0.271653, 0.750275, 0.0, {0.384281, 2.04652}, {2.15602, -2.48786},
                 {-1.41329, 0.575332}, {-2.99585, 2.12855}, Miss::nearerInSquare, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
