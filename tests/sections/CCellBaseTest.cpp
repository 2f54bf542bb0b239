/*
 * Builds small polygon cells from corner points and checks how a cell's corners, its sides and the
 * edges under those sides stay in step. Side i runs from corner i to the next corner, so replacing
 * a corner vertex, attaching a neighbour's edge or resetting a side must show up in each of them.
 * Other tests cover corner normals, the loop sense seen against a given normal, and zero-length
 * sides. The last group marks an edge as modified and follows what Invalidate clears and what it
 * keeps. Vertices are reference counted, so tests that swap a corner release their own references.
 */
#include <gtest/gtest.h>

#include "CCellBase.h"
#include "CSide.h"
#include "CellTestSupport.h"
#include "SMat.h"
#include "Vector3Value.h"

namespace {

using cell_test::Point3;
using cell_test::Polygon;

const std::vector<Point3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};  // counterclockwise about +z

TEST(CCellBase, MadeSidesShareTheirCorners)
{
    auto cell = Polygon(kSquare);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell->GetSideVertex(i, 0), cell->GetCornerVertex(i));
        EXPECT_EQ(cell->GetSideVertex(i, 1), cell->GetCornerVertex((i + 1) % 4));
        EXPECT_EQ(cell->GetCornerSlot(i), 0);
        // One reference from the side that starts there; edges do not count their ends.
        EXPECT_EQ(cell->GetCornerVertex(i)->GetRefCount(), 1);
        EXPECT_EQ(cell->GetSideEdge(i)->GetRefCount(), 1);
    }
    // Side indices outside 0 to 3 give null instead of wrapping round, unlike the corner
    // arithmetic above.
    EXPECT_EQ(cell->GetSideVertex(4, 0), nullptr);
    EXPECT_EQ(cell->GetSideVertex(-1, 0), nullptr);
    EXPECT_TRUE(cell->IsValid(2));
    // The diameter is the largest distance between corners, here the diagonal from (0, 0) to (1,
    // 1).
    EXPECT_DOUBLE_EQ(cell->GetDiameter(), std::sqrt(2.0));
}

TEST(CCellBase, CornerOffItsSidesIsInvalid)
{
    auto cell = Polygon(kSquare);
    CVertex* sides = cell->GetCornerVertex(1);  // still the end of side 0, start of side 1
    auto* stray = new CVertex;
    stray->SetPosition(2, 2, 0);
    cell->SetCornerVertex(1, stray, false);
    // The cell holds its own reference by now, so the pointer stays usable below.
    stray->Release();
    EXPECT_FALSE(cell->IsValid(2));
    // Validity compares positions, not pointers: at (2, 2, 0) the corner was off its sides, at (1,
    // 0, 0) it fits although the edges still hold the other vertex.
    stray->SetPosition(1, 0, 0);  // in the same place as the sides' vertex
    EXPECT_TRUE(cell->IsValid(2));
    // Released last, because the edges point to this vertex without counting it and IsValid still
    // reads it.
    sides->Release();
}

TEST(CCellBase, NewCornerBecomesTheEndsOfItsSides)
{
    auto cell = Polygon(kSquare);
    CVertex* old = cell->GetCornerVertex(2);
    auto* moved = new CVertex;
    cell->SetCornerVertex(2, moved, false);
    moved->Release();
    // Setting the corner alone leaves the edges on the old vertex. This call makes the new one the
    // start of side 2 and the end of side 1, after which the old vertex can go.
    cell->LinkCornerToEdges(2);
    EXPECT_EQ(cell->GetSideVertex(2, 0), moved);
    EXPECT_EQ(cell->GetSideVertex(1, 1), moved);
    EXPECT_EQ(cell->GetSideEdge(2)->GetStart(), moved);
    EXPECT_EQ(cell->GetSideEdge(1)->GetEnd(), moved);
    EXPECT_EQ(cell->FindCornerOfVertex(moved), 2);
    EXPECT_EQ(cell->FindCornerOfVertex(old), -1);
    old->Release();
}

TEST(CCellBase, AttachedEdgeRunsBackwards)
{
    auto a = Polygon(kSquare);
    // The edge must know its first cell before b is attached, or b would find no neighbour across
    // side 3.
    a->GetSideEdge(1)->AddCell(a.get());
    CCellBase b(4);
    b.AttachEdge(3, a->GetSideEdge(1));
    EXPECT_TRUE(b.IsSideReversed(3));
    // Cell a runs this edge from corner 1 to corner 2, so b meets the same vertices in the
    // opposite order.
    EXPECT_EQ(b.GetSideVertex(3, 0), a->GetCornerVertex(2));
    EXPECT_EQ(b.GetSideVertex(3, 1), a->GetCornerVertex(1));
    int side = -1;
    EXPECT_EQ(a->GetNeighbour(1, &side), &b);
    EXPECT_EQ(side, 3);
    EXPECT_EQ(b.GetNeighbour(3, &side), a.get());
    EXPECT_EQ(side, 1);
    // Without a neighbour the side index is set to -1, so the value of an earlier query does not
    // survive.
    EXPECT_EQ(a->GetNeighbour(0, &side), nullptr);
    EXPECT_EQ(side, -1);
}

TEST(CCellBase, FlatCornerNormalFollowsTheTurn)
{
    auto cell = Polygon(kSquare);
    for (int k = 0; k < 4; ++k) {
        Vector3Value n;
        cell->GetCornerNormal(k, n);
        EXPECT_NEAR(n.x, 0.0, 1e-12);
        EXPECT_NEAR(n.y, 0.0, 1e-12);
        EXPECT_NEAR(n.z, 1.0, 1e-12);
    }
}

TEST(CCellBase, LoneCellAveragesItsOwnCornerNormals)
{
    auto cell = Polygon(kSquare);
    // The averaged normal goes into record 0 of each corner vertex, and the corner is marked as
    // done.
    cell->CalcCornerNormals();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(cell->IsCornerDone(k));
        SMat n;
        cell->GetCornerVertex(k)->GetNormal(0, n);
        EXPECT_NEAR(n(3), 1.0, 1e-12);
    }
}

struct LoopCase {
    const char* name;
    std::vector<Point3> points;
    // The loop is judged looking against this normal: the same square passes with +z and fails
    // with -z.
    SMat normal;
    bool closed;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }


class ClosedLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ClosedLoopTest, TurnsOnceCounterclockwise)
{
    auto cell = Polygon(GetParam().points);
    EXPECT_EQ(cell->IsClosedLoop(GetParam().normal), GetParam().closed);
}

// The two-point loop only goes out and back, so it encloses nothing. In the last case points 1 and
// 2 coincide, and the zero-length side between them must not spoil the turn count.
INSTANTIATE_TEST_SUITE_P(
    Loops, ClosedLoopTest,
    ::testing::Values(LoopCase{"square", kSquare, SMat(0, 0, 1), true},
                      LoopCase{"squareClockwise", kSquare, SMat(0, 0, -1), false},
                      LoopCase{"triangle", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, SMat(0, 0, 1), true},
                      LoopCase{"triangleClockwise", {{0, 0, 0}, {0, 1, 0}, {2, 0, 0}}, SMat(0, 0, 1), false},
                      LoopCase{"turnsBack", {{0, 0, 0}, {1, 0, 0}}, SMat(0, 0, 1), false},
                      LoopCase{"degenerateSideSkipped", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                               SMat(0, 0, 1), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CCellBase, NextNonZeroSideSkipsPoints)
{
    // Points 1 and 2 coincide, so side 1 has no length: a search from 1 moves on to 2, and one
    // from 4, past the last side, finds nothing.
    auto cell = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(cell->NextNonZeroSide(0), 0);
    EXPECT_EQ(cell->NextNonZeroSide(1), 2);
    EXPECT_EQ(cell->NextNonZeroSide(4), -1);
}

// A square whose corners already have a finished normal and whose side 1 is modified and has two
// inner vertices, so a reset and its absence can both be seen.
class CCellBaseInvalidate : public ::testing::Test {
protected:
    void SetUp() override
    {
        cell = Polygon(kSquare);
        for (int k = 0; k < 4; ++k) {
            cell->GetCornerVertex(k)->SetRecordCount(1);
            cell->GetCornerVertex(k)->SetNormal(0, SMat(0, 0, 1));
            cell->GetCornerVertex(k)->SetRecordFlag(0, 1);
        }
        cell->GetSideEdge(1)->SetInnerCount(2);
        cell->GetSideEdge(1)->SetModified(true);
    }

    std::unique_ptr<CCellBase> cell;
};

TEST_F(CCellBaseInvalidate, ModifiedSideIsResetWithItsCorners)
{
    // The result tells whether a side was reset.
    EXPECT_TRUE(cell->Invalidate(2));
    EXPECT_EQ(cell->GetSideEdge(1)->GetInnerCount(), 0);
    EXPECT_LT(cell->GetSideEdge(1)->GetCachedLength(), 0.0);
    for (int k : {1, 2}) {  // the ends of side 1
        EXPECT_EQ(cell->GetCornerVertex(k)->GetRecordCount(), 0) << k;
        EXPECT_EQ(cell->GetCornerSlot(k), -1) << k;
    }
    for (int k : {0, 3}) {
        EXPECT_EQ(cell->GetCornerVertex(k)->GetRecordCount(), 1) << k;
        EXPECT_TRUE(cell->IsCornerDone(k)) << k;
    }
    // The marks used during the reset must be back at rest afterwards, ready for the next call.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell->GetSide(i)->GetResetMark(), CSide::kResetAtRest);
}

TEST_F(CCellBaseInvalidate, FixedSideIsKept)
{
    // Fixing a side outranks its modified edge: nothing is reset, and both corners of the side
    // count as fixed too.
    cell->GetSide(1)->SetFixed(true);
    EXPECT_FALSE(cell->Invalidate(2));
    EXPECT_EQ(cell->GetSideEdge(1)->GetInnerCount(), 2);
    EXPECT_TRUE(cell->IsCornerFixed(1));
    EXPECT_TRUE(cell->IsCornerFixed(2));
    EXPECT_FALSE(cell->IsCornerFixed(0));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(cell->IsCornerDone(k)) << k;
}

TEST_F(CCellBaseInvalidate, AboveLevelTwoCornersForgetTheirAverage)
{
    // With no modified side left, only the effect of the level remains: corners must be averaged
    // again, but their records stay allocated.
    cell->GetSideEdge(1)->SetModified(false);
    EXPECT_FALSE(cell->Invalidate(3));
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(cell->IsCornerDone(k)) << k;
        EXPECT_EQ(cell->GetCornerVertex(k)->GetRecordCount(), 1) << k;
    }
}

TEST(CCellBase, ModifiedStateOfTheCellAndItsSides)
{
    auto cell = Polygon(kSquare);
    EXPECT_FALSE(cell->IsModified());
    cell->GetSideEdge(2)->SetModified(true);
    EXPECT_TRUE(cell->IsModified());
    EXPECT_TRUE(cell->IsEdgeModified(cell->GetSideEdge(2)));
    cell->GetSide(0)->SetFixed(true);
    // Clearing the state of the cell also clears the modified edge and the fixed flag of side 0;
    // setting it marks all four sides.
    cell->SetModified(false);
    EXPECT_FALSE(cell->IsModified());
    EXPECT_FALSE(cell->GetSide(0)->IsFixed());
    cell->SetModified(true);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(cell->IsSideModified(i));
}

}  // namespace
