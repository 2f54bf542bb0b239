// Swept sections meshed far more coarsely than they are wide: a section whose step comes from a
// child far away, and a long section whose cells are narrower than a hundredth of its step. The
// mesh is judged whole and closed by the independent check, whatever the section answers.
#include <gtest/gtest.h>

#include <string>

#include "CGeometryException.h"
#include "CPrArc.h"
#include "SectionMeshCheck.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// The whole mesh, cells and covers, must close one surface, each facet facing its corners'
// normals.
std::string ClosedMeshFault(C3DSection& section)
{
    return section_mesh_check::FirstFault(section_mesh_check::SectionFacets(section), true);
}

int CoverFacets(const C3DSection& section, int edge)
{
    const CCellFree* cover = section.GetCoverCell(edge);
    return cover == nullptr ? 0 : cover->GetPlanarSection().GetTriangles().GetCount();
}

// Three arcs of the radius on a ring, swept from 0 to length at resolution 8.
bool BuildLongRing(C3DSection& section, double radius, double length)
{
    if (!BuildRing(section, 3, SectionKindSettings::arc, radius, 2, 8)) return false;
    section.GetAxialBase().PutKnot(1, length);
    return true;
}

// The curvature of one arc of the outline at one knot; false when there is no such arc or it
// refuses the value.
bool BendArc(C3DSection& section, int segment, int knot, double curvature)
{
    auto* arc = dynamic_cast<CPrArc*>(section.GetOutline().GetSegment(segment));
    return arc != nullptr && arc->GetCurvatureProfile().SetKnotValueAt(knot, curvature, false) >= 0;
}

// A parent ring with a child placed at a distance: the parent's step is measured over the whole
// tree, so the child's distance sets it.
struct FarChildCase {
    const char* name;
    double distance;
};

class SweptFarChildTest : public SweptTest, public ::testing::WithParamInterface<FarChildCase> {};

TEST_P(SweptFarChildTest, ParentKeepsCoversMeshedAndClosed)
{
    C3DSection parent;
    ASSERT_TRUE(BuildRing(parent, 3, SectionKindSettings::arc, 8.5, 2, 8));
    auto* child = new C3DSection;
    ASSERT_TRUE(child->BuildDefault());
    child->GetLocalFrame().SetOrigin(GetParam().distance, 0.0, 0.0);
    ASSERT_TRUE(parent.AddChild(child));
    parent.UpdateTree(true);
    // The step is the tree's: far longer than the parent is wide.
    EXPECT_GT(parent.GetStep(), GetParam().distance / 10);
    EXPECT_EQ(parent.GetError(), nullptr);
    EXPECT_GT(CoverFacets(parent, 0), 0);
    EXPECT_GT(CoverFacets(parent, 1), 0);
    EXPECT_EQ(ClosedMeshFault(parent), "");
    EXPECT_TRUE(parent.IsClosedSolid());
    EXPECT_TRUE(IsClosedSurface(Summarise(WholeMesh(parent))));
}

INSTANTIATE_TEST_SUITE_P(Distances, SweptFarChildTest,
                         ::testing::Values(FarChildCase{"Near", 1e3}, FarChildCase{"StepThousandsOfCovers", 1e6},
                                           FarChildCase{"Far", 1e12},
                                           FarChildCase{"FarBeyondAnyModel", 1e78}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three arcs of radius 5 swept a long way at a coarse resolution: every cell is narrower than a
// hundredth of the step. The second arc flattens along the axis, so its normals beside the
// first arc turn away from the first arc's as the joint between them sharpens.
struct LongSweepCase {
    const char* name;
    double length;
    double lastCurvature;  // of the second arc, at the last knot
};

class SweptLongNarrowTest : public SweptTest, public ::testing::WithParamInterface<LongSweepCase> {};

TEST_P(SweptLongNarrowTest, FacetsFaceTheirCornersNormalsAndClose)
{
    const LongSweepCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildLongRing(section, 5.0, c.length));
    ASSERT_TRUE(BendArc(section, 1, 1, c.lastCurvature));
    section.UpdateTree(true);
    ASSERT_EQ(section.GetError(), nullptr);
    EXPECT_EQ(ClosedMeshFault(section), "");
    EXPECT_TRUE(section.IsClosedSolid());
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, SweptLongNarrowTest,
    ::testing::Values(LongSweepCase{"ArcFlattening", 28672.0, 0.0}, LongSweepCase{"ArcHalfFlattening", 28672.0, 0.1},
                      LongSweepCase{"ShorterArcFlattening", 4096.0, 0.0}, LongSweepCase{"ArcKept", 28672.0, 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

// A thin tube swept far longer than it is wide: its covers are narrower than 1e-4 of the step of
// its own surface, yet the cells end on their rims, so they must still be meshed.
struct ThinTubeCase {
    const char* name;
    double radius;
    double length;
};

class SweptThinTubeTest : public SweptTest, public ::testing::WithParamInterface<ThinTubeCase> {};

TEST_P(SweptThinTubeTest, CoversCloseTheRims)
{
    const ThinTubeCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildLongRing(section, c.radius, c.length));
    section.UpdateTree(true);
    ASSERT_EQ(section.GetError(), nullptr);
    EXPECT_GT(CoverFacets(section, 0), 0);
    EXPECT_GT(CoverFacets(section, 1), 0);
    EXPECT_EQ(ClosedMeshFault(section), "");
    EXPECT_TRUE(section.IsClosedSolid());
}

INSTANTIATE_TEST_SUITE_P(Tubes, SweptThinTubeTest,
                         ::testing::Values(ThinTubeCase{"CoversWellAboveATenThousandthOfTheStep", 5.0, 1e4},
                                           ThinTubeCase{"CoversBelowATenThousandthOfTheStep", 5.0, 1e6},
                                           ThinTubeCase{"SmallCoversBelowATenThousandthOfTheStep", 1e-3, 1e3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ring of SweptLongNarrowTest with its third arc's curvature changed at one knot. An arc
// turned inward meets its neighbours at a sharp angle at joints drawn smooth: their averaged
// normals turn the facets across it, which the section must report rather than draw as sound.
// Judged by the independent check: a section keeps the failure exactly where its mesh has a
// facet turned against its normals.
struct KinkCase {
    const char* name;
    int knot;
    double curvature;
    bool turned;
};

class SweptKinkTest : public SweptTest, public ::testing::WithParamInterface<KinkCase> {};

TEST_P(SweptKinkTest, FacetTurnedAgainstItsNormalsIsReported)
{
    const KinkCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildLongRing(section, 5.0, 28672.0));
    ASSERT_TRUE(BendArc(section, 2, c.knot, c.curvature));
    section.UpdateTree(true);
    const std::string fault = ClosedMeshFault(section);
    EXPECT_EQ(fault.rfind("a facet turned against the surface", 0) == 0, c.turned) << fault;
    if (!c.turned) {
        EXPECT_EQ(section.GetError(), nullptr);
        return;
    }
    const auto* failure = dynamic_cast<const CGeometryException*>(section.GetError());
    ASSERT_NE(failure, nullptr);
    EXPECT_STREQ(failure->GetMessage(), "Facet turned against the surface");
}

INSTANTIATE_TEST_SUITE_P(Arcs, SweptKinkTest,
                         ::testing::Values(KinkCase{"FlatAtFirstKnot", 0, 0.0, false},
                                           KinkCase{"TurnedInwardGentlyAtFirstKnot", 0, -0.1, false},
                                           KinkCase{"TurnedInwardAtFirstKnot", 0, -0.2, true},
                                           KinkCase{"TurnedInwardAtLastKnot", 1, -0.2, true},
                                           KinkCase{"BulgingFurtherAtLastKnot", 1, 0.23, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
