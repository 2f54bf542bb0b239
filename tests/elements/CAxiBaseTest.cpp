// The knot vector: search, local parameters, layout, edits, shifting and splitting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AxialTestSupport.h"

using axial_test::MakeBase;

namespace {

// Reads through GetKnot, which throws on an empty entry, so a comparison made with this helper
// also proves that no gap lies below the count.
std::vector<double> Knots(const CAxiBase& b)
{
    std::vector<double> z;
    for (int i = 0; i < b.GetKnotCount(); ++i) z.push_back(b.GetKnot(i));
    return z;
}

}  // namespace

TEST(CAxiBaseTest, FreshBaseHasTwoEmptyEntriesAndNoKnots)
{
    CAxiBase b;
    EXPECT_EQ(b.GetKnotCount(), 0);
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(b.GetAt(0), nullptr);
    EXPECT_EQ(b.GetFirstKnot(), 0.0);
    EXPECT_EQ(b.GetLastKnot(), 0.0);
    EXPECT_TRUE(b.IsModified());
    EXPECT_FALSE(b.IsInitialized());
    EXPECT_EQ(b.GetCrossPosition(), 0.0);
    EXPECT_FALSE(b.IsInRange(0.0));
    EXPECT_FALSE(b.IsIncreasing());
    // With no knots the search still answers 0 instead of signalling an error, so the returned
    // index is no proof that the interval exists.
    EXPECT_EQ(b.FindInterval(3.0), 0);
    EXPECT_THROW(b.GetKnot(0), std::out_of_range);  // an empty entry is no knot
    b.Shift(5.0);                                    // nothing to move, nothing read
    EXPECT_EQ(b.GetKnotCount(), 0);
}

TEST(CAxiBaseTest, InitUniformDefaultLaysOutOnceAndAlwaysStartsAtZero)
{
    CAxiBase b;
    b.InitUniformDefault(4);
    // The default length here is 10, so four intervals are 10 / 4 = 2.5 wide and need five knots.
    // The second call below asks for two intervals and changes nothing, because the base is
    // already laid out.
    EXPECT_EQ(Knots(b), (std::vector<double>{0.0, 2.5, 5.0, 7.5, 10.0}));
    EXPECT_EQ(b.GetSize(), 5);
    EXPECT_TRUE(b.IsInitialized());
    b.InitUniformDefault(2);
    EXPECT_EQ(b.GetKnotCount(), 5);

    CAxiBase one;
    one.InitUniform(3.0, 1);
    EXPECT_EQ(Knots(one), (std::vector<double>{0.0, 3.0}));

    CAxiBase none;
    // Zero intervals leave the base untouched, so it can still be laid out later; a negative count
    // is what sets the initialized state without creating knots.
    none.InitUniform(3.0, 0);
    EXPECT_FALSE(none.IsInitialized());
    none.InitUniform(3.0, -1);  // marks the base laid out without knots
    EXPECT_TRUE(none.IsInitialized());
    EXPECT_EQ(none.GetKnotCount(), 0);
}

TEST(CAxiBaseTest, FindIntervalReturnsTheIntervalHoldingZ)
{
    struct Case {
        std::vector<double> knots;
        double z;
        int interval;
    };
    // An inner knot belongs to the interval it starts: over {0, 10, 20} the value 10 gives 1. The
    // last knot has no interval after it, so 20 gives 1 as well. Values outside the knots fall
    // into the first or last interval, as -5 gives 0 and 25 gives 1, and a single knot gives 0.
    const Case cases[] = {
        {{0, 10, 20}, -5.0, 0}, {{0, 10, 20}, 0.0, 0},  {{0, 10, 20}, 5.0, 0},  {{0, 10, 20}, 10.0, 1},
        {{0, 10, 20}, 25.0, 1}, {{0, 10, 20}, 20.0, 1}, {{0, 10}, 10.0, 0},     {{0, 10}, -1.0, 0},
        {{0, 1, 2, 3, 4, 5}, 3.5, 3}, {{0, 1, 2, 3, 4, 5}, 0.99, 0}, {{0, 1, 2, 3, 4, 5}, 4.0, 4},
        {{0, 1, 2, 3, 4, 5}, 9.0, 4}, {{7}, 100.0, 0},
    };
    for (const Case& c : cases) {
        CAxiBase b;
        for (size_t i = 0; i < c.knots.size(); ++i) b.PutKnot(static_cast<int>(i), c.knots[i]);
        EXPECT_EQ(b.FindInterval(c.z), c.interval) << "z " << c.z << " over " << c.knots.size() << " knots";
    }
}

TEST(CAxiBaseTest, LocalParametersAndPositions)
{
    // Knots 1 and 2 lie 1e-11 apart, so interval 1 is too short to divide by its length. A
    // parameter asked for there comes back as 0.5, even for z = 10.0, which is the interval's own
    // start.
    auto b = MakeBase({0.0, 10.0, 10.0 + 1e-11, 30.0});
    struct Case {
        double z;
        int i;
        double t;
    };
    const Case cases[] = {
        {5.0, 0, 0.5}, {15.0, 0, 1.0}, {-3.0, 0, 0.0}, {10.0, 0, 1.0}, {20.0, 2, 0.5}, {10.0, 1, 0.5},
    };
    for (const Case& c : cases) EXPECT_NEAR(b->GetParamInInterval(c.z, c.i), c.t, 1e-9) << c.z << " in " << c.i;

    // This parameter runs over the whole base and not over one interval: 0.25 of the length 30 is
    // 7.5. Parameters outside 0 to 1 are clamped to the first and last knot.
    EXPECT_DOUBLE_EQ(b->GetZAtParam(0.25), 7.5);
    EXPECT_DOUBLE_EQ(b->GetZAtParam(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(b->GetZAtParam(2.0), 30.0);
    EXPECT_DOUBLE_EQ(b->GetZInInterval(0.5, 2), 20.0 + 0.5e-11);
    EXPECT_DOUBLE_EQ(b->GetZInInterval(3.0, 0), 10.0);
    EXPECT_DOUBLE_EQ(b->GetLength(), 30.0);
    // Positions match a knot within about 1e-10: 5e-11 away still counts as on it, 2e-10 away does
    // not.
    EXPECT_TRUE(b->IsAtKnot(10.0 + 5e-11, 1));
    EXPECT_FALSE(b->IsAtKnot(10.0 + 2e-10, 1));
    EXPECT_TRUE(b->IsAtIntervalEnd(30.0, 2));
    EXPECT_FALSE(b->IsAtIntervalEnd(25.0, 2));
}

TEST(CAxiBaseTest, RangeAndClampingUseTheTolerance)
{
    auto b = MakeBase({0.0, 10.0});
    EXPECT_TRUE(b->IsInRange(10.00000000005));
    EXPECT_FALSE(b->IsInRange(10.001));
    // The edge of the tolerance is outside: 1e-10 below the first knot is rejected, while 5e-11
    // below it is accepted.
    EXPECT_FALSE(b->IsInRange(-1e-10));
    EXPECT_TRUE(b->IsInRange(-5e-11));

    double z = 12.0;
    EXPECT_TRUE(b->ClampToInterval(0, &z));
    EXPECT_EQ(z, 10.0);
    // An overshoot within the tolerance is left as it is and reported as false, so true means that
    // z was really rewritten. A caller cannot count on z lying exactly inside the interval
    // afterwards.
    z = 10.0 + 5e-11;
    EXPECT_FALSE(b->ClampToInterval(0, &z));
    EXPECT_EQ(z, 10.0 + 5e-11);
    z = -4.0;
    // Two knots make one interval, so index 1 is as invalid as -1. A bad index or a null pointer
    // gives false and z keeps its value.
    EXPECT_FALSE(b->ClampToInterval(1, &z));
    EXPECT_FALSE(b->ClampToInterval(-1, &z));
    EXPECT_FALSE(b->ClampToInterval(0, nullptr));
    EXPECT_EQ(z, -4.0);
}

TEST(CAxiBaseTest, SetKnotKeepsTheKnotsGrowing)
{
    struct Case {
        int i;
        double z;
        int result;
        double stored;
    };
    // The result is 1 for a stored move, 0 when the new position is within tolerance of the old
    // one, and -1 for a refusal. A knot must keep a gap to its neighbours: with knot 0 at 0.0, a
    // move to 0.001 is taken but 0.0005 is refused. Knot 0 has no lower neighbour, so -3.0 is
    // accepted.
    const Case cases[] = {
        {1, 0.0005, -1, 10.0}, {1, 10.0 + 5e-11, 0, 10.0}, {1, 0.001, 1, 0.001}, {1, 12.0, 1, 12.0},
        {1, 20.0, -1, 10.0},   {0, 10.0, -1, 0.0},          {0, -3.0, 1, -3.0},   {2, 10.0005, -1, 20.0},
    };
    for (const Case& c : cases) {
        auto b = MakeBase({0.0, 10.0, 20.0});
        EXPECT_EQ(b->SetKnot(c.i, c.z), c.result) << "knot " << c.i << " to " << c.z;
        EXPECT_EQ(b->GetKnot(c.i), c.stored);
        EXPECT_EQ(b->IsKnotModified(c.i), c.result == 1);
    }
}

TEST(CAxiBaseTest, InsertAndPutKnotsKeepTheCount)
{
    auto b = MakeBase({0.0, 10.0});
    EXPECT_EQ(b->InsertKnot(1, 4.0), 3);
    EXPECT_EQ(Knots(*b), (std::vector<double>{0.0, 4.0, 10.0}));
    b->PutKnot(1, 5.0);  // replaces the entry; the old knot is freed
    EXPECT_EQ(Knots(*b), (std::vector<double>{0.0, 5.0, 10.0}));
    // Writing past the end grows the vector, and the count becomes the last filled index plus one.
    // Entry 3 stays empty here, so the count of 5 includes a gap on which GetKnot throws.
    b->PutKnot(4, 30.0);
    EXPECT_EQ(b->GetKnotCount(), 5);
    EXPECT_THROW(b->GetKnot(3), std::out_of_range);
    EXPECT_THROW(b->InsertKnot(-1, 1.0), std::out_of_range);
    EXPECT_EQ(b->GetKnotCount(), 5);
}

TEST(CAxiBaseTest, ModifiedFlagsReachEveryKnot)
{
    auto b = MakeBase({0.0, 5.0, 10.0});
    b->SetModified(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b->IsKnotModified(i));
    // Clearing the base also clears the flags of its knots, which is why knot 1 still reads false
    // after knot 2 is marked by itself.
    b->SetModified(false);
    EXPECT_FALSE(b->IsModified());
    b->MarkKnotModified(2, true);
    EXPECT_TRUE(b->IsKnotModified(2));
    EXPECT_FALSE(b->IsKnotModified(1));
}

TEST(CAxiBaseTest, ShiftMovesKnotsAndRecentresALostCrossPosition)
{
    struct Case {
        double dz;
        double cross;
        std::vector<double> knots;
        double crossAfter;
        bool modified;
    };
    // The cross position does not travel with the knots: at 8 it stays put while the range becomes
    // 2 to 12. Once it falls outside the moved range it goes to the middle, so knots -4 and 6 give
    // 1 and knots 3 and 13 give 8. A shift of 5e-11 is below tolerance and leaves the flag clear.
    const Case cases[] = {
        {5.0e-11, 8.0, {0.0, 10.0}, 8.0, false},
        {2.0, 8.0, {2.0, 12.0}, 8.0, true},
        {-4.0, 8.0, {-4.0, 6.0}, 1.0, true},
        {3.0, 1.0, {3.0, 13.0}, 8.0, true},
    };
    for (const Case& c : cases) {
        auto b = MakeBase({0.0, 10.0});
        b->SetModified(false);
        b->SetCrossPosition(c.cross);
        b->Shift(c.dz);
        EXPECT_EQ(Knots(*b), c.knots) << c.dz;
        EXPECT_DOUBLE_EQ(b->GetCrossPosition(), c.crossAfter);
        EXPECT_EQ(b->IsModified(), c.modified);
    }
}

TEST(CAxiBaseTest, SplitAtCutsAndRebasesTheTail)
{
    struct Case {
        std::vector<double> knots;
        double z;
        std::vector<double> kept;
        std::vector<double> tail;
    };
    // A cut inside an interval adds a knot at z to the kept part, and the tail starts again from
    // zero: cutting {0, 5, 10} at 2 leaves 5 - 2 = 3 and 10 - 2 = 8. A cut on an inner knot gives
    // that position to both parts. At the last knot or outside the range nothing is cut and the
    // tail is emptied.
    const Case cases[] = {
        {{0, 10}, 4.0, {0, 4}, {0, 6}},
        {{0, 5, 10}, 5.0, {0, 5}, {0, 5}},
        {{0, 5, 10}, 7.0, {0, 5, 7}, {0, 3}},
        {{0, 5, 10}, 2.0, {0, 2}, {0, 3, 8}},
        {{0, 10}, 10.0, {0, 10}, {}},
        {{0, 10}, 12.0, {0, 10}, {}},
        {{0, 10}, -2.0, {0, 10}, {}},
    };
    for (const Case& c : cases) {
        CAxiBase b;
        for (size_t i = 0; i < c.knots.size(); ++i) b.PutKnot(static_cast<int>(i), c.knots[i]);
        // The tail is filled with knots and a cross position beforehand, so that leftovers from
        // its earlier content would show up in the checks.
        auto tail = MakeBase({1.0, 2.0, 3.0});
        tail->SetCrossPosition(2.5);
        b.SplitAt(c.z, tail.get());
        EXPECT_EQ(Knots(b), c.kept) << "split at " << c.z;
        ASSERT_EQ(tail->GetKnotCount(), static_cast<int>(c.tail.size())) << c.z;
        for (size_t i = 0; i < c.tail.size(); ++i) EXPECT_NEAR(tail->GetKnot(static_cast<int>(i)), c.tail[i], 1e-12);
        if (c.tail.empty()) continue;
        EXPECT_EQ(tail->GetCrossPosition(), 0.0);
        EXPECT_FALSE(tail->IsModified());
        EXPECT_FALSE(tail->IsKnotModified(0));
    }
}

TEST(CAxiBaseTest, SplitKnotIsDuplicatedNotShared)
{
    auto b = MakeBase({0.0, 5.0, 10.0});
    CAxiBase tail;
    b->SplitAt(5.0, &tail);
    EXPECT_NE(b->GetAt(1), tail.GetAt(0));
    // Moving the kept end knot must leave the tail's first knot at 0, which it could not do if
    // both bases pointed at one knot object.
    b->SetKnotRaw(1, 6.0);
    EXPECT_EQ(tail.GetKnot(0), 0.0);
    b->SplitAt(3.0, b.get());  // a base is never its own tail
    EXPECT_EQ(b->GetKnotCount(), 2);
}

TEST(CAxiBaseTest, KnotCopyKeepsPositionKindAndModifiedByte)
{
    CAxiKnot k(2.5);
    k.type = '2';
    k.SetModified(true);
    const CAxiKnot copy(k);
    EXPECT_EQ(copy.z, 2.5);
    EXPECT_EQ(copy.type, '2');
    EXPECT_TRUE(copy.IsModified());
    EXPECT_EQ(CAxiKnot().type, '1');
}
