// The tiling check that the cell tests judge a mesh by in the cell's unit square: small sets of
// facets that tile the square, and sets that fold, leave a gap or cover a part twice.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "SectionMeshCheck.h"

namespace {

using section_mesh_check::SquareFacet;

struct TilingCase {
    const char* name;
    std::vector<SquareFacet> facets;
    const char* fault;  // the start of the fault's description; empty for a tiling
};

void PrintTo(const TilingCase& c, std::ostream* os) { *os << c.name; }

// The square fanned about an inner point m, counterclockwise.
std::vector<SquareFacet> Fan(double mu, double mv)
{
    return {{{{0, 0}, {1, 0}, {mu, mv}}},
            {{{1, 0}, {1, 1}, {mu, mv}}},
            {{{1, 1}, {0, 1}, {mu, mv}}},
            {{{0, 1}, {0, 0}, {mu, mv}}}};
}

const SquareFacet kLowerHalf{{{0, 0}, {1, 0}, {1, 1}}};
const SquareFacet kUpperHalf{{{0, 0}, {1, 1}, {0, 1}}};

class SquareTilingCheck : public ::testing::TestWithParam<TilingCase> {};

TEST_P(SquareTilingCheck, FindsTheFirstFault)
{
    const TilingCase& c = GetParam();
    const std::string fault = section_mesh_check::TilingFault(c.facets);
    if (std::string(c.fault).empty()) {
        EXPECT_EQ(fault, "");
    } else {
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Facets, SquareTilingCheck,
    ::testing::Values(TilingCase{"TwoHalves", {kLowerHalf, kUpperHalf}, ""},
                      TilingCase{"TwoHalvesClockwise",
                                 {{{{0, 0}, {1, 1}, {1, 0}}}, {{{0, 0}, {0, 1}, {1, 1}}}},
                                 ""},
                      TilingCase{"FanAboutAnInnerPoint", Fan(0.3, 0.6), ""},
                      // The inner point pulled across the right side: the facet on that side
                      // turns over, and the others overlap it.
                      TilingCase{"FoldAcrossASide", Fan(1.25, 0.5), "facets turned both ways"},
                      TilingCase{"Gap", {kLowerHalf}, "facets whose areas sum to 0.5"},
                      TilingCase{"OverlapTurnedOneWay",
                                 {kLowerHalf, kUpperHalf, {{{0, 0}, {1, 0}, {0, 1}}}},
                                 "facets whose areas sum to 1.5"},
                      // Areas sum to the square's, but one half is covered twice and the other
                      // not at all.
                      TilingCase{"OneHalfTwice", {kLowerHalf, kLowerHalf}, "an edge run twice the same way"},
                      TilingCase{"FacetWithoutArea",
                                 {kLowerHalf, kUpperHalf, {{{0, 0}, {0.5, 0.5}, {1, 1}}}},
                                 "a facet without area"},
                      TilingCase{"CornerNotANumber",
                                 {kLowerHalf, {{{0, 0}, {1, 1}, {std::nan(""), 1}}}},
                                 "a facet without area"},
                      TilingCase{"NoFacets", {}, "no facets"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
