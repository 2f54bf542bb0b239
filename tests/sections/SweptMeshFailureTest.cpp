// How a swept section meets the failures of its mesh and of its edits: a folded corner mended by
// a crease and a remesh, a cover that cannot be made kept as one stored failure, the status
// messages a host's status window shows, and the operations that mesh one end or lay one end on
// another section's boundary loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CEdge.h"
#include "CPrPoint.h"
#include "CVertex.h"
#include "EdgeCell.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "SectionKindSettings.h"
#include "SectionMeshCheck.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// The status window's messages, by string id, for the life of the recorder.
class StatusRecorder {
public:
    StatusRecorder() : m_sink(CModelContext::SetStatusSink(&Record)), m_window(g_modelContext.statusWnd)
    {
        Shown().clear();
        // The context shows nothing without a window; the sink never looks at it.
        static int window;
        g_modelContext.statusWnd = reinterpret_cast<CWnd*>(&window);
    }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;
    ~StatusRecorder()
    {
        CModelContext::SetStatusSink(m_sink);
        g_modelContext.statusWnd = m_window;
    }

    static std::vector<UINT>& Shown()
    {
        static std::vector<UINT> shown;
        return shown;
    }

private:
    static void Record(CWnd*, UINT id) { Shown().push_back(id); }

    CModelContext::StatusSink m_sink;
    CWnd* m_window;
};

// A ring of straight elements through the points, in order, swept over evenly spaced knots.
void BuildPolygon(C3DSection& section, const std::vector<C2DPoint>& points, int knots, int resolution)
{
    ASSERT_TRUE(BuildRing(section, static_cast<int>(points.size()), SectionKindSettings::straight, 1.0, knots, resolution));
    CPrStrip& outline = section.GetOutline();
    ASSERT_EQ(outline.GetJointCount(), static_cast<int>(points.size()));
    for (int i = 0; i < outline.GetJointCount(); ++i) {
        ASSERT_TRUE(outline.GetJoint(i)->SetCoordinates(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y));
    }
    ASSERT_TRUE(section.Update(true));
}

// ---- the repair of a folded corner ----

// Where an outline runs back on itself the surfaces on either side face opposite ways and their
// average normal vanishes: each such tip must become a crease, once, and the remesh succeed.
struct FoldCase {
    const char* name;
    std::vector<C2DPoint> outline;
    std::vector<int> tips;
    // The outline is made by moving the joints of a meshed section, which is then marked
    // modified and meshed again by its partial update, as a change of resolution does: that
    // update names no point to blame.
    bool byEdit;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

// (0, 0) -> (4, 0) -> (2, 0) -> (2, 2): back on itself at (4, 0).
const std::vector<C2DPoint> kSpike = {{0, 0}, {4, 0}, {2, 0}, {2, 2}};
// Back on itself at (4, 0) and again at (2, 6).
const std::vector<C2DPoint> kTwoSpikes = {{0, 0}, {4, 0}, {2, 0}, {2, 6}, {2, 4}, {0, 4}};

// A convex polygon of as many points.
std::vector<C2DPoint> Convex(size_t n)
{
    std::vector<C2DPoint> points;
    for (size_t i = 0; i < n; ++i) {
        const double a = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
        points.emplace_back(3 * std::cos(a), 3 * std::sin(a));
    }
    return points;
}

class SweptFoldTest : public SweptTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(SweptFoldTest, EachFoldedTipBecomesACreaseAndTheSectionMeshes)
{
    const FoldCase& c = GetParam();
    C3DSection section;
    BuildPolygon(section, c.byEdit ? Convex(c.outline.size()) : c.outline, 3, 8);
    // An outline that turns back has no cover: only the side is meshed.
    section.SetCoverFlag(0, false);
    section.SetCoverFlag(1, false);
    CPrStrip& outline = section.GetOutline();
    for (int i = 0; i < outline.GetJointCount(); ++i) ASSERT_TRUE(outline.GetJoint(i)->IsJointFlagOn());
    if (c.byEdit) {
        section.BuildMesh();
        ASSERT_EQ(section_mesh_check::FirstSectionFault(section), "");
        for (int i = 0; i < outline.GetJointCount(); ++i) {
            ASSERT_TRUE(outline.GetJoint(i)->SetCoordinates(c.outline[static_cast<size_t>(i)].x, c.outline[static_cast<size_t>(i)].y));
        }
        section.SetModified(true);
        ASSERT_NO_THROW(section.MeshCoverEdge(2));
    } else {
        ASSERT_NO_THROW(section.BuildMesh());
    }

    EXPECT_EQ(section.GetError(), nullptr);
    for (int i = 0; i < outline.GetJointCount(); ++i) {
        const bool tip = std::find(c.tips.begin(), c.tips.end(), i) != c.tips.end();
        EXPECT_EQ(outline.GetJoint(i)->IsJointFlagOn(), !tip) << "joint " << i;
    }
    CCellGrid& grid = section.GetCellGrid();
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        for (int j = 0; j < grid.GetColumn(col)->GetSize(); ++j) {
            EXPECT_GT(grid.GetColumn(col)->GetCell(j)->GetTriangles().GetCount(), 0) << "column " << col << " cell " << j;
        }
    }
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
}

INSTANTIATE_TEST_SUITE_P(Outlines, SweptFoldTest,
                         ::testing::Values(FoldCase{"OneTip", kSpike, {1}, false},
                                           // One repair per point, not one per mesh.
                                           FoldCase{"TwoTips", kTwoSpikes, {1, 3}, false},
                                           FoldCase{"TipFoundByAPartialUpdate", kSpike, {1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ring so large that its positions overflow has no normal at any corner: the crease does not
// mend the fold, which comes back at the same point. The repair is tried once for that point and
// the failure then goes to the caller, instead of a remesh without end.
TEST_F(SweptTest, AFoldThatComesBackAfterItsRepairGoesToTheCaller)
{
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, 3, SectionKindSettings::arc, 1.7e308, 2, 6));
    try {
        section.BuildMesh();
        ADD_FAILURE() << "no failure";
    } catch (const ExceptMeshing& e) {
        EXPECT_EQ(e.GetMeshingCode(), ExceptMeshing::meshingFoldedSurface);
        ASSERT_NE(e.m_pBlamedPoint, nullptr);
        EXPECT_FALSE(e.m_pBlamedPoint->IsJointFlagOn());
    }
    int corners = 0;
    for (int i = 0; i < section.GetOutline().GetJointCount(); ++i) corners += section.GetOutline().GetJoint(i)->IsJointFlagOn() ? 0 : 1;
    EXPECT_EQ(corners, 1) << "one point repaired, once";
}

// ---- the failures of the covers ----

// A reversed ring turns clockwise round its covers' normals: both covers fail with the same
// failure, which is kept once, marked as a cover's.
struct StoredFailureCase {
    const char* name;
    // The failure the section holds before the mesh; null for none.
    ExceptMeshing* (*before)();
    bool keepsTheFirst;
};

void PrintTo(const StoredFailureCase& c, std::ostream* os) { *os << c.name; }

ExceptMeshing* NoFailure() { return nullptr; }
ExceptMeshing* TheCoversFailure()
{
    auto* same = new ExceptMeshing("Invalid cross loop", "CCellFree", "UpdateMetricAttrib()", ExceptMeshing::meshingInvalidCrossLoop);
    same->m_cover = 1;
    return same;
}
ExceptMeshing* AnotherFailure()
{
    return new ExceptMeshing("Element narrower than the mesh step", "C3DSection", "Mesh()");
}

class SweptCoverFailureTest : public SweptTest, public ::testing::WithParamInterface<StoredFailureCase> {};

TEST_P(SweptCoverFailureTest, KeepsOneFailureForBothCovers)
{
    C3DSection section;
    ASSERT_TRUE(section.BuildDefault());
    ASSERT_TRUE(section.Update(true));
    ASSERT_EQ(section.GetFaces().GetAxiEdit()->UpdateStrip(TRUE), C3DSection::kRefused);
    ExceptMeshing* before = GetParam().before();
    if (before != nullptr) section.SetError(before);

    section.BuildMesh();
    EXPECT_FALSE(section.IsCoverWanted(0));
    EXPECT_FALSE(section.IsCoverWanted(1));
    const auto* stored = dynamic_cast<const ExceptMeshing*>(section.GetError());
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetMessage(), "Invalid cross loop");
    EXPECT_EQ(stored->GetMeshingCode(), ExceptMeshing::meshingInvalidCrossLoop);
    EXPECT_EQ(stored->m_cover, 1);
    if (before != nullptr) {
        EXPECT_EQ(stored == before, GetParam().keepsTheFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, SweptCoverFailureTest,
                         ::testing::Values(StoredFailureCase{"None", &NoFailure, false},
                                           StoredFailureCase{"TheSame", &TheCoversFailure, true},
                                           StoredFailureCase{"Another", &AnotherFailure, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- status messages ----

// A kind derived from the swept section whose cover check can be made to fail as a geometric
// failure would.
class CoverCheckFailing : public C3DSection {
public:
    bool CanCoverEdge(int edge) override
    {
        if (failing) throw CGeometryException("Cover check failed", "CoverCheckFailing", "CanCoverEdge");
        return C3DSection::CanCoverEdge(edge);
    }

    bool failing = false;
};

struct StatusCase {
    const char* name;
    // Runs the operation on a meshed default section; false when its answer is a refusal.
    bool (*operation)(CoverCheckFailing&);
    UINT status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

bool SplitAtTheFirstKnot(CoverCheckFailing& s)
{
    C3DSection* tail = nullptr;
    const HRESULT hr = s.SplitAt(0.0, &tail);
    delete tail;
    return hr == S_OK;
}

// Bent tighter than its chord allows, the first arc has no valid patch: the change is taken back.
bool UpdateSurfaceOverAnOverbentArc(CoverCheckFailing& s)
{
    EXPECT_EQ(s.GetOutline().GetSegment(0)->SetParam(0, 0.5), S_OK);
    return s.UpdateSurface();
}

// The failure is not a meshing failure: it is shown and dropped, not stored.
bool MeshCoverEdgeWhoseCoverCheckFails(CoverCheckFailing& s)
{
    s.failing = true;
    s.SetModified(true);
    s.MeshCoverEdge(2);
    s.failing = false;
    EXPECT_EQ(s.GetError(), nullptr);
    return false;
}

class SweptStatusTest : public SweptTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SweptStatusTest, AFailureShowsItsMessageAndChangesNothing)
{
    CoverCheckFailing section;
    ASSERT_TRUE(section.BuildDefault());
    ASSERT_TRUE(section.Update(true));
    section.BuildMesh();
    const std::vector<Triangle> mesh = WholeMesh(section);
    double curvature = 0.0;
    ASSERT_EQ(section.GetOutline().GetSegment(0)->GetParam(0, &curvature), S_OK);
    const StatusRecorder status;

    EXPECT_FALSE(GetParam().operation(section));
    EXPECT_EQ(StatusRecorder::Shown(), std::vector<UINT>{GetParam().status});
    double after = 0.0;
    EXPECT_EQ(section.GetOutline().GetSegment(0)->GetParam(0, &after), S_OK);
    EXPECT_EQ(after, curvature);
    EXPECT_EQ(section.GetAxialBase().GetKnotCount(), 2);
    EXPECT_TRUE(WholeMesh(section) == mesh);
}

INSTANTIATE_TEST_SUITE_P(Messages, SweptStatusTest,
                         ::testing::Values(StatusCase{"MeshCoverEdgeFailing", &MeshCoverEdgeWhoseCoverCheckFails,
                                                      C3DSection::kStatusMeshingFailed},
                                           StatusCase{"SplitAtAnEndKnot", &SplitAtTheFirstKnot, C3DSection::kStatusSplitRefused},
                                           StatusCase{"UpdateSurfaceOfAnInvalidPatch", &UpdateSurfaceOverAnOverbentArc,
                                                      C3DSection::kStatusInvalidOutline}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- updating after an edit ----

// The mesh follows a joint that moved, and the move is taken as the outline's new state.
TEST_F(SweptTest, UpdateSurfaceRemeshesAMovedJointAndAcceptsTheMove)
{
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, 4, SectionKindSettings::straight, 10.0, 2, 8));
    section.BuildMesh();
    CPrPoint* joint = section.GetOutline().GetJoint(0);
    ASSERT_TRUE(joint->SetCoordinates(12.0, 0.0));
    const StatusRecorder status;

    ASSERT_TRUE(section.UpdateSurface());
    EXPECT_TRUE(StatusRecorder::Shown().empty());
    EXPECT_FALSE(section.IsModified());
    double farthest = 0.0;
    for (const Triangle& t : WholeMesh(section)) {
        for (const Point3& p : t) farthest = std::max(farthest, std::hypot(p[0], p[1]));
    }
    EXPECT_NEAR(farthest, 12.0, 1e-9);
    EXPECT_EQ(section_mesh_check::FirstSectionFault(section), "");
    EXPECT_TRUE(section.IsClosedSolid());
    // Accepted: there is nothing left to take back.
    joint->RevertChanges(true);
    C2DPoint p;
    joint->GetCrossection(0.0, p, false);
    EXPECT_NEAR(p.x, 12.0, 1e-12);
}

// ---- boundary loops ----

struct BoundaryLoopCase {
    const char* name;
    int removed;  // arcs taken out of the default ring
    int loops;
    // Cells on each loop, the first loop first.
    std::vector<int> cells;
};

void PrintTo(const BoundaryLoopCase& c, std::ostream* os) { *os << c.name; }

class SweptLoopTest : public SweptTest, public ::testing::WithParamInterface<BoundaryLoopCase> {};

// Every loop is closed and lies where its cells' sides lie: a closed ring's loops on its two end
// knots, an open chain's one loop round its whole boundary.
TEST_P(SweptLoopTest, BuildEdgesCollectsTheBoundaryIntoClosedLoops)
{
    const BoundaryLoopCase& c = GetParam();
    C3DSection section;
    ASSERT_TRUE(BuildRing(section, 3, SectionKindSettings::arc, 10.0, 3, 6));
    for (int i = 0; i < c.removed; ++i) ASSERT_EQ(section.GetFaces().GetStripEdit()->RemoveElement(0), S_OK);
    ASSERT_TRUE(section.Update(true));
    section.BuildMesh();

    section.BuildEdges();
    ASSERT_EQ(section.GetEdges().GetCount(), c.loops);
    for (int e = 0; e < c.loops; ++e) {
        CEdge* loop = section.GetEdges().GetAt(e);
        EXPECT_EQ(loop->GetCellCount(), c.cells[static_cast<size_t>(e)]) << "loop " << e;
        EXPECT_TRUE(loop->IsBuilt()) << "loop " << e;
        EXPECT_EQ(loop->IsBackward(), e == 1) << "loop " << e;
        EXPECT_TRUE(loop->IsClosed()) << "loop " << e;
        loop->BuildVertices(false);
        const CObList& vertices = loop->GetVertices();
        ASSERT_FALSE(vertices.IsEmpty());
        for (POSITION pos = vertices.GetHeadPosition(); pos != nullptr;) {
            const auto* v = static_cast<const CVertex*>(vertices.GetNext(pos));
            if (c.loops == 2) {
                EXPECT_NEAR(v->GetZ(), e == 0 ? 0.0 : kLength, 1e-9) << "loop " << e;
            } else {
                // Round the open chain: its ends, or its first and last joints' lines.
                const bool atAnEnd = std::fabs(v->GetZ()) < 1e-9 || std::fabs(v->GetZ() - kLength) < 1e-9;
                const bool onAnEndJoint = std::fabs(std::hypot(v->GetX(), v->GetY()) - 10.0) < 1e-9;
                EXPECT_TRUE(atAnEnd || onAnEndJoint) << v->GetX() << ' ' << v->GetY() << ' ' << v->GetZ();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, SweptLoopTest,
                         ::testing::Values(BoundaryLoopCase{"ClosedRing", 0, 2, {3, 3}},
                                           // Two arcs: both first sides, the last column's two
                                           // cells, both last sides, the first column's two.
                                           BoundaryLoopCase{"OpenChain", 1, 1, {8}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coarse section's end laid on a fine section's end: each of its end cells is linked to the
// fine loop, both loops count as registered, and the coarse end is meshed again, still closed.
TEST_F(SweptTest, CollectEdgeCellsLaysOneEndOnAnotherLoopAndRemeshesIt)
{
    C3DSection fine;
    ASSERT_TRUE(BuildRing(fine, 3, SectionKindSettings::arc, 10.0, 2, 12));
    fine.BuildMesh();
    fine.BuildEdges();
    C3DSection coarse;
    ASSERT_TRUE(BuildRing(coarse, 3, SectionKindSettings::arc, 10.0, 2, 4));
    coarse.BuildMesh();
    coarse.BuildEdges();
    CEdge* fineEnd = fine.GetEdges().GetAt(0);
    CEdge* coarseEnd = coarse.GetEdges().GetAt(0);
    fineEnd->BuildVertices(false);
    coarseEnd->BuildVertices(false);
    ASSERT_GT(fineEnd->GetVertices().GetCount(), coarseEnd->GetVertices().GetCount());

    // Only the two end loops can be laid on another.
    coarse.CollectEdgeCells(fineEnd, 2);
    coarse.CollectEdgeCells(nullptr, 0);
    EXPECT_FALSE(coarseEnd->IsRegistered());

    coarse.CollectEdgeCells(fineEnd, 0);
    EXPECT_TRUE(coarseEnd->IsRegistered());
    EXPECT_TRUE(fineEnd->IsRegistered());
    for (int i = 0; i < coarseEnd->GetCellCount(); ++i) EXPECT_EQ(coarseEnd->GetCell(i)->GetLink(), fineEnd) << "cell " << i;
    // The laid sides took the fine loop's points; the end meshed again joins them up.
    EXPECT_GT(coarse.GetCoverCell(0)->GetPlanarSection().GetTriangles().GetCount(), 0);
    EXPECT_EQ(section_mesh_check::FirstSectionFault(coarse), "");
    EXPECT_TRUE(coarse.IsClosedSolid());
}

}  // namespace
