// Swept sections whose outline is narrower than the mesh step, where a cell's side may be
// shorter than a step and a cover's loop has only a few points: a mesh that is kept is sound,
// and closed wherever the section answers that it is a closed solid; a mesh that cannot be
// made sound leaves its failure where the host sees it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "C3DSectionEdit.h"
#include "SectionKindSettings.h"
#include "SectionMeshCheck.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// A narrow shape, and whether it is known to mesh into a closed solid; one that is not may
// mesh soundly or leave its failure.
struct NarrowCase {
    ShapeCase shape;
    bool meshes;
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.shape.name; }

class SweptNarrowMeshTest : public SweptTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(SweptNarrowMeshTest, KeptMeshIsSoundAndClosedWhereTheSectionSaysSo)
{
    const ShapeCase& c = GetParam().shape;
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, c.elements, c.kind, c.radius, c.knots, c.resolution));
    if (c.splitSegment >= 0) {
        ASSERT_EQ(C3DSectionEdit(section).SplitSegment(c.splitSegment), S_OK);
    }
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
    // Both covers are wanted: a section that is no closed solid has failed, and says so.
    EXPECT_EQ(section.IsClosedSolid(), section.GetError() == nullptr);
    if (GetParam().meshes) {
        EXPECT_TRUE(section.IsClosedSolid());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SweptNarrowMeshTest,
    ::testing::Values(NarrowCase{{"TenSidedPrism", 10, SectionKindSettings::straight, 0.3, 2, 1, -1}, true},
                      NarrowCase{{"ThinTenSidedPrism", 10, SectionKindSettings::straight, 0.16, 2, 1, -1}, false},
                      NarrowCase{{"NineSmallSidesSplit", 9, SectionKindSettings::straight, 0.051, 2, 3, 0}, false},
                      NarrowCase{{"SevenSidesSixKnotsSplit", 7, SectionKindSettings::straight, 0.44, 6, 4, 0}, true},
                      NarrowCase{{"TwelveSmallArcsSplit", 12, SectionKindSettings::arc, 0.055, 2, 4, 0}, true}),
    [](const auto& info) { return std::string(info.param.shape.name); });

}  // namespace
