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

class SweptNarrowMeshTest : public SweptTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SweptNarrowMeshTest, KeptMeshIsSoundAndClosedWhereTheSectionSaysSo)
{
    const ShapeCase& c = GetParam();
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
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SweptNarrowMeshTest,
    ::testing::Values(ShapeCase{"TenSidedPrism", 10, SectionKindSettings::straight, 0.3, 2, 1, -1},
                      ShapeCase{"ThinTenSidedPrism", 10, SectionKindSettings::straight, 0.16, 2, 1, -1},
                      ShapeCase{"NineSmallSidesSplit", 9, SectionKindSettings::straight, 0.051, 2, 3, 0},
                      ShapeCase{"SevenSidesSixKnotsSplit", 7, SectionKindSettings::straight, 0.44, 6, 4, 0},
                      ShapeCase{"TwelveSmallArcsSplit", 12, SectionKindSettings::arc, 0.055, 2, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
