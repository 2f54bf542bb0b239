// Cell edges: construction, vertex access in both directions, cells, crease records, resets
// and validity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Mesh.h"
#include "MeshTestSupport.h"
#include "NumericConstants.h"
#include "SMat.h"

using namespace mesh_test;

namespace {

// Deletes the end vertices the edge does not own.
void ReleaseEnds(CCellEdge& edge)
{
    // An edge that owns its ends deletes them itself, so deleting them here as well would free
    // them twice.
    if (edge.OwnsEnds()) return;
    // After MakeEnds both ends are one vertex, which must be deleted once. An end that was never
    // made is null, and deleting null does nothing.
    if (edge.GetEnd() != edge.GetStart()) delete edge.GetEnd();
    delete edge.GetStart();
}

// An owned-ends edge along x: start at 0, the inner vertices at 1..n, the end at n + 1.
std::unique_ptr<CCellEdge> StraightEdge(int innerCount)
{
    auto edge = std::make_unique<CCellEdge>(innerCount, CCellEdge::makeAndOwnBoth);
    for (int i = 0; i <= innerCount + 1; ++i) edge->GetVertex(i)->SetPosition(i, 0, 0);
    return edge;
}

}  // namespace

TEST(MeshConstantsTest, SpacingRatioAndProjectedAngleHaveTheirStartUpValues)
{
    // The ratio times the mesh step is the largest gap IsValid(3) accepts between neighbouring
    // vertices, so changing it changes which edges pass.
    EXPECT_NEAR(dMeshSpacingBase, 0.070796326794895, 1e-15);
    EXPECT_NEAR(dMeshSpacingRatio, 1.155751918948769, 1e-15);
    EXPECT_NEAR(dMeshMinProjectedAngle, 3.14159265358979 * 0.7, 1e-15);
}

TEST(CCellEdgeTest, ConstructorModesMakeAndOwnTheEnds)
{
    // Only mode 4 hands the ends to the edge. Modes 3 and 5 also make both, but leave them to the
    // caller.
    const struct {
        int mode;
        bool start, end, owns;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                 {3, true, true, false},   {4, true, true, true},   {5, true, true, false}};
    for (const auto& c : cases) {
        CCellEdge edge(2, c.mode);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_EQ(edge.GetStart() != nullptr, c.start);
        EXPECT_EQ(edge.GetEnd() != nullptr, c.end);
        EXPECT_EQ(edge.OwnsEnds(), c.owns);
        EXPECT_EQ(edge.GetInnerCount(), 2);
        // Index 1 is the last of the two inner slots.
        EXPECT_NE(edge.GetInnerVertex(1, false), nullptr);
        // A length of -1 means that none has been stored yet.
        EXPECT_EQ(edge.GetCachedLength(), -1.0);
        EXPECT_EQ(edge.GetRefCount(), 1);
        ReleaseEnds(edge);
    }
    CCellEdge none(0, 0);
    EXPECT_EQ(none.GetInnerVertex(0, false), nullptr);
    // A negative count is taken as zero, so index 1 already stands for the end, which mode 0 does
    // not make.
    CCellEdge negative(-3, 0);
    EXPECT_EQ(negative.GetInnerCount(), 0);
    EXPECT_EQ(negative.GetVertex(1), nullptr);  // the (missing) end, not a stray inner slot
}

TEST(CCellEdgeTest, VerticesAreReachedInBothDirections)
{
    auto edge = StraightEdge(3);
    CVertex* forward[] = {edge->GetStart(), edge->GetInnerVertex(0, false), edge->GetInnerVertex(1, false),
                          edge->GetInnerVertex(2, false), edge->GetEnd()};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(edge->GetVertex(i), forward[i]) << i;
        EXPECT_EQ(edge->GetVertex(i, false), forward[i]) << i;
        // Running backwards maps index i to 4 - i: index 1 gives the last inner vertex,
        // forward[3].
        EXPECT_EQ(edge->GetVertex(i, true), forward[4 - i]) << i;
    }
    EXPECT_EQ(edge->GetVertex(0, true), edge->GetEnd());
    EXPECT_EQ(edge->GetVertex(4, true), edge->GetStart());
    // GetVertex clamps an index beyond either end to that end, whereas GetInnerVertex below
    // returns null outside its range.
    EXPECT_EQ(edge->GetVertex(9), edge->GetEnd());
    EXPECT_EQ(edge->GetVertex(-1), edge->GetStart());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(edge->GetInnerVertex(i, true), forward[3 - i]) << i;
    EXPECT_EQ(edge->GetInnerVertex(3, false), nullptr);
    EXPECT_EQ(edge->GetInnerVertex(-1, true), nullptr);
}

TEST(CCellEdgeTest, LengthIsTheEndDistanceAndIsCachedOnce)
{
    auto edge = StraightEdge(1);
    // The ends stand at 0 and 2. Passing false measures without storing, passing true also stores
    // the length if none is stored yet.
    EXPECT_DOUBLE_EQ(edge->GetLength(false), 2.0);
    EXPECT_EQ(edge->GetCachedLength(), -1.0);
    EXPECT_DOUBLE_EQ(edge->GetLength(true), 2.0);
    // Moving an end does not refresh the stored length: GetLength measures 5 while the cached
    // value stays 2 until a reset clears it.
    edge->GetEnd()->SetPosition(5, 0, 0);
    EXPECT_DOUBLE_EQ(edge->GetLength(true), 5.0);
    EXPECT_DOUBLE_EQ(edge->GetCachedLength(), 2.0);  // a stored length is kept
}

TEST(CCellEdgeTest, EndTangentsPointIntoTheEdge)
{
    auto edge = std::make_unique<CCellEdge>(1, CCellEdge::makeAndOwnBoth);
    edge->GetStart()->SetPosition(0, 0, 0);
    edge->GetVertex(1)->SetPosition(2, 0, 0);
    edge->GetEnd()->SetPosition(2, 3, 0);
    // The path goes from (0, 0) to (2, 0) to (2, 3). Index 1 asks for the tangent at the start and
    // 0 for the one at the end, each pointing into the edge; running the edge backwards swaps the
    // two.
    const struct {
        int i;
        bool reversed;
        SMat expected;
    } cases[] = {{1, false, SMat(1, 0, 0)}, {0, false, SMat(0, -1, 0)}, {1, true, SMat(0, -1, 0)},
                 {0, true, SMat(1, 0, 0)}};
    for (const auto& c : cases) {
        SMat t;
        ASSERT_TRUE(edge->GetEndTangent(c.i, c.reversed, t));
        EXPECT_NEAR(t.Distance(c.expected), 0.0, 1e-12) << c.i << " " << c.reversed;
    }
    const SMat up(0, 0, 1);
    // The path turns from +x to +y, a quarter turn counterclockwise about +z. Walking it
    // backwards, or looking from the other side, changes the sign.
    EXPECT_NEAR(edge->GetTurnAngle(false, up), num::kPi / 2, 1e-12);
    EXPECT_NEAR(edge->GetTurnAngle(true, up), -num::kPi / 2, 1e-12);
    EXPECT_NEAR(edge->GetTurnAngle(false, SMat(0, 0, -1)), -num::kPi / 2, 1e-12);

    // The start now has no direction to its neighbour, so its tangent fails, while the end still
    // sees a vertex at a distance from it.
    edge->GetVertex(1)->SetPosition(0, 0, 0);  // coincides with the start
    SMat t;
    EXPECT_FALSE(edge->GetEndTangent(true, t));
    EXPECT_TRUE(edge->GetEndTangent(false, t));
    // With no inner vertices and no end, neither tangent has a second vertex to point to.
    CCellEdge open(0, CCellEdge::makeStart);
    EXPECT_FALSE(open.GetEndTangent(true, t));
    EXPECT_FALSE(open.GetEndTangent(false, t));
    ReleaseEnds(open);
}

TEST(CCellEdgeTest, AnEdgeTakesAtMostTwoDistinctCells)
{
    CCellEdge edge;
    CCellBase* a = FakeCell(0);
    CCellBase* b = FakeCell(1);
    CCellBase* c = FakeCell(2);
    EXPECT_EQ(edge.OtherCell(a), nullptr);
    EXPECT_TRUE(edge.AddCell(a));
    // A cell that is already there is refused, so it cannot fill both slots.
    EXPECT_FALSE(edge.AddCell(a));
    EXPECT_FALSE(edge.HasTwoCells());
    // With one cell on the edge there is nothing on the other side, hence null.
    EXPECT_EQ(edge.OtherCell(a), nullptr);
    EXPECT_TRUE(edge.AddCell(b));
    // Both slots are taken, so a third cell is turned away and the first two stay.
    EXPECT_FALSE(edge.AddCell(c));
    EXPECT_FALSE(edge.AddCell(b));
    EXPECT_TRUE(edge.HasTwoCells());
    EXPECT_EQ(edge.GetCellIndex(a), 0);
    EXPECT_EQ(edge.GetCellIndex(b), 1);
    EXPECT_EQ(edge.GetCellIndex(c), -1);
    EXPECT_EQ(edge.GetCellIndex(nullptr), -1);
    EXPECT_EQ(edge.OtherCell(a), b);
    EXPECT_EQ(edge.OtherCell(b), a);
    EXPECT_EQ(edge.OtherCell(c), nullptr);

    edge.ToggleCell(a);  // already first: the second slot empties
    EXPECT_EQ(edge.GetCell(false), a);
    EXPECT_EQ(edge.GetCell(true), nullptr);
    // A cell the edge does not hold goes into the first slot, replacing a.
    edge.ToggleCell(c);
    EXPECT_EQ(edge.GetCell(false), c);
    // SetCell writes the chosen slot directly, true being the second one, without the checks of
    // AddCell.
    edge.SetCell(b, true);
    EXPECT_EQ(edge.GetCellIndex(b), 1);
}

TEST(CCellEdgeTest, CreaseGivesInnerVerticesTwoRecords)
{
    CCellEdge edge(3, CCellEdge::noEnds);
    edge.SetCrease(true);
    EXPECT_TRUE(edge.IsCrease());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(edge.GetVertex(i)->GetRecordCount(), 2);
    edge.SetCrease(false);
    EXPECT_FALSE(edge.IsCrease());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(edge.GetVertex(i)->GetRecordCount(), 1);
    // On an edge that is no crease this reports false and leaves the records alone.
    EXPECT_FALSE(edge.ReapplyCrease());
    EXPECT_EQ(edge.GetVertex(1)->GetRecordCount(), 1);

    edge.SetCrease(true);
    // The crease flag outlives the change of array but the new vertices have no records, so
    // ReapplyCrease has to follow.
    edge.SetInnerCount(5);  // a new array: the crease records are gone
    EXPECT_EQ(edge.GetVertex(1)->GetRecordCount(), 0);
    EXPECT_TRUE(edge.ReapplyCrease());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(edge.GetVertex(i)->GetRecordCount(), 2);

    // The second argument sets the crease state together with the count: false gives each inner
    // vertex one record, true gives two. Going from 7 down to 2 has to update vertices that
    // already exist.
    edge.SetInnerCount(7, false);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(edge.GetVertex(i)->GetRecordCount(), 1);
    edge.SetInnerCount(2, true);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(edge.GetVertex(i)->GetRecordCount(), 2);
}

TEST(CCellEdgeTest, LoweringTheInnerCountKeepsTheArray)
{
    CCellEdge edge(4, CCellEdge::noEnds);
    CVertex* first = edge.GetVertex(1);
    // Going from 4 to 2 reuses the storage, so pointers to the remaining vertices stay good.
    // Raising the count replaces the array, and pointers taken before must then be dropped.
    edge.SetInnerCount(2);
    EXPECT_EQ(edge.GetInnerCount(), 2);
    EXPECT_EQ(edge.GetVertex(1), first);
    edge.SetInnerCount(2);
    EXPECT_EQ(edge.GetVertex(1), first);
    edge.SetInnerCount(3);  // above the count: a new array, even though the old one had room
    EXPECT_EQ(edge.GetInnerCount(), 3);
    EXPECT_NE(edge.GetInnerVertex(2, false), nullptr);
    // The first argument picks the coordinate, 1 for y and 0 for x, and the value goes to every
    // inner vertex.
    edge.SetInnerParam(1, 0.5);
    edge.SetInnerParam(0, 0.25);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(edge.GetVertex(i)->GetParam().x, 0.25);
        EXPECT_EQ(edge.GetVertex(i)->GetParam().y, 0.5);
    }
}

TEST(CCellEdgeTest, MakeEndsSharesOneVertex)
{
    CCellEdge fromStart(0, CCellEdge::makeStart);
    CVertex* start = fromStart.GetStart();
    // An end that already exists is kept and used for the missing one too, which makes the edge
    // closed. Only when both are missing is a new vertex made.
    fromStart.MakeEnds();
    EXPECT_EQ(fromStart.GetEnd(), start);
    EXPECT_EQ(fromStart.GetStart(), start);
    ReleaseEnds(fromStart);

    CCellEdge fromEnd(0, CCellEdge::makeEnd);
    CVertex* end = fromEnd.GetEnd();
    fromEnd.MakeEnds();
    EXPECT_EQ(fromEnd.GetStart(), end);
    ReleaseEnds(fromEnd);

    CCellEdge fresh;
    fresh.MakeEnds();
    ASSERT_NE(fresh.GetStart(), nullptr);
    EXPECT_EQ(fresh.GetStart(), fresh.GetEnd());
    // The edge takes over the vertex here, so ReleaseEnds must not be called for it.
    fresh.SetOwnsEnds(true);  // the shared vertex is deleted once

    CCellEdge owned(0, CCellEdge::makeAndOwnBoth);
    owned.MakeEnds();  // the dropped owned end is freed, not leaked
    EXPECT_EQ(owned.GetStart(), owned.GetEnd());
}

TEST(CCellEdgeTest, ResetLevelsKeepCreaseAndCells)
{
    // Each of these levels drops the inner vertices and the stored length. Level 1 also clears
    // crease and cells, level 2 clears the crease but keeps the cells, and level 3 keeps both.
    const struct {
        int level;
        bool crease, cells;
    } cases[] = {{1, false, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        auto edge = StraightEdge(2);
        // Stores a length first, so that its return to -1 shows the reset at work.
        edge->GetLength(true);
        edge->SetCrease(true);
        edge->AddCell(FakeCell(0));
        edge->AddCell(FakeCell(1));
        edge->Reset(c.level);
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(edge->GetInnerCount(), 0);
        EXPECT_EQ(edge->GetInnerVertex(0, false), nullptr);
        EXPECT_EQ(edge->GetCachedLength(), -1.0);
        EXPECT_EQ(edge->IsCrease(), c.crease);
        EXPECT_EQ(edge->HasTwoCells(), c.cells);
    }
}

TEST(CCellEdgeTest, EdgesAreReferenceCountedInSixteenBits)
{
    // Fixes the return type at compile time, so widening the counter breaks the build instead of
    // passing unnoticed.
    static_assert(std::is_same_v<decltype(std::declval<CCellEdge&>().Release()), WORD>);
    int destroyed = 0;
    auto* edge = new CCellEdge(2, CCellEdge::makeAndOwnBoth);
    // The sampler reports its own destruction through the counter, which shows when the edge lets
    // go of it.
    edge->SetSideCurve(new SegmentSampler({0, 0, 0}, {1, 0, 0}, &destroyed));
    EXPECT_EQ(edge->AddRef(), 2);
    EXPECT_EQ(edge->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    // The count goes from 1 to 2, back to 1 and then to 0; the last release destroys the edge, so
    // it must not be touched or deleted after this.
    EXPECT_EQ(edge->Release(), 0);
    EXPECT_EQ(destroyed, 1);  // the edge owned its side curve
}

// Holds an edge that just passes the full check, so that one small change is enough to make it
// fail.
class CCellEdgeValidityTest : public testing::Test {
protected:
    static constexpr double kStep = 0.25;

    // Neighbours exactly the largest allowed gap apart: the inner vertices zig-zag between
    // x = 0 and x = gap, so every distance is computed without rounding.
    void SetUp() override
    {
        edge = std::make_unique<CCellEdge>(3, CCellEdge::makeAndOwnBoth);
        // Even vertices stand at 0 and odd ones at gap, so both ends are at 0 and each neighbour
        // distance is exactly gap.
        for (int i = 0; i <= 4; ++i) edge->GetVertex(i)->SetPosition(i % 2 == 0 ? 0.0 : gap, 0, 0);
        // The full check refuses an edge without a stored length. The ends coincide in place, so
        // the stored value is 0, which still counts as computed.
        edge->GetLength(true);
    }

    // Sets the mesh step for the life of the fixture; the gap below is the ratio times this step,
    // about 0.289.
    MeshStepScope step{kStep};
    const double gap = dMeshSpacingRatio * kStep;
    std::unique_ptr<CCellEdge> edge;
};

TEST_F(CCellEdgeValidityTest, SpacingOfExactlyTheRatioTimesTheStepIsValid)
{
    EXPECT_TRUE(edge->IsValid(3));
    // Moves the vertex by the smallest representable amount beyond the limit, which shows that the
    // bound itself is included and that no tolerance is added.
    edge->GetVertex(1)->SetPosition(std::nextafter(gap, 1.0), 0, 0);
    EXPECT_FALSE(edge->IsValid(3));
    EXPECT_TRUE(edge->IsValid(2));  // below level 3 only the structure counts
    {
        MeshStepScope zero(0.0);
        EXPECT_FALSE(edge->IsValid(3));
    }
    // The inner scope has ended and must have put back the step of the fixture.
    EXPECT_EQ(g_modelContext.meshStep, kStep);
}

TEST_F(CCellEdgeValidityTest, FullCheckRefusesEachFault)
{
    // Each entry breaks one rule of the full check. The doubled cell is written with SetCell
    // because AddCell would refuse it. Giving only vertex 2 a second record makes the counts
    // differ, while three records on each vertex agree but exceed the two a crease needs.
    const struct {
        const char* fault;
        void (*apply)(CCellEdge&);
    } cases[] = {
        {"unevaluated end", [](CCellEdge& e) { e.GetEnd()->SetPosition(1.2e10, 0, 0); }},
        {"unevaluated inner vertex", [](CCellEdge& e) { e.GetVertex(2)->SetPosition(0, 1.2e10, 0); }},
        {"length not computed", [](CCellEdge& e) { e.Reset(3); }},
        {"one cell twice", [](CCellEdge& e) { e.SetCell(FakeCell(0), false), e.SetCell(FakeCell(0), true); }},
        {"record counts differ", [](CCellEdge& e) { e.GetVertex(2)->SetRecordCount(2); }},
        {"three records", [](CCellEdge& e) { for (int i = 1; i <= 3; ++i) e.GetVertex(i)->SetRecordCount(3); }},
        {"start is the end", [](CCellEdge& e) { e.MakeEnds(); }},
    };
    for (const auto& c : cases) {
        // Builds a fresh edge for each case, so a fault cannot carry over and hide that the next
        // one is missed. The assertion after it confirms the valid starting point.
        SetUp();
        ASSERT_TRUE(edge->IsValid(3));
        c.apply(*edge);
        EXPECT_FALSE(edge->IsValid(3)) << c.fault;
    }
    SetUp();
    for (int i = 1; i <= 3; ++i) edge->GetVertex(i)->SetRecordCount(2);
    edge->AddCell(FakeCell(0));
    edge->AddCell(FakeCell(1));
    EXPECT_TRUE(edge->IsValid(3));  // crease records and two cells are fine
}

TEST(CCellEdgeStructureTest, MissingEndsAreInvalidAtEveryLevel)
{
    // Each of these modes leaves at least one end unmade, and even level 0 refuses that.
    for (int mode : {0, 1, 2}) {
        CCellEdge edge(0, mode);
        for (int level : {0, 2, 3}) EXPECT_FALSE(edge.IsValid(level)) << mode << " " << level;
        ReleaseEnds(edge);
    }
    // Both ends exist but no vertex has been given a position: the structure is sound at level 2,
    // while level 3 also wants evaluated positions.
    CCellEdge unevaluated(2, CCellEdge::makeAndOwnBoth);
    EXPECT_TRUE(unevaluated.IsValid(2));
    EXPECT_FALSE(unevaluated.IsValid(3));
}
