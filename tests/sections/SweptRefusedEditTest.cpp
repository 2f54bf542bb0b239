// Edits through the swept section's faces that the outline or its check refuses: the answer,
// and a section left as it was (its outline, joints, cells, covers, mesh and record). An edit the
// outline accepts afterwards still goes in and meshes without a gap.
#include <gtest/gtest.h>

#include <vector>

#include "ArchiveBytes.h"
#include "ModelSchema.h"
#include "SweptFacesTestSupport.h"
#include "SweptTestSupport.h"

using namespace swept_faces_test;

namespace {

using Bytes = std::vector<BYTE>;

// Everything a refused edit must leave as it was.
struct EditState {
    SectionShape shape;
    CCellFree* covers[2];
    int columns;
    bool geometryCurrent;
    std::vector<swept_test::Triangle> mesh;
    Bytes record;

    explicit EditState(C3DSection& s)
        : shape(s),
          covers{s.GetCoverCell(0), s.GetCoverCell(1)},
          columns(s.GetCellGrid().GetColumnCount()),
          geometryCurrent(s.IsGeometryCurrent()),
          mesh(swept_test::WholeMesh(s)),
          record(archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); }))
    {
    }
};

void ExpectUnchanged(const EditState& before, const EditState& after)
{
    EXPECT_TRUE(after.shape == before.shape) << "outline or knots changed";
    EXPECT_EQ(after.covers[0], before.covers[0]);
    EXPECT_EQ(after.covers[1], before.covers[1]);
    EXPECT_EQ(after.columns, before.columns);
    EXPECT_EQ(after.geometryCurrent, before.geometryCurrent);
    EXPECT_TRUE(after.mesh == before.mesh) << "mesh changed";
    EXPECT_TRUE(after.record == before.record) << "record changed";
}

constexpr double kRingCurvature = 1.0 / kRadius;

void Remesh(C3DSection& s)
{
    ASSERT_TRUE(s.Update(true));
    s.BuildMesh();
    ASSERT_TRUE(s.IsMeshBuilt());
}

// The first arc made flat: a split of it gives a tail the outline check refuses.
void FlattenFirstArc(C3DSection& s)
{
    ASSERT_EQ(s.GetOutline().GetSegment(0)->SetParam(0, 0.0), S_OK);
    Remesh(s);
}
// The first arc bent tighter than its chord allows: it has no cross element to split at, and
// the section keeps the cells and covers of the ring.
void OverbendFirstArc(C3DSection& s) { ASSERT_EQ(s.GetOutline().GetSegment(0)->SetParam(0, 0.5), S_OK); }
void BendFirstArcBack(C3DSection& s) { ASSERT_EQ(s.GetOutline().GetSegment(0)->SetParam(0, kRingCurvature), S_OK); }
void KeepTheRing(C3DSection&) {}
// An open chain of three arcs: the first split in two, the last taken away.
void OpenChainOfThree(C3DSection& s)
{
    ASSERT_EQ(s.GetFaces().GetKnotEdit()->SplitSegment(0), S_OK);
    ASSERT_EQ(s.GetFaces().GetStripEdit()->RemoveElement(3), S_OK);
    ASSERT_FALSE(s.GetOutline().IsClosed());
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 3);
    Remesh(s);
}

HRESULT InsertAtMiddleOfFirst(C3DSection& s)
{
    // The flat first arc runs from (10, 0) to the joint at 2 pi / 3.
    const C2DPoint middle(2.5, 4.330127);
    return s.GetFaces().GetAxiEdit()->InsertElement(s.GetOutline().GetSegment(0), &middle);
}
HRESULT KnotEditSplitFirst(C3DSection& s) { return s.GetFaces().GetKnotEdit()->SplitSegment(0); }
HRESULT StripEditSplitFirst(C3DSection& s) { return s.GetFaces().GetStripEdit()->SplitSegment(0); }
HRESULT AxiEditRemoveSecondJoint(C3DSection& s) { return s.GetFaces().GetAxiEdit()->RemoveElement(s.GetOutline().GetJoint(1)); }
HRESULT AxiEditRemoveSecondSegment(C3DSection& s)
{
    return s.GetFaces().GetAxiEdit()->RemoveElement(s.GetOutline().GetSegment(1));
}
HRESULT StripEditRemoveSecondSegment(C3DSection& s) { return s.GetFaces().GetStripEdit()->RemoveElement(1); }
HRESULT AxiEditCloseChain(C3DSection& s) { return s.GetFaces().GetAxiEdit()->UpdateStrip(FALSE); }
// This face answers S_OK whether the outline closes or not.
HRESULT StripEditCloseChain(C3DSection& s) { return s.GetFaces().GetStripEdit()->UpdateStrip(); }
// An open chain of one arc: the last two arcs of the ring taken away.
void OpenChainOfOne(C3DSection& s)
{
    ASSERT_EQ(s.GetFaces().GetStripEdit()->RemoveElement(2), S_OK);
    ASSERT_EQ(s.GetFaces().GetStripEdit()->RemoveElement(1), S_OK);
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 1);
    Remesh(s);
}

struct RefusedEdit {
    const char* name;
    void (*prepare)(C3DSection&);
    HRESULT (*edit)(C3DSection&);
    HRESULT expected;
    // What makes the section mesh again after the edit.
    void (*mend)(C3DSection&);
};

void PrintTo(const RefusedEdit& e, std::ostream* os) { *os << e.name; }

const RefusedEdit kRefusedEdits[] = {
    {"InsertElementWithATailTheCheckRefuses", &FlattenFirstArc, &InsertAtMiddleOfFirst, kRefused, &KeepTheRing},
    {"KnotEditSplitWithATailTheCheckRefuses", &FlattenFirstArc, &KnotEditSplitFirst, kRefused, &KeepTheRing},
    {"StripEditSplitOfASegmentWithoutCrossElement", &OverbendFirstArc, &StripEditSplitFirst, kMissing, &BendFirstArcBack},
    // A closed outline keeps at least three joints.
    {"AxiEditRemoveJointOfTheSmallestRing", &KeepTheRing, &AxiEditRemoveSecondJoint, kRefused, &KeepTheRing},
    // An open outline gives up only its end segments.
    {"AxiEditRemoveInnerSegmentOfAnOpenChain", &OpenChainOfThree, &AxiEditRemoveSecondSegment, kRefused, &KeepTheRing},
    {"StripEditRemoveInnerSegmentOfAnOpenChain", &OpenChainOfThree, &StripEditRemoveSecondSegment, kNullPointer, &KeepTheRing},
    // A closed chain, or one of a single segment, gets no closing segment.
    {"AxiEditCloseAClosedRing", &KeepTheRing, &AxiEditCloseChain, kRefused, &KeepTheRing},
    {"StripEditCloseAClosedRing", &KeepTheRing, &StripEditCloseChain, S_OK, &KeepTheRing},
    {"AxiEditCloseASingleSegment", &OpenChainOfOne, &AxiEditCloseChain, kRefused, &KeepTheRing},
    {"StripEditCloseASingleSegment", &OpenChainOfOne, &StripEditCloseChain, S_OK, &KeepTheRing},
};

class SweptRefusedEditTest : public SweptFacesTest, public ::testing::WithParamInterface<RefusedEdit> {
protected:
    void SetUp() override
    {
        SweptFacesTest::SetUp();
        theClassRegistry.BeginFile();
        geomSetCurSchema(19);
        Remesh(section);
        GetParam().prepare(section);
        ASSERT_GT(section.GetCellGrid().GetColumnCount(), 0);
    }
    void TearDown() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(m_schema);
    }

private:
    int m_schema = geomGetCurSchema();
};

TEST_P(SweptRefusedEditTest, LeavesTheSectionAsItWas)
{
    const EditState before(section);
    EXPECT_EQ(GetParam().edit(section), GetParam().expected);
    ExpectUnchanged(before, EditState(section));
}

// The last segment is an arc of the ring in every case: its split goes in, and the cells laid
// again over the new outline join without a gap (and close the ring with its covers).
TEST_P(SweptRefusedEditTest, AnAcceptedSplitAfterwardsMeshesWithoutAGap)
{
    ASSERT_EQ(GetParam().edit(section), GetParam().expected);
    const int last = section.GetOutline().GetSegmentCount() - 1;
    ASSERT_EQ(section.GetFaces().GetKnotEdit()->SplitSegment(last), S_OK);
    GetParam().mend(section);
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    EXPECT_EQ(section.GetCellGrid().GetColumnCount(), section.GetOutline().GetSegmentCount());
    const swept_test::MeshSummary m = swept_test::Summarise(swept_test::WholeMesh(section));
    EXPECT_GT(m.triangles, 0);
    if (section.GetOutline().IsClosed()) {
        EXPECT_EQ(m.boundaryEdges, 0);
    }
    EXPECT_EQ(m.misturnedEdges, 0);
    EXPECT_EQ(m.overusedEdges, 0);
    EXPECT_EQ(m.degenerate, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, SweptRefusedEditTest, ::testing::ValuesIn(kRefusedEdits),
                         [](const ::testing::TestParamInfo<RefusedEdit>& info) { return info.param.name; });

}  // namespace
