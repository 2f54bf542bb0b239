// The surface mesher never answers success with a wrong mesh: cells on which a step's
// triangles would face against the surface, be flat or cross the front are meshed properly or
// refused.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "CGeometryException.h"
#include "CellSheet.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "SectionMeshCheck.h"
#include "SectionTestSupport.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// One cell over a short knot interval whose element swings across the axis and turns: the
// patch is strongly twisted, and closing a corner by the angle rules alone turned triangles
// against the surface.
struct TwistCase {
    const char* name;
    double height;
    double step;
    double curvature;
    Joint start0, end0;  // the element at the first knot
    Joint start1, end1;  // and at the second
    bool meshes;         // a proper mesh exists within the rules; otherwise a refusal will do
};

void PrintTo(const TwistCase& c, std::ostream* os) { *os << c.name; }

class MeshEdgeTwist : public ::testing::TestWithParam<TwistCase> {
protected:
    section_test::PublishedValuesScope published;
};

TEST_P(MeshEdgeTwist, IsMeshedProperlyOrRefused)
{
    const TwistCase& c = GetParam();
    g_currentResolution = 10;
    CellSheet sheet;
    sheet.Build({0.0, c.height}, {{c.start0, c.end0}, {c.start1, c.end1}}, {c.curvature});
    try {
        sheet.Mesh(c.step);
    } catch (const ExceptMeshing& e) {
        EXPECT_FALSE(c.meshes) << "refused: " << e.GetMessage();
        return;  // refused: nothing claims to be a mesh
    }
    EXPECT_EQ(section_mesh_check::FirstCellFault(sheet.Cell(0, 0)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MeshEdgeTwist,
    ::testing::Values(TwistCase{"CurvedQuarterTurn", 0.22, 0.326, -0.345, {-0.11, 0.337}, {0.646, -1.16}, {0.082, -0.841},
                                {2.065, -1.362}, true},
                      TwistCase{"StraightHalfTurn", 0.237, 0.86, 0.0, {-0.664, 0.931}, {-2.563, 1.188}, {0.943, -0.208},
                                {-0.391, 1.445}, false},
                      TwistCase{"ArcFewNodes", 0.279, 1.053, -1.624, {0.538, -0.892}, {-0.303, -0.76}, {-0.947, 0.223},
                                {-1.763, 1.086}, false},
                      // New points that the unit square saw turned the front's way faced
                      // against the surface.
                      TwistCase{"StraightNewPointBehind", 0.2832, 0.2286, 0.0, {-1.408, -2.734}, {-1.501, -1.254},
                                {2.555, -2.35}, {-2.51, 1.414}, true},
                      TwistCase{"ArcNewPointBehind", 0.2669, 0.6568, 0.1454, {-0.344, -0.06712}, {1.79, 2.731},
                                {-2.558, 2.565}, {-1.121, -2.423}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Random cells of two kinds that defeat the placement in space: twisted (the element swings
// across the axis and turns between two close knots) and slanted (the element slides along
// itself, so the cell is a thin parallelogram, often thinner than the step).
struct RandomCell {
    double height;
    double step;
    double curvature;
    Joint start0, end0, start1, end1;
};

using Draw = std::uniform_real_distribution<double>;

RandomCell TwistedCell(std::mt19937_64& random)
{
    Draw unit(0.0, 1.0);
    RandomCell c{};
    c.height = 0.1 + 0.3 * unit(random);
    c.step = 0.2 + 1.0 * unit(random);
    c.curvature = unit(random) < 0.3 ? 0.0 : -2.0 + 4.0 * unit(random);
    for (Joint* j : {&c.start0, &c.end0, &c.start1, &c.end1}) *j = {-3.0 + 6.0 * unit(random), -3.0 + 6.0 * unit(random)};
    return c;
}

RandomCell SlantedCell(std::mt19937_64& random)
{
    Draw unit(0.0, 1.0);
    RandomCell c{};
    c.height = 0.03 + 0.9 * unit(random);
    c.step = 0.08 + 0.2 * unit(random);
    c.curvature = -2.5 + 5.0 * unit(random);
    c.end0 = {0.4 + 2.2 * unit(random), 0.0};
    c.start1 = {2.0 + 7.0 * unit(random), 0.0};
    c.end1 = {c.start1.x + 0.4 + 1.5 * unit(random), -0.6 * unit(random)};
    return c;
}

// What became of the random cells of one family.
struct Outcomes {
    int meshed = 0;
    int refused = 0;  // the meshing failure
    int invalid = 0;  // no patch through the drawn joints: no arc of the drawn curvature, no normal
};

std::ostream& operator<<(std::ostream& os, const Outcomes& o)
{
    return os << o.meshed << " meshed, " << o.refused << " refused, " << o.invalid << " invalid";
}

// Builds and meshes the cell, counts what it came to and answers whether it meshed. Any other
// failure than the meshing failure or a patch that cannot be evaluated is left to the caller.
bool BuildAndMesh(CellSheet& sheet, const RandomCell& c, Outcomes& outcomes)
{
    try {
        sheet.Build({0.0, c.height}, {{c.start0, c.end0}, {c.start1, c.end1}}, {c.curvature});
        sheet.Mesh(c.step);
    } catch (const ExceptMeshing&) {
        ++outcomes.refused;
        return false;
    } catch (const CGeometryException& e) {
        const std::string message = e.GetMessage();
        if (message != "Invalid geometry" && message != "Invalid Arc") throw;
        ++outcomes.invalid;
        return false;
    }
    ++outcomes.meshed;
    return true;
}

// Each family's floor sits a little below the cells the mesher meshes, so that a mesher that
// refuses more than it did fails.
struct RandomFamily {
    const char* name;
    std::function<RandomCell(std::mt19937_64&)> draw;
    int minMeshed;
};

void PrintTo(const RandomFamily& f, std::ostream* os) { *os << f.name; }

class MeshEdgeRandom : public ::testing::TestWithParam<RandomFamily> {
protected:
    section_test::PublishedValuesScope published;
};

TEST_P(MeshEdgeRandom, EveryCellIsMeshedProperlyOrRefused)
{
    constexpr int kCells = 1000;
    std::mt19937_64 random(20261215);
    Outcomes outcomes;
    for (int i = 0; i < kCells; ++i) {
        const RandomCell c = GetParam().draw(random);
        g_currentResolution = 10;
        CellSheet sheet;
        // Every unsound cell is named, not only the first.
        if (BuildAndMesh(sheet, c, outcomes)) {
            EXPECT_EQ(section_mesh_check::FirstCellFault(sheet.Cell(0, 0)), "") << "cell " << i;
        }
    }
    EXPECT_GE(outcomes.meshed, GetParam().minMeshed) << outcomes;
}

INSTANTIATE_TEST_SUITE_P(Cells, MeshEdgeRandom,
                         ::testing::Values(RandomFamily{"Twisted", TwistedCell, 300}, RandomFamily{"Slanted", SlantedCell, 235}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
