// Swept sections millions of units long, where the last bits of a coordinate are wider than the
// kernel's tolerance: two cells that share a side measure it on their own patches, and a side a
// whole number of steps long must be divided alike by both, or the mesh cracks along it.
#include <gtest/gtest.h>

#include <string>

#include "SectionKindSettings.h"
#include "SectionMeshCheck.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

struct LongAxisCase {
    const char* name;
    int elements;
    double radius;
    double length;  // the last knot; the first is 0
    int resolution;
};

class SweptLongAxisMeshTest : public SweptTest, public ::testing::WithParamInterface<LongAxisCase> {};

TEST_P(SweptLongAxisMeshTest, CellsDivideTheSidesTheyShareAlikeAndTheSurfaceCloses)
{
    const LongAxisCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, c.elements, SectionKindSettings::arc, c.radius, 2, c.resolution));
    ASSERT_EQ(section.GetAxialBase().SetKnot(1, c.length), 1);
    section.Update(true);
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    EXPECT_EQ(section.GetError(), nullptr);
    EXPECT_TRUE(section.IsClosedSolid());
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
}

// The tube is as long as its step times the resolution, to the last bit: the lengths its cells
// measure along their shared sides lie a rounding either side of eight whole steps.
INSTANTIATE_TEST_SUITE_P(Tubes, SweptLongAxisMeshTest,
                         ::testing::Values(LongAxisCase{"Tube2752e3", 3, 10.0, 2752000.0000076294, 8},
                                           LongAxisCase{"Tube1e7", 3, 10.0, 1e7, 8},
                                           LongAxisCase{"FiveArcs3e6", 5, 10.0, 3e6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
