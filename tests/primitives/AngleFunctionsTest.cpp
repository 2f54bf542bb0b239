/*
 * Checks the free angle functions and the range helpers, mostly through tables of inputs and
 * expected results. Angles are in radians unless a flag or a conversion says otherwise, and a ccw
 * flag picks which way round the circle is meant. Many rows sit at the seam, where pi and -pi are
 * the same direction, or just on either side of a tolerance, because those are the places where a
 * plain comparison of numbers gives another answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AngleFunctions.h"
#include "AngleTolerance.h"
#include "Interval.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

TEST(AngleFunctions, AngleDifferenceIsCounterClockwiseFromBToA)
{
    struct Case {
        double a, b;
        bool ccw;
        double out;
    };
    // The result is a - b, with a turn added when that is negative: -3 - 3 = -6 becomes about
    // 0.283. Clockwise gives the rest of the turn. The last row shows that a caller can receive a
    // tiny negative value instead of nearly a full turn.
    const Case cases[] = {
        {0.1, 0.2, true, 2 * kPi - 0.1},
        {0.2, 0.1, true, 0.1},
        {0.2, 0.1, false, 2 * kPi - 0.1},
        {-3.0, 3.0, true, 2 * kPi - 6.0},
        {1.0, 1.0, true, 0.0},
        {1.0, 1.0 + 5e-11, true, -5e-11},  // within the tolerance: no added turn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.ccw);
        EXPECT_NEAR(AngleDifference(c.a, c.b, c.ccw), c.out, kAngleTolerance);
    }
}

TEST(AngleFunctions, AddAngleWrapsOnceAndStores)
{
    struct Case {
        double a, d, out;
    };
    // 3 + 1 = 4 passes pi and becomes about -2.283. The last row ends near 13.7, still out of
    // range, so a normal result depends on normal inputs.
    const Case cases[] = {
        {3.0, 1.0, 4.0 - 2 * kPi},
        {-3.0, -1.0, -4.0 + 2 * kPi},
        {1.0, 1.0, 2.0},
        {0.0, -kPi, kPi},           // -pi is carried over the seam
        {10.0, 10.0, 20.0 - 2 * kPi},  // one wrap only
    };
    for (const auto& c : cases) {
        double a = c.a;
        EXPECT_NEAR(AddAngle(&a, c.d), c.out, kAngleTolerance);
        EXPECT_NEAR(a, c.out, kAngleTolerance);
    }
}

TEST(AngleFunctions, InterpolateAngleFollowsTheDirection)
{
    struct Case {
        double a, b, t;
        bool ccw;
        double out;
    };
    // From 3 to -3 is about 0.283 counter-clockwise, with pi halfway, but 6 clockwise, with 0
    // halfway. In the last row the clockwise way is about 4.283 long; half of it leads from -1 to
    // -pi, which is reported as pi.
    const Case cases[] = {
        {3.0, -3.0, 0.5, true, kPi},
        {3.0, -3.0, 0.5, false, 0.0},
        {0.0, 1.0, 0.25, true, 0.25},
        {0.0, 1.0, 0.25, false, -0.25 * (2 * kPi - 1.0)},
        {1.0, 1.0 + 5e-11, 0.5, true, 1.0},
        {-1.0, 1.0, 0.5, false, kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.t << " " << c.ccw);
        EXPECT_NEAR(InterpolateAngle(c.a, c.b, c.t, c.ccw), c.out, 1e-10);
    }
}

// MinusPiIsOnNoArc uses only a, b and ccw, so its rows fill x and in with values nobody reads.
struct ArcCase {
    double x, a, b;
    bool ccw;
    bool in;
};

TEST(AngleFunctions, IsAngleInArc)
{
    // When a is above b, the counter-clockwise arc passes through pi: from 2 to 1 it covers
    // everything except the angles between 1 and 2. That is why 2.5 is on it and 1.5 is not,
    // although all the numbers are positive.
    const ArcCase cases[] = {
        {kPi, 3.0, -3.0, true, true},
        {-kPi + 1e-10, 3.0, -3.0, true, true},
        {0.0, 3.0, -3.0, true, false},
        {0.0, 3.0, -3.0, false, true},
        {3.0, 3.0, -3.0, false, true},  // ends are on the arc
        {0.5, 0.0, 1.0, true, true},
        {1.5, 0.0, 1.0, true, false},
        {1.5, 0.0, 1.0, false, true},
        {1.0 + 5e-11, 0.0, 1.0, true, true},
        {2.5, 2.0, 1.0, true, true},  // wraps through pi without a sign change
        {1.5, 2.0, 1.0, true, false},
        {2.0, 2.0, 1.0, true, true},
        {1.0, 2.0, 1.0, true, true},
        {-2.5, -1.0, -2.0, true, true},
        {-1.5, -1.0, -2.0, true, false},
        {0.5, 0.0, 0.0, true, false},
        {4.0, 0.0, 1.0, true, false},  // not a normal angle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " in " << c.a << ".." << c.b << " ccw " << c.ccw);
        EXPECT_EQ(IsAngleInArc(c.x, c.a, c.b, c.ccw), c.in);
    }
}

// Normal angles exclude -pi, so it is refused even by arcs that cross the seam, in both
// directions. The same direction written as pi is accepted on the arc from 3 to -3, so angles need
// normalising before this query.
TEST(AngleFunctions, MinusPiIsOnNoArc)
{
    const ArcCase arcs[] = {
        {0, -kPi, kPi, true, false}, {0, 3.0, -3.0, true, false}, {0, 0.0, 1.0, false, false},
        {0, 2.0, 1.0, true, false},
    };
    for (const auto& c : arcs) {
        EXPECT_FALSE(IsAngleInArc(-kPi, c.a, c.b, c.ccw));
        EXPECT_FALSE(IsAngleInArc(-kPi, c.a, c.b, !c.ccw));
    }
}

// An angle within the tolerance of an end counts as that end: 5e-11 short of 1 is refused, 1e-9
// short is inside.
TEST(AngleFunctions, IsAngleInsideArcKeepsClearOfTheEnds)
{
    EXPECT_TRUE(IsAngleInsideArc(0.5, 0.0, 1.0, true));
    EXPECT_FALSE(IsAngleInsideArc(0.0, 0.0, 1.0, true));
    EXPECT_FALSE(IsAngleInsideArc(1.0, 0.0, 1.0, true));
    EXPECT_FALSE(IsAngleInsideArc(1.0 - 5e-11, 0.0, 1.0, true));
    EXPECT_TRUE(IsAngleInsideArc(1.0 - 1e-9, 0.0, 1.0, true));
    EXPECT_FALSE(IsAngleInsideArc(1.5, 0.0, 1.0, true));
}

TEST(AngleFunctions, IsSameAngleAcceptsBothSidesOfTheSeam)
{
    struct Case {
        double a, b;
        bool degrees, same;
    };
    // Across the seam the tolerance is wider than elsewhere: 5e-10 apart is the same angle there,
    // while 2e-10 apart near 1 is not.
    const Case cases[] = {
        {kPi, -kPi + 5e-10, false, true},
        {1.0, 1.0 + 2e-10, false, false},
        {1.0, 1.0 + 5e-11, false, true},
        {kPi, -kPi + 2e-9, false, false},
        {180.0, -180.0, true, true},
        {180.0, -179.9999999, true, false},
        {90.0, 90.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(IsSameAngle(c.a, c.b, c.degrees), c.same);
    }
}

TEST(AngleFunctions, DegreesToRadiansUsesTheFifteenDigitPi)
{
    double a = 180.0;
    double b = -90.0;
    DegreesToRadians(&a, &b);
    // This factor is slightly below pi / 180, so 180 degrees comes out about 3e-15 under kPi;
    // hence the looser bound on the next check.
    EXPECT_DOUBLE_EQ(a, 180.0 * 0.017453292519943278);
    EXPECT_NEAR(a, kPi, 1e-14);
    EXPECT_NEAR(b, -kPi / 2, 1e-14);
}

// Halves go towards minus infinity, not towards zero: 2.5 gives 2 and -2.5 gives -3, as ceil(x -
// 0.5) would.
TEST(AngleFunctions, RoundToIntRoundsExactHalvesDown)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {2.51, 3}, {-0.5, -1}, {-2.5, -3}, {-2.49, -2}, {0.0, 0}, {3.0, 3}, {-3.0, -3},
    };
    for (const auto& [x, n] : cases) {
        EXPECT_EQ(RoundToInt(x), n) << x;
    }
}

TEST(AngleFunctions, RangeTestsAndTheTwoClamps)
{
    EXPECT_TRUE(IsInRange(1.0 + 1e-10, 1.0, 0.0));  // ends in either order, with tolerance
    EXPECT_FALSE(IsInRange(1.0 + 2e-10, 0.0, 1.0));
    EXPECT_TRUE(Interval::IsInRange(-1e-10, 1.0, 0.0));
    EXPECT_FALSE(Interval::IsBetween(1.0 + 1e-12, 0.0, 1.0));  // no tolerance
    EXPECT_TRUE(Interval::IsBetween(0.5, 1.0, 0.0));

    struct Case {
        double x, lo, hi, out;
    };
    // The free Clamp takes the value first; Interval::Clamp takes it last.
    const Case cases[] = {
        {-1.0, 0.0, 2.0, 0.0}, {1.0, 0.0, 2.0, 1.0}, {3.0, 0.0, 2.0, 2.0}, {2.0, 0.0, 2.0, 2.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clamp(c.x, c.lo, c.hi), c.out);
        EXPECT_EQ(Interval::Clamp(c.lo, c.hi, c.x), c.out);
    }
    // The ends are 2 and 0 here, so 3 is cut to 2 and, on the next line, -1 is raised to 0.
    EXPECT_EQ(Interval::Clamp(2.0, 0.0, 3.0), 2.0);  // ends in either order
    EXPECT_EQ(Interval::Clamp(2.0, 0.0, -1.0), 0.0);
    EXPECT_EQ(Interval::Clamp(0.0, 2.0, 1.0), 1.0);
}

}  // namespace
