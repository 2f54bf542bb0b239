// Boundary loops: the polyline a loop derives from a chain of cell sides of a meshed sheet, the
// walk along it, the laying of another loop's side onto it, and the loop's own bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CBundleMorphism.h"
#include "CCellEdge.h"
#include "CEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "CellSheet.h"
#include "EdgeCell.h"
#include "EdgeLoopPos.h"
#include "LineSegment.h"
#include "MeshConstants.h"
#include "SMat.h"
#include "SectionTestSupport.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// Positions closer than this are one point.
constexpr double kSamePoint = 1e-9;
// The sheet: three columns between x = 0, 1, 2, 3 in the plane y = 0, two knot intervals from
// z = 0 to z = 4.
constexpr double kSheetWidth = 3.0;
constexpr double kSheetLength = 4.0;
constexpr double kSheetStep = 0.4;

void BuildSheet(CellSheet& sheet)
{
    // Each of the three knots gets its own row of four joints, so three knots bound two rows and
    // four joints bound three columns. The cell count that the rim tests expect, 3 along each end
    // and 2 along each flank, follows from this.
    sheet.Build({0.0, 2.0, kSheetLength}, std::vector<std::vector<Joint>>(3, {{0, 0}, {1, 0}, {2, 0}, {kSheetWidth, 0}}),
                {0.0, 0.0, 0.0});
    // The step of 0.4 is shorter than the cell sides, which are 1 and 2 long, so meshing puts
    // inner vertices on them. ForwardPolylineRunsRoundTheRimOnce needs those vertices to be there.
    sheet.Mesh(kSheetStep);
}

// The whole rim of the sheet, as a swept section collects the single loop of an open outline:
// the start cross-section, the last column upwards, the end cross-section backwards and the
// first column downwards.
void CollectRim(CellSheet& sheet, CEdge& edge)
{
    // The last two loops count down so that each side begins where the one before it ended. With 3
    // columns and 2 rows the chain has 3 + 2 + 3 + 2 = 10 sides and returns to the corner it left.
    const int n = sheet.Columns();
    const int rows = sheet.Rows();
    for (int j = 0; j < n; ++j) edge.AddCell(sheet.Cell(j, 0).GetSide(0));
    for (int i = 0; i < rows; ++i) edge.AddCell(sheet.Cell(n - 1, i).GetSide(1));
    for (int j = n - 1; j >= 0; --j) edge.AddCell(sheet.Cell(j, rows - 1).GetSide(2));
    for (int i = rows - 1; i >= 0; --i) edge.AddCell(sheet.Cell(0, i).GetSide(3));
}

// Distance along the rim from the corner (0, 0, 0), in the order the rim is collected; -1 off
// the rim.
double RimParameter(const SMat& p)
{
    // The branches below are half open, so each corner belongs to just one of them. The corner (3,
    // 0, 0) fails the first test and gives 3 + 0 = 3 in the second, (3, 0, 4) gives 7 in the
    // third, and (0, 0, 4) gives 6 + 4 + 0 = 10 in the fourth. The corner (0, 0, 0) is therefore 0
    // and not 14.
    if (std::fabs(p(2)) > kSamePoint) return -1.0;
    const double x = p(1);
    const double z = p(3);
    if (std::fabs(z) < kSamePoint && x > -kSamePoint && x < kSheetWidth - kSamePoint) return x;
    if (std::fabs(x - kSheetWidth) < kSamePoint && z > -kSamePoint && z < kSheetLength - kSamePoint) return kSheetWidth + z;
    if (std::fabs(z - kSheetLength) < kSamePoint && x > kSamePoint && x < kSheetWidth + kSamePoint) return kSheetWidth + kSheetLength + (kSheetWidth - x);
    if (std::fabs(x) < kSamePoint && z > kSamePoint && z < kSheetLength + kSamePoint) return 2 * kSheetWidth + kSheetLength + (kSheetLength - z);
    return -1.0;
}

// Copies the positions out of the list, so a result stays usable for comparison after the loop has
// rebuilt its vertices. The list keeps its vertices.
std::vector<SMat> Points(const CObList& vertices)
{
    std::vector<SMat> out;
    for (POSITION pos = vertices.GetHeadPosition(); pos != nullptr;) {
        SMat p;
        static_cast<const CVertex*>(vertices.GetNext(pos))->GetPosition(p);
        out.push_back(p);
    }
    return out;
}

// Positions each side of the rim gives: its start and inner vertices, and the very last end.
int RimVertexCount(const CEdge& edge)
{
    int n = 1;
    // A side's end is the next side's start, so it is not counted here; only the closing end of
    // the whole chain needs the 1 that n starts from.
    for (int i = 0; i < edge.GetCellCount(); ++i) n += edge.GetCell(i)->GetSide()->GetEdge()->GetInnerCount() + 1;
    return n;
}

void ExpectPoint(const SMat& p, double x, double y, double z)
{
    EXPECT_NEAR(p(1), x, kSamePoint);
    EXPECT_NEAR(p(2), y, kSamePoint);
    EXPECT_NEAR(p(3), z, kSamePoint);
}

class CEdgeSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        BuildSheet(sheet);
        CollectRim(sheet, rim);
    }

    // The rim refers to sides that belong to the sheet's cells. Members are destroyed in reverse
    // order, so declaring the sheet first lets the rim go while those sides still exist.
    CellSheet sheet;
    CEdge rim;
};

}  // namespace

TEST_F(CEdgeSheetTest, RimIsClosedThroughItsSharedCorner)
{
    EXPECT_EQ(rim.GetCellCount(), 2 * (3 + 2));
    EXPECT_TRUE(rim.IsClosed());
    EXPECT_EQ(rim.GetFirstCellEdge(), sheet.Cell(0, 0).GetSideEdge(0));
    // AddCell was given existing sides here and not bare cell edges, and that is the case in which
    // it marks the cell.
    for (int i = 0; i < rim.GetCellCount(); ++i) EXPECT_TRUE(rim.GetCell(i)->GetFlag()) << i;
}

TEST_F(CEdgeSheetTest, ForwardPolylineRunsRoundTheRimOnce)
{
    rim.BuildVertices(false);
    const std::vector<SMat> points = Points(rim.GetVertices());
    ASSERT_EQ(static_cast<int>(points.size()), RimVertexCount(rim));
    // Ten sides without inner vertices would give 10 starts and one closing end, which is 11
    // points, so anything above that proves inner vertices were taken over.
    EXPECT_GT(points.size(), static_cast<size_t>(rim.GetCellCount() + 1)) << "the sides have inner vertices";
    ExpectPoint(points.front(), 0, 0, 0);
    ExpectPoint(points.back(), 0, 0, 0);
    double previous = -1.0;
    // The last point is left out because it lies on the first corner again: RimParameter gives 0
    // there, which would break the strictly rising order.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        SCOPED_TRACE(k);
        const double t = RimParameter(points[k]);
        ASSERT_GE(t, 0.0) << "on the rim";
        EXPECT_GT(t, previous) << "in order round it";
        previous = t;
        // Together with the rising order this bounds every gap, so a vertex dropped from the
        // middle of a side shows up as a step that is too long.
        EXPECT_LE(points[k].Distance(points[k + 1]), dMeshSpacingRatio * kSheetStep + kSamePoint);
    }
    // Every corner of the sheet is a vertex of the polyline.
    for (double corner : {0.0, kSheetWidth, kSheetWidth + kSheetLength, 2 * kSheetWidth + kSheetLength}) {
        // The corners lie at distances 0, 3, 7 and 10 round the rim. A point off the rim gives -1
        // and so cannot match any of them.
        bool found = false;
        for (const SMat& p : points) found = found || std::fabs(RimParameter(p) - corner) < kSamePoint;
        EXPECT_TRUE(found) << corner;
    }
}

TEST_F(CEdgeSheetTest, BackwardPolylineIsTheForwardOneReversed)
{
    rim.BuildVertices(false);
    const std::vector<SMat> forward = Points(rim.GetVertices());
    rim.SetMode(true);
    // The vertices built into this list belong to the test, which deletes them at the end. They
    // are built through the overload that takes a list, so the forward run can be compared with
    // them.
    CObList backward;
    rim.BuildVertices(backward, true);
    const std::vector<SMat> points = Points(backward);
    ASSERT_EQ(points.size(), forward.size());
    // Point k of the backward run must match point size - 1 - k of the forward one, so the first
    // is held against the last.
    for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(points[k].Distance(forward[forward.size() - 1 - k]), kSamePoint) << k;
    while (!backward.IsEmpty()) delete static_cast<CVertex*>(backward.RemoveHead());
}

TEST_F(CEdgeSheetTest, PolylineIsPlacedByTheEdgeFrameAndReplacesTheOldOne)
{
    // Built before the frame is changed, so these are the unplaced positions from which the
    // expected ones are computed.
    rim.BuildVertices(false);
    const std::vector<SMat> local = Points(rim.GetVertices());
    // A quarter turn about z and a shift: local (x, y, z) lands at (10 - y, 20 + x, 30 + z).
    rim.GetFrame().SetOrigin(10, 20, 30);
    // Only the first two axes are set; the third keeps pointing along z. For example, the corner
    // (3, 0, 0) lands at (10 - 0, 20 + 3, 30 + 0) = (10, 23, 30).
    rim.GetFrame().axes[0].Set(0, 1, 0);
    rim.GetFrame().axes[1].Set(-1, 0, 0);
    rim.BuildVertices(false);
    const std::vector<SMat> placed = Points(rim.GetVertices());
    // Had the second build appended to the first polyline instead of replacing it, the count would
    // have doubled.
    ASSERT_EQ(placed.size(), local.size());
    for (size_t k = 0; k < placed.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectPoint(placed[k], 10 - local[k](2), 20 + local[k](1), 30 + local[k](3));
    }
}

namespace {

// Shifts every point by (1, 2, 3).
class ShiftMorphism : public CBundleMorphism {
public:
    void TransformPoint(MorphPoint& p) override
    {
        // The point is changed in place. The three shifts differ, so a mix-up of coordinates would
        // show in the comparison.
        p.x += 1;
        p.y += 2;
        p.z += 3;
    }
};

}  // namespace

TEST_F(CEdgeSheetTest, PolylineFollowsTheCurrentMorphism)
{
    rim.BuildVertices(false);
    const std::vector<SMat> plain = Points(rim.GetVertices());
    ShiftMorphism shift;
    {
        ModelContextScope scope;
        g_modelContext.morphism = &shift;
        // The morphism acts while the vertices are built. Points reads the stored positions after
        // this block and still expects them shifted.
        rim.BuildVertices(false);
    }
    const std::vector<SMat> morphed = Points(rim.GetVertices());
    ASSERT_EQ(morphed.size(), plain.size());
    for (size_t k = 0; k < morphed.size(); ++k) ExpectPoint(morphed[k], plain[k](1) + 1, plain[k](2) + 2, plain[k](3) + 3);
}

// ---- walking ----

TEST_F(CEdgeSheetTest, WalkOnAClosedLoopWrapsRound)
{
    rim.BuildVertices(false);
    const std::vector<SMat> points = Points(rim.GetVertices());
    // The closing vertex of the polyline repeats the first one, so a closed loop has one position
    // fewer than it has points.
    const int positions = static_cast<int>(points.size()) - 1;
    EdgeLoopPos pos(rim);
    // This copy stays at the first position while pos moves on, and serves as the origin for
    // counting the steps.
    const EdgeLoopPos start(pos);
    for (int k = 0; k < positions; ++k) {
        SCOPED_TRACE(k);
        SMat p;
        ASSERT_TRUE(pos.IsValid());
        EXPECT_EQ(start.Count(pos, true), k);
        // With true as its first argument GetPoint gives the current point and then moves forward,
        // which is why the loop has no call to Next.
        ASSERT_TRUE(pos.GetPoint(true, p));
        EXPECT_LT(p.Distance(points[static_cast<size_t>(k)]), kSamePoint);
    }
    EXPECT_TRUE(pos == start) << "round once and back at the start";
    // A step back from the start wraps to the last distinct position. That is points[size - 2],
    // since points[size - 1] is the start once more.
    EXPECT_TRUE(pos.Prev());
    SMat last;
    ASSERT_TRUE(pos.GetPoint(last));
    EXPECT_LT(last.Distance(points[points.size() - 2]), kSamePoint);
}

TEST_F(CEdgeSheetTest, WalkStopsAtItsEndPosition)
{
    EdgeLoopPos end(rim);
    // The end is placed three steps in, so the bounded walk holds positions 0, 1 and 2. Its third
    // Next would land on the end itself, so it fails and makes the position invalid.
    for (int k = 0; k < 3; ++k) end.Next();
    EdgeLoopPos pos(rim, end);
    EXPECT_TRUE(pos.Next());
    EXPECT_TRUE(pos.Next());
    EXPECT_FALSE(pos.Next());
    EXPECT_FALSE(pos.IsValid());
    EXPECT_FALSE(pos.Next()) << "an invalid position stays invalid";
}

// ---- a loop of hand-made cell edges ----

namespace {

// A cell edge between two points with inner vertices at the given x values, all on the x axis.
CCellEdge* AxisEdge(double from, double to, const std::vector<double>& inner)
{
    // The new edge comes with one reference, which passes to the caller; AxisLoop gives it up
    // after adding the edge to its loop.
    auto* edge = new CCellEdge(static_cast<int>(inner.size()), CCellEdge::makeAndOwnBoth);
    edge->GetStart()->SetPosition(from, 0, 0);
    edge->GetEnd()->SetPosition(to, 0, 0);
    // Inner vertices are numbered from 1, so value i of the list goes to index i + 1.
    for (size_t i = 0; i < inner.size(); ++i) edge->GetVertex(static_cast<int>(i) + 1)->SetPosition(inner[i], 0, 0);
    return edge;
}

// The open polyline 0, 0.5, 1, 2, 3 along x, in two cells: [0, 0.5, 1] and [1, 2, 3]. The end
// of the first cell edge is the start of the second.
class AxisLoop {
public:
    AxisLoop()
    {
        CCellEdge* a = AxisEdge(0, 1, {0.5});
        CCellEdge* b = AxisEdge(1, 3, {2});
        // Ownership of the ends is switched off before the start is replaced, because the first
        // cell edge owns the vertex that is about to be shared and both would otherwise delete it.
        // The switch covers both ends, so the old start is deleted by hand here and the end is
        // kept in m_ownEnd for the destructor.
        b->SetOwnsEnds(false);
        delete b->GetStart();
        b->SetStart(a->GetEnd());
        m_ownEnd = b->GetEnd();
        edge.AddCell(a);
        edge.AddCell(b);
        // AddCell took a reference of its own for each cell edge, so after these releases the loop
        // alone keeps the two edges alive.
        a->Release();
        b->Release();
    }
    ~AxisLoop()
    {
        // The cells go first because the second cell edge still points to m_ownEnd until it is
        // gone.
        edge.RemoveAll();
        delete m_ownEnd;
    }
    AxisLoop(const AxisLoop&) = delete;
    AxisLoop& operator=(const AxisLoop&) = delete;

    CEdge edge;

private:
    CVertex* m_ownEnd;
};

// A cover-cell side from `first` to `last` with no inner vertex.
EdgeCell* CoverSide(const SMat& first, const SMat& last)
{
    auto* edge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    edge->GetStart()->SetPosition(first);
    edge->GetEnd()->SetPosition(last);
    // The cell holds its own reference to the edge, so after the release below the edge lives
    // exactly as long as the cell, which the caller must delete.
    auto* cell = new EdgeCell(edge);
    edge->Release();
    return cell;
}

}  // namespace

TEST(EdgeLoopPosTest, OpenLoopEndsAtItsLastVertex)
{
    AxisLoop loop;
    EXPECT_FALSE(loop.edge.IsClosed());
    const double xs[] = {0, 0.5, 1, 2, 3};
    EdgeLoopPos pos(loop.edge);
    for (double x : xs) {
        SCOPED_TRACE(x);
        SMat p;
        // Reading the last vertex still succeeds; it is the move after it that leaves the open
        // loop and makes pos invalid.
        ASSERT_TRUE(pos.GetPoint(true, p));
        ExpectPoint(p, x, 0, 0);
    }
    EXPECT_FALSE(pos.IsValid());
    EdgeLoopPos first(loop.edge);
    EXPECT_FALSE(first.Prev()) << "no wrap on an open loop";
    EdgeLoopPos last(loop.edge);
    // Four steps from x = 0 pass 0.5, 1 and 2 and stop at 3, which is vertex 2 of the second cell,
    // hence ordinal 1 and index 2. The vertex at x = 1, shared by both cells, counts as one
    // position.
    for (int k = 0; k < 4; ++k) last.Next();
    EXPECT_EQ(last.GetOrdinal(), 1);
    EXPECT_EQ(last.GetIndex(), 2);
    EdgeLoopPos start(loop.edge);
    EXPECT_EQ(start.Count(last, true), 4);
    EXPECT_EQ(last.Count(start, false), 4);
    EXPECT_EQ(last.Count(start, true), -1) << "an open loop does not lead back";
    LineSegment segment;
    ASSERT_TRUE(start.GetSegment(true, segment));
    EXPECT_NEAR(segment.length, 0.5, kSamePoint);
    // No segment starts at the last vertex of an open loop, so asking for the one ahead fails.
    EXPECT_FALSE(last.GetSegment(true, segment));
}

struct AttachCase {
    const char* what;
    double firstX, firstY;
    double lastX, lastY;
    bool attached;
    std::vector<double> inner;  // the side's inner vertices, from its first point on
    // The cell and vertex at which the polyline segment holding the side's last point begins. A
    // last point at 0.25 gives 0, 0, one on the vertex 0.5 gives 0, 1, and one at 1.25 gives 1, 0.
    // Both are read only when the side is attached.
    int cellOrdinal;
    int vertexIndex;
};

class AttachSideTest : public testing::TestWithParam<AttachCase> {
protected:
    section_test::PublishedValuesScope published;
};

TEST_P(AttachSideTest, LaysTheSideOnThePolyline)
{
    const AttachCase& c = GetParam();
    // The cases are laid out round this tolerance: an offset of 0.005 from the polyline is
    // accepted, one of 0.5 is not.
    g_attachTolerance = 0.01;
    AxisLoop loop;
    EdgeCell* cover = CoverSide(SMat(c.firstX, c.firstY, 0), SMat(c.lastX, c.lastY, 0));
    // The cover starts with a link and indices of 7, so a refused attachment is seen to clear them
    // rather than just leave them unset.
    cover->Link(&loop.edge, 7, 7);
    const bool attached = loop.edge.AttachSide(cover, EdgeLoopPos(loop.edge));
    EXPECT_EQ(attached, c.attached);
    EXPECT_EQ(loop.edge.IsRegistered(), c.attached);
    if (!c.attached) {
        EXPECT_EQ(cover->GetLink(), nullptr);
        EXPECT_EQ(cover->GetFirstIndex(), -1);
        EXPECT_EQ(cover->GetSecondIndex(), -1);
        // The cover stays the test's to delete whether or not it was attached.
        delete cover;
        return;
    }
    EXPECT_EQ(cover->GetLink(), &loop.edge);
    EXPECT_EQ(cover->GetFirstIndex(), c.cellOrdinal);
    EXPECT_EQ(cover->GetSecondIndex(), c.vertexIndex);
    EXPECT_TRUE(cover->GetFlag());
    EXPECT_EQ(cover->GetSide()->GetFlag(), 1);
    // The side was made without inner vertices, so all those counted here were put in by the
    // attachment. The check must stop the test on failure, since the indices below depend on it.
    ASSERT_EQ(cover->GetCellEdge()->GetInnerCount(), static_cast<int>(c.inner.size()));
    SMat p;
    ASSERT_TRUE(cover->GetVertex(0, p));
    ExpectPoint(p, c.firstX, 0, 0);
    for (size_t i = 0; i < c.inner.size(); ++i) {
        ASSERT_TRUE(cover->GetVertex(static_cast<int>(i) + 1, p));
        ExpectPoint(p, c.inner[i], 0, 0);
    }
    ASSERT_TRUE(cover->GetVertex(static_cast<int>(c.inner.size()) + 1, p));
    // The expected y is 0 even for the case whose last point was given at y = 0.005: attaching
    // moves the end onto the polyline.
    ExpectPoint(p, c.lastX, 0, 0);
    delete cover;
}

// Every side runs against the direction of the polyline. From 2.5 to 0.25 it passes 2, 1 and 0.5,
// while from 2 to 0.5 it gains only 1, because its own ends are not repeated as inner vertices. A
// last point at 2.995 is refused as it lies within 0.01 of the loop's end at 3, and a side from
// 1.004 to 1 is shorter than the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttachSideTest,
    testing::Values(
        AttachCase{"inside segments", 2.5, 0.0, 0.25, 0.005, true, {2, 1, 0.5}, 0, 0},
        AttachCase{"ends on vertices", 2.0, 0.0, 0.5, 0.0, true, {1}, 0, 1},
        AttachCase{"both in one segment", 1.75, 0.0, 1.25, 0.0, true, {}, 1, 0},
        AttachCase{"last point near the loop's end", 0.25, 0.0, 2.995, 0.0, false, {}, 0, 0},
        AttachCase{"shorter than the tolerance", 1.004, 0.0, 1.0, 0.0, false, {}, 0, 0},
        AttachCase{"last point off the loop", 2.0, 0.0, 0.5, 0.5, false, {}, 0, 0},
        AttachCase{"first point off the loop", 2.0, 0.5, 0.5, 0.0, false, {}, 0, 0}),
    [](const testing::TestParamInfo<AttachCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // blanks and the apostrophe in the case texts are replaced.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ' || ch == '\'') ch = '_';
        }
        return name;
    });

// ---- bookkeeping ----

TEST(CEdgeTest, CellsTakeTheEdgeFrameAndOnlyAGivenSideIsMarked)
{
    CEdge edge;
    auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    CSide side;
    // The mark is cleared first, so the value of 1 found later must come from AddCell.
    side.SetFlag(false);
    side.SetEdge(cellEdge);
    edge.AddCell(cellEdge);
    edge.AddCell(&side);
    // The references up to here are one from new, one from SetEdge and one for the side that
    // AddCell makes round the bare cell edge. Adding the given side takes none, so this release
    // leaves two.
    cellEdge->Release();
    EXPECT_EQ(edge.GetCell(0)->GetFrame(), &edge.GetFrame());
    EXPECT_EQ(edge.GetCell(1)->GetFrame(), &edge.GetFrame());
    EXPECT_FALSE(edge.GetCell(0)->GetFlag());
    EXPECT_TRUE(edge.GetCell(1)->GetFlag());
    EXPECT_EQ(side.GetFlag(), 1);
    EXPECT_EQ(edge.GetCell(1)->GetSide(), &side);
    EXPECT_EQ(cellEdge->GetRefCount(), 2) << "one for the made side, one for the given one";
    edge.RemoveAll();
    EXPECT_EQ(cellEdge->GetRefCount(), 1) << "a given side stays its cell's";
    EXPECT_EQ(side.GetEdge(), cellEdge);
}

TEST(CEdgeTest, HoldCellEdgesKeepsEveryCellEdgeUntilTheCellsGo)
{
    CEdge edge;
    auto* a = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    auto* b = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    edge.AddCell(a);
    edge.AddCell(b);
    EXPECT_EQ(a->GetRefCount(), 2);
    // The count goes from 2, the test's and the made side's, to 3 with the hold. RemoveAll gives
    // back the side's and the held one together, which leaves the test's own reference for the
    // releases at the end.
    edge.HoldCellEdges();
    EXPECT_TRUE(edge.IsRegistered());
    EXPECT_EQ(a->GetRefCount(), 3);
    EXPECT_EQ(b->GetRefCount(), 3);
    edge.HoldCellEdges();
    EXPECT_EQ(a->GetRefCount(), 3) << "held once";
    edge.SetCrease(true);
    EXPECT_TRUE(a->IsCrease());
    EXPECT_TRUE(b->IsCrease());
    edge.RemoveAll();
    EXPECT_FALSE(edge.IsRegistered());
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
}

TEST(CEdgeTest, ClearCellLinksForgetsOnlyTheEdgeNamed)
{
    CEdge edge, left, right;
    for (int i = 0; i < 3; ++i) {
        auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
        edge.AddCell(cellEdge);
        cellEdge->Release();
    }
    // Two cells name the left loop and one names the right, so clearing must go by the loop's
    // address and pass over the cell in the middle with its indices untouched.
    edge.GetCell(0)->Link(&left, 1, 2);
    edge.GetCell(1)->Link(&right, 3, 4);
    edge.GetCell(2)->Link(&left, 5, 6);
    edge.ClearCellLinks(&left);
    EXPECT_EQ(edge.GetCell(0)->GetLink(), nullptr);
    EXPECT_EQ(edge.GetCell(1)->GetLink(), &right);
    EXPECT_EQ(edge.GetCell(2)->GetLink(), nullptr);
    EXPECT_EQ(edge.GetCell(1)->GetFirstIndex(), 3);
}

TEST(CEdgeTest, RemoveAllResetsTheLoop)
{
    CEdge edge;
    auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    cellEdge->GetStart()->SetPosition(0, 0, 0);
    cellEdge->GetEnd()->SetPosition(1, 0, 0);
    edge.AddCell(cellEdge);
    cellEdge->Release();
    edge.BuildVertices(false);
    EXPECT_EQ(edge.GetVertices().GetCount(), 2);
    // The marks and the frame are moved away from their initial values, so that a reset can be
    // told from a value never changed.
    edge.SetRegistered(true);
    edge.SetBuilt(true);
    edge.SetMode(true);
    edge.GetFrame().SetOrigin(4, 5, 6);
    edge.RemoveAll();
    EXPECT_EQ(edge.GetCellCount(), 0);
    EXPECT_EQ(edge.GetVertices().GetCount(), 0);
    EXPECT_FALSE(edge.IsRegistered());
    EXPECT_EQ(edge.GetFrame().origin(1), 0.0);
    EXPECT_EQ(edge.GetFirstCellEdge(), nullptr);
    EXPECT_FALSE(edge.IsClosed());
}

TEST(EdgeCellTest, InitForgetsEverything)
{
    auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    EdgeCell cell(cellEdge);
    cellEdge->Release();
    CEdge other;
    Frame frame;
    cell.SetFrame(&frame);
    cell.Link(&other, 2, 3);
    cell.SetFlag(true);
    cell.Init();
    EXPECT_EQ(cell.GetSide(), nullptr);
    EXPECT_EQ(cell.GetLink(), nullptr);
    EXPECT_EQ(cell.GetFirstIndex(), -1);
    EXPECT_EQ(cell.GetSecondIndex(), -1);
    EXPECT_EQ(cell.GetFrame(), nullptr);
    EXPECT_FALSE(cell.GetFlag());
    SMat p;
    // Without a side there is no vertex to read, so the call reports failure.
    EXPECT_FALSE(cell.GetVertex(0, p));
}

TEST(EdgeCellTest, VerticesGoThroughTheFrameBothWays)
{
    auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
    cellEdge->GetStart()->SetPosition(1, 2, 3);
    cellEdge->GetEnd()->SetPosition(0, 0, 0);
    EdgeCell cell(cellEdge);
    cellEdge->Release();
    Frame frame;
    frame.SetOrigin(10, 0, 0);
    cell.SetFrame(&frame);
    SMat p;
    ASSERT_TRUE(cell.GetVertex(0, p));
    ExpectPoint(p, 11, 2, 3);
    // Reading adds the frame's origin, 1 + 10 = 11, and writing takes it off again, 15 - 10 = 5.
    // Index 1 is the end here because the edge has no inner vertex.
    ASSERT_TRUE(cell.SetVertex(1, SMat(15, 1, 1)));
    SMat local;
    cellEdge->GetEnd()->GetPosition(local);
    ExpectPoint(local, 5, 1, 1);
}
