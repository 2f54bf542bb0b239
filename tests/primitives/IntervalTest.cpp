/*
 * Exercises a numeric range held as two public doubles, min and max, plus a mode flag that turns
 * it into its complement. A typical test builds a range, applies one operation and reads both ends
 * back, because several operations rewrite the ends and also report through their return value.
 * Two conventions run through the cases: the pair 0 and -1 stands for the empty range, and several
 * comparisons accept a difference of 5e-11 but not one of 2e-10. The tables keep operands,
 * expected ends and expected result together on one row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Interval.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

// Compares the ends as they are stored, so a reversed or empty pair shows up unchanged.
// EXPECT_DOUBLE_EQ allows 4 units in the last place, far less than the range's own tolerance, so
// an end that is 5e-11 away from 1 still fails.
void ExpectRange(const Interval& i, double lo, double hi)
{
    EXPECT_DOUBLE_EQ(i.min, lo);
    EXPECT_DOUBLE_EQ(i.max, hi);
}

TEST(Interval, DefaultIsWholeAndEmptyIsZeroToMinusOne)
{
    Interval i;
    EXPECT_EQ(i.GetKind(), 0);
    EXPECT_TRUE(i.Contains(1e300));
    EXPECT_TRUE(i.IsWhole());
    EXPECT_TRUE(i.IsUnbounded(true));
    EXPECT_TRUE(i.IsUnbounded(false));
    EXPECT_FALSE(i.IsEmpty());
    i.SetEmpty();
    ExpectRange(i, 0.0, -1.0);
    EXPECT_TRUE(i.IsEmpty());
}

TEST(Interval, ContainsTakesTheEndsInEitherOrder)
{
    const Interval reversed(3.0, 1.0);
    EXPECT_TRUE(reversed.Contains(2.0));
    EXPECT_TRUE(reversed.Contains(3.0 + 1e-10));
    EXPECT_FALSE(reversed.Contains(0.5));
}

TEST(Interval, InvertedStandsForTheComplementWithItsEnds)
{
    Interval i(0.0, 1.0);
    i.SetInverted(true);
    // Membership in the complement of 0 to 1. Both ends belong to it, and so does 5e-11 because it
    // lies within the tolerance of the end 0, while 2e-10 is already far enough into the gap to be
    // left out.
    const std::pair<double, bool> cases[] = {
        {0.0, true}, {1.0, true}, {2.0, true}, {-1.0, true}, {0.5, false}, {5e-11, true}, {2e-10, false},
    };
    for (const auto& [x, in] : cases) {
        EXPECT_EQ(i.Contains(x), in) << x;
    }
}

TEST(Interval, WholeStaysWholeWhenTheModeChanges)
{
    Interval i;
    i.SetInverted(true);
    // In inverted mode the whole line is stored with both ends at kUnbounded, so the gap has no
    // width. The mode change has to rewrite the ends here, because -kUnbounded to kUnbounded read
    // as a complement would leave out everything between them.
    ExpectRange(i, num::kUnbounded, num::kUnbounded);
    EXPECT_TRUE(i.IsWhole());
    i.SetInverted(false);
    ExpectRange(i, -num::kUnbounded, num::kUnbounded);

    // A bounded range keeps its ends when the mode changes; just their meaning flips.
    Interval part(0.0, 1.0);
    part.SetInverted(true);
    ExpectRange(part, 0.0, 1.0);
}

TEST(Interval, SetWholeFalseGivesTheFullCircle)
{
    Interval i(0.0, 1.0);
    i.SetWhole(false);
    // -pi and pi are the same angle, so the lower end starts 1.5e-10 above -pi to keep the stored
    // ends from naming one direction twice.
    ExpectRange(i, -kPi + 1.5e-10, kPi);
    Interval j(0.0, 1.0);
    j.SetFullCircle();
    ExpectRange(j, -kPi + 1.5e-10, kPi);
}

TEST(Interval, SetGetSortedAndReset)
{
    Interval i(3.0, 1.0);
    ExpectRange(i, 3.0, 1.0);  // not sorted
    i.SetSorted(3.0, 1.0);
    ExpectRange(i, 1.0, 3.0);
    double lo = 0.0;
    double hi = 0.0;
    i.Get(lo, hi);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 3.0);
    // SetEmpty clears the ends but leaves the mode alone, so the range is still inverted
    // afterwards. Reset is the call that also returns it to the plain mode.
    i.SetInverted(true);
    i.SetEmpty();
    EXPECT_TRUE(i.IsInverted());
    i.Reset();
    ExpectRange(i, 0.0, -1.0);
    EXPECT_FALSE(i.IsInverted());
}

TEST(Interval, AssignReportsAChangeBeyondTheTolerance)
{
    Interval src(0.0, 1.0);
    src.SetInverted(true);
    // The start is 5e-11 away from that of src, which is within the tolerance, so Assign reports
    // no change but still copies the exact 0.0 and the mode. False therefore does not mean that
    // nothing was written, and a change of mode alone is not reported.
    Interval dst(5e-11, 1.0);
    EXPECT_FALSE(dst.Assign(src));
    EXPECT_TRUE(dst.IsInverted());
    EXPECT_EQ(dst.min, 0.0);
    Interval far(0.0, 2.0);
    EXPECT_TRUE(far.Assign(src));
}

TEST(Interval, Intersect)
{
    struct Case {
        double a, b, c, d;
        double lo, hi;
        bool result;
    };
    // The result takes the larger start and the smaller end. In the last row the gap of 5e-11 is
    // within the tolerance, so the range is not emptied: it ends up slightly reversed, from 1 +
    // 5e-11 to 1, and the call returns false. True does not mean overlap, as the disjoint rows
    // show.
    const Case cases[] = {
        {0, 10, 2, 3, 2, 3, true},
        {2, 3, 0, 10, 2, 3, true},
        {0, 5, 2, 8, 2, 5, true},
        {3, 10, 2, 8, 3, 8, true},
        {0, 1, 2, 3, 0, -1, true},  // disjoint: emptied, and still true
        {2, 3, 0, 1, 0, -1, true},
        {0, 1, 1, 2, 1, 1, true},   // touching ends
        {0, 1, 1 + 5e-11, 2, 1 + 5e-11, 1, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "[" << t.a << "," << t.b << "] ^ [" << t.c << "," << t.d << "]");
        Interval i(t.a, t.b);
        EXPECT_EQ(i.Intersect(Interval(t.c, t.d)), t.result);
        ExpectRange(i, t.lo, t.hi);
    }
}

TEST(Interval, GetNearest)
{
    const Interval i(0.0, 10.0);
    EXPECT_EQ(i.GetNearest(5.0), 5.0);
    EXPECT_EQ(i.GetNearest(-1.0), 0.0);
    EXPECT_EQ(i.GetNearest(11.0), 10.0);
    // The midpoint is equally far from both ends and still comes back as itself, not snapped to
    // either.
    EXPECT_EQ(Interval(0.0, 2.0).GetNearest(1.0), 1.0);
}

TEST(Interval, ContainsInterval)
{
    Interval plain(0.0, 10.0);
    // inv covers everything up to 4 and from 6 on, otherInv everything up to 3 and from 7 on. One
    // complement holds another when its own gap lies within the other's, as 4 to 6 lies within 3
    // to 7.
    Interval inv(4.0, 6.0);
    inv.SetInverted(true);
    Interval otherInv(3.0, 7.0);
    otherInv.SetInverted(true);

    EXPECT_TRUE(plain.ContainsInterval(Interval(2.0, 3.0)));
    EXPECT_FALSE(plain.ContainsInterval(Interval(2.0, 11.0)));
    EXPECT_FALSE(plain.ContainsInterval(inv));       // a plain range holds a complement only when whole
    EXPECT_TRUE(Interval().ContainsInterval(inv));
    // A plain range fits when it stays on one side of the gap. Touching the gap at 4 or 6 is
    // allowed, while 3 to 5 runs into it.
    EXPECT_TRUE(inv.ContainsInterval(Interval(0.0, 4.0)));
    EXPECT_TRUE(inv.ContainsInterval(Interval(6.0, 9.0)));
    EXPECT_FALSE(inv.ContainsInterval(Interval(3.0, 5.0)));
    EXPECT_TRUE(inv.ContainsInterval(otherInv));

    Interval emptyInv;
    emptyInv.SetEmpty();
    // Writing the field directly bypasses SetInverted, which can rewrite the ends, so the pair 0
    // and -1 is certain to stay.
    emptyInv.inverted = true;
    Interval empty;
    empty.SetEmpty();
    EXPECT_TRUE(emptyInv.ContainsInterval(empty));
    EXPECT_FALSE(emptyInv.ContainsInterval(Interval(0.0, 1.0)));
}

struct UniteCase {
    double a, b, c, d;
    double lo, hi;
};

TEST(Interval, UniteIgnoresAnEmptyOperandAndFillsAnEmptyTarget)
{
    // Taking the smaller start and larger end blindly would let the empty pair leak into a real
    // range: -10 to -5 would become -10 to -1. Disjoint operands are bridged, so 5 to 20 also
    // covers the stretch from 10 to 12 that neither had.
    const UniteCase cases[] = {
        {5, 10, 0, -1, 5, 10},   // empty operand: unchanged (never [0, 10])
        {0, -1, 5, 10, 5, 10},
        {0, -1, 0, -1, 0, -1},
        {5, 10, 1, 6, 1, 10},
        {5, 10, 12, 20, 5, 20},
        {-10, -5, 0, -1, -10, -5},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "[" << t.a << "," << t.b << "] u [" << t.c << "," << t.d << "]");
        Interval i(t.a, t.b);
        i.Unite(Interval(t.c, t.d));
        ExpectRange(i, t.lo, t.hi);
    }
}

TEST(Interval, ExtendIgnoresAnEmptyOperand)
{
    struct Case {
        double a, b, c, d;
        double lo, hi;
        bool changed;
    };
    // Growth matches Unite, but the call also tells whether an end moved. A start lower by 1e-12
    // counts as a change, unlike in Assign, which passes over 5e-11.
    const Case cases[] = {
        {5, 10, 0, -1, 5, 10, false},
        {-10, -5, 0, -1, -10, -5, false},
        {0, -1, 5, 10, 5, 10, true},
        {5, 10, 1, 6, 1, 10, true},
        {5, 10, 6, 12, 5, 12, true},
        {5, 10, 6, 7, 5, 10, false},
        {5, 10, 5 - 1e-12, 10, 5 - 1e-12, 10, true},  // no tolerance
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "[" << t.a << "," << t.b << "] + [" << t.c << "," << t.d << "]");
        Interval i(t.a, t.b);
        EXPECT_EQ(i.Extend(Interval(t.c, t.d)), t.changed);
        ExpectRange(i, t.lo, t.hi);
    }
}

TEST(Interval, MakeSymmetric)
{
    // The end of larger magnitude is kept and mirrored, so the range can grow but not shrink. An
    // already symmetric range returns false.
    Interval i(-1.0, 3.0);
    EXPECT_TRUE(i.MakeSymmetric());
    ExpectRange(i, -3.0, 3.0);
    Interval j(-2.0, 2.0);
    EXPECT_FALSE(j.MakeSymmetric());
    ExpectRange(j, -2.0, 2.0);
    Interval k(-5.0, 1.0);
    EXPECT_TRUE(k.MakeSymmetric());
    ExpectRange(k, -5.0, 5.0);
}

TEST(Interval, CosineSamplesRunFromMinToMaxAndCrowdAtOneEnd)
{
    const Interval i(0.0, 1.0);
    for (bool crowdAtMin : {true, false}) {
        EXPECT_NEAR(i.GetCosineSample(0, 4, crowdAtMin), 0.0, 1e-14);
        EXPECT_NEAR(i.GetCosineSample(4, 4, crowdAtMin), 1.0, 1e-14);
        // Starts below the range so that the first sample, about 0, also passes the strict
        // comparison.
        double previous = -1.0;
        for (int k = 0; k <= 4; ++k) {
            const double s = i.GetCosineSample(k, 4, crowdAtMin);
            EXPECT_GT(s, previous);
            previous = s;
        }
    }
    // Sample 2 of 4 falls at the angle pi/4. Crowding at min gives about 0.293 and crowding at max
    // gives the mirror image, about 0.707.
    EXPECT_NEAR(i.GetCosineSample(2, 4, true), 1.0 - std::cos(kPi / 4), 1e-15);
    EXPECT_NEAR(i.GetCosineSample(2, 4, false), std::cos(kPi / 4), 1e-15);
    // Crowding: the first step is the short one at the crowded end.
    EXPECT_LT(i.GetCosineSample(1, 4, true), 0.25);
    EXPECT_GT(i.GetCosineSample(3, 4, false), 0.75);
}

// Zero intervals leave one sample, the start of the range, in either mode and for any range.
TEST(Interval, CosineSampleOfNoIntervalsIsMin)
{
    for (const Interval& range : {Interval(0.0, 1.0), Interval(-2.0, 5.0), Interval(3.0, 3.0)}) {
        for (bool crowdAtMin : {true, false}) {
            // A negative count behaves like zero. The comparison is exact, so a NaN from dividing
            // by the count would fail it.
            EXPECT_EQ(range.GetCosineSample(0, 0, crowdAtMin), range.min) << range.min << " " << crowdAtMin;
            EXPECT_EQ(range.GetCosineSample(0, -1, crowdAtMin), range.min) << range.min << " " << crowdAtMin;
        }
    }
}

TEST(Interval, EndPointsLengthsAndDegrees)
{
    Interval i(1.0, 3.0);
    EXPECT_TRUE(i.IsEndPoint(1.0 + 5e-11));
    EXPECT_FALSE(i.IsEndPoint(1.0 + 2e-10));
    EXPECT_FALSE(i.IsEndPoint(2.0));
    EXPECT_EQ(i.GetLength(), 2.0);
    // GetLength is max minus min and keeps its sign, 1 - 3 = -2, whereas GetNonNegativeLength
    // stops at 0.
    EXPECT_EQ(Interval(3.0, 1.0).GetLength(), -2.0);
    EXPECT_EQ(Interval(3.0, 1.0).GetNonNegativeLength(), 0.0);
    Interval d(-90.0, 180.0);
    d.DegreesToRadians();
    EXPECT_NEAR(d.min, -kPi / 2, 1e-14);
    EXPECT_NEAR(d.max, kPi, 1e-14);
}

}  // namespace
