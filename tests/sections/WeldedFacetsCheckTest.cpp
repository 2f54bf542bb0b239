// The weld the revolved mesh check judges a surface by: corners within a rounding of each other
// are one vertex, and so is every corner within a rounding of any of them; a facet narrower than
// that is left out, and a wider gap is still a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "SectionMeshCheck.h"

namespace {

using section_mesh_check::Facet;
using section_mesh_check::Point;

const Point kOrigin{0, 0, 0};
const Point kApex{0, 0, 1};

// A tetrahedron's outward facets on A, B, C and an apex near D, each of the three facets
// through the apex given a corner of its own there: ABD, ADC and BCD.
std::vector<Facet> TetrahedronWithApexes(const Point& inAbd, const Point& inAdc, const Point& inBcd)
{
    const Point b{1, 0, 0}, c{0, 1, 0};
    return {{{kOrigin, c, b}, {0, 0, -1}},
            {{kOrigin, b, inAbd}, {0, -1, 0}},
            {{kOrigin, inAdc, c}, {-1, 0, 0}},
            {{b, c, inBcd}, {1, 1, 1}}};
}

// Its apex D moved by an offset in the two facets that meet the face ABD only along the edges
// through D; with a sliver, the facet A, D, D' between them.
std::vector<Facet> Tetrahedron(double offset, bool withSliver)
{
    const Point moved{offset, 0, 1};
    std::vector<Facet> facets = TetrahedronWithApexes(kApex, moved, moved);
    if (withSliver) facets.push_back({{kOrigin, kApex, moved}, {0, 1, 0}});
    return facets;
}

// Closed, its apex given by three corners a step apart along x, one in each facet through it:
// the middle one lies within the weld of both others, which lie twice as far apart. Met in this
// order, a weld onto the first vertex near each corner kept two apexes.
std::vector<Facet> TetrahedronWithApexChain(double step)
{
    return TetrahedronWithApexes(kApex, {step, 0, 1}, {2 * step, 0, 1});
}

struct WeldCase {
    const char* name;
    std::vector<Facet> facets;
    const char* fault;  // the start of the fault once welded; empty for a sound closed surface
};

void PrintTo(const WeldCase& c, std::ostream* os) { *os << c.name; }

class WeldedFacetsCheck : public ::testing::TestWithParam<WeldCase> {};

TEST_P(WeldedFacetsCheck, FindsTheFirstFaultOfTheWeldedSurface)
{
    const WeldCase& c = GetParam();
    const auto& tolerances = section_mesh_check::kExactFacets;
    const std::string fault = section_mesh_check::FirstFault(section_mesh_check::WeldedFacets(c.facets, tolerances.weld), true, tolerances);
    EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << fault;
    EXPECT_EQ(fault.empty(), std::string(c.fault).empty()) << fault;
}

Facet NotFinite()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {{Point{0, 0, 0}, Point{1, 0, 0}, Point{nan, 0, 0}}, {0, 0, 1}};
}

std::vector<Facet> With(std::vector<Facet> facets, const Facet& extra)
{
    facets.push_back(extra);
    return facets;
}

INSTANTIATE_TEST_SUITE_P(
    Facets, WeldedFacetsCheck,
    ::testing::Values(WeldCase{"ClosedTetrahedron", Tetrahedron(0.0, false), ""},
                      WeldCase{"SliverNarrowerThanTheWeldIsWeldedAway", Tetrahedron(1e-12, true), ""},
                      WeldCase{"GapWiderThanTheWeldIsAHole", Tetrahedron(1e-6, false), "an edge run 1 times"},
                      // The tetrahedron's extent is sqrt(3), so its weld is 1.7e-9.
                      WeldCase{"CornersChainedWithinTheWeldAreOneVertex", TetrahedronWithApexChain(1e-9), ""},
                      WeldCase{"ChainWithALinkWiderThanTheWeldIsAHole", TetrahedronWithApexChain(1e-6), "an edge run 1 times"},
                      WeldCase{"CornerNotFiniteIsNamed", With(Tetrahedron(0.0, false), NotFinite()), "a vertex that is not finite"}),
    [](const ::testing::TestParamInfo<WeldCase>& info) { return std::string(info.param.name); });

// Unwelded, the same sliver is a facet without area: the weld is what lets it pass.
TEST(WeldedFacetsCheck, SliverUnweldedIsFlat)
{
    const std::string fault = section_mesh_check::FirstFault(Tetrahedron(1e-12, true), true, section_mesh_check::kExactFacets);
    EXPECT_EQ(fault.substr(0, 13), "a flat facet:") << fault;
}

}  // namespace
