// Edits through the swept section's faces, then a mesh as the host's next update asks for it:
// the split outline, the new knot and the moved shape mesh into one closed outward surface
// with their covers, one column per outline element.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CGeometryException.h"

#include "SMat.h"
#include "SectionMeshCheck.h"
#include "SweptFacesTestSupport.h"
#include "SweptTestSupport.h"

using namespace swept_faces_test;

namespace {

// The default section: a circle of radius 10 swept over a length of 10.
constexpr double kExactVolume = kPi * kRadius * kRadius * kLength;
// Chords of the mesh step cut a little off the round shape.
constexpr double kChordSlack = 0.02;

::testing::AssertionResult MeshesClosed(C3DSection& section)
{
    section.BuildMesh();
    if (!section.IsMeshBuilt()) return ::testing::AssertionFailure() << "no mesh";
    if (section.GetCellGrid().GetColumnCount() != section.GetOutline().GetSegmentCount()) {
        return ::testing::AssertionFailure() << "cells laid over the old outline";
    }
    const std::string fault = section_mesh_check::FirstSectionFault(section);
    if (!fault.empty()) return ::testing::AssertionFailure() << fault;
    const swept_test::MeshSummary m = swept_test::Summarise(swept_test::WholeMesh(section));
    if (m.triangles == 0 || m.boundaryEdges != 0 || m.misturnedEdges != 0 || m.overusedEdges != 0 || m.degenerate != 0) {
        return ::testing::AssertionFailure() << m.triangles << " triangles, " << m.boundaryEdges << " open edges, "
                                             << m.misturnedEdges << " misturned, " << m.overusedEdges << " overused, "
                                             << m.degenerate << " degenerate";
    }
    if (std::fabs(m.volume - kExactVolume) > kChordSlack * kExactVolume) {
        return ::testing::AssertionFailure() << "volume " << m.volume;
    }
    return ::testing::AssertionSuccess();
}

class SweptEditMeshTest : public SweptFacesTest {
protected:
    void SetUp() override
    {
        SweptFacesTest::SetUp();
        ASSERT_TRUE(MeshesClosed(section));
    }
};

TEST_F(SweptEditMeshTest, SplitSegmentMeshesClosed)
{
    ASSERT_EQ(section.GetFaces().GetStripEdit()->SplitSegment(0), S_OK);
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 4);
    EXPECT_TRUE(MeshesClosed(section));
}

TEST_F(SweptEditMeshTest, EverySegmentSplitInTurnMeshesClosed)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(section.GetFaces().GetKnotEdit()->SplitSegment(2 * i), S_OK) << i;
        EXPECT_TRUE(MeshesClosed(section)) << i;
    }
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 6);
}

TEST_F(SweptEditMeshTest, NewKnotMeshesClosed)
{
    ASSERT_EQ(section.GetFaces().GetKnotEdit()->InsertKnot(2.5), 1);
    EXPECT_TRUE(MeshesClosed(section));
}

TEST_F(SweptEditMeshTest, MovedShapeMeshesClosed)
{
    const SMat offset(1.0, -2.0, 3.0);
    ASSERT_EQ(section.GetFaces().GetAxiEdit()->MoveShape(&offset), S_FALSE);
    EXPECT_TRUE(MeshesClosed(section));
}

// Edges used by one facet only that do not lie on either end of the axis.
int OpenEdgesOffTheEnds(const std::vector<swept_test::Triangle>& triangles)
{
    using Key = std::array<long long, 3>;
    const auto key = [](const swept_test::Point3& p) {
        return Key{std::llround(p[0] * 1e6), std::llround(p[1] * 1e6), std::llround(p[2] * 1e6)};
    };
    std::set<std::pair<Key, Key>> directed;
    for (const auto& t : triangles) {
        for (int k = 0; k < 3; ++k) directed.insert({key(t[k]), key(t[(k + 1) % 3])});
    }
    const auto atAnEnd = [](const Key& p) { return p[2] == 0 || p[2] == std::llround(kLength * 1e6); };
    int open = 0;
    for (const auto& [from, to] : directed) {
        if (directed.count({to, from}) == 0 && !(atAnEnd(from) && atAnEnd(to))) ++open;
    }
    return open;
}

// A closed outline refuses a closing segment, but the reversal of its chain stays. The reversed
// outline's ends turn the wrong way round their covers' normals, so both covers fail and are no
// longer wanted; the cells laid again over the reversed elements still join without a gap.
TEST_F(SweptEditMeshTest, ReversedOutlineKeepsItsSideClosedAndDropsItsCovers)
{
    ASSERT_EQ(section.GetFaces().GetAxiEdit()->UpdateStrip(TRUE), HR_CHANGE_REFUSED);
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    EXPECT_EQ(section.GetCellGrid().GetColumnCount(), section.GetOutline().GetSegmentCount());
    EXPECT_FALSE(section.IsCoverWanted(0));
    EXPECT_FALSE(section.IsCoverWanted(1));
    const auto* failure = dynamic_cast<const CGeometryException*>(section.GetError());
    ASSERT_NE(failure, nullptr);
    EXPECT_STREQ(failure->GetMessage(), "Invalid cross loop");
    const std::vector<swept_test::Triangle> mesh = swept_test::WholeMesh(section);
    const swept_test::MeshSummary m = swept_test::Summarise(mesh);
    EXPECT_GT(m.triangles, 0);
    EXPECT_EQ(m.misturnedEdges, 0);
    EXPECT_EQ(m.overusedEdges, 0);
    EXPECT_EQ(m.degenerate, 0);
    EXPECT_EQ(OpenEdgesOffTheEnds(mesh), 0);
}

}  // namespace

namespace {

TEST_F(SweptEditMeshTest, OutlineClosedAgainMeshesClosed)
{
    ASSERT_EQ(section.GetFaces().GetStripEdit()->RemoveElement(2), S_OK);
    ASSERT_EQ(section.GetFaces().GetAxiEdit()->UpdateStrip(FALSE), S_OK);
    ASSERT_TRUE(section.GetOutline().IsClosed());
    section.SetCoverFlag(0, true);
    section.SetCoverFlag(1, true);
    section.BuildMesh();
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
    const swept_test::MeshSummary m = swept_test::Summarise(swept_test::WholeMesh(section));
    EXPECT_GT(m.triangles, 0);
    EXPECT_EQ(m.boundaryEdges, 0);
    EXPECT_EQ(m.overusedEdges, 0);
}

}  // namespace
