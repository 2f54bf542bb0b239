/*
 * Checks that AngleValue and the free normalising function bring angles into the range from -pi,
 * excluded, to pi, included, and agree with each other. Arithmetic and interpolation are tested
 * across the seam, where the plain number jumps by a full turn. The last two tests compare with
 * exact equality, because normalising must not disturb an angle that is already in range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AngleFunctions.h"
#include "AngleTolerance.h"
#include "AngleValue.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

struct NormalizeCase {
    double in;
    double out;
};

TEST(AngleValue, NormalisesIntoHalfOpenRangeEndingAtPi)
{
    // Just above -pi there is a snap zone: 5e-11 away becomes pi, while 2e-10 away is kept. Past
    // pi it works the same way, so pi + 2e-10 wraps to -pi + 2e-10.
    const NormalizeCase cases[] = {
        {-kPi, kPi},          {kPi, kPi},
        {3 * kPi, kPi},       {-kPi + 5e-11, kPi},
        {kPi + 5e-11, kPi},   {2 * kPi, 0.0},
        {1.5 * kPi, -0.5 * kPi}, {-1.5 * kPi, 0.5 * kPi},
        {7.0, 7.0 - 2 * kPi}, {-7.0, -7.0 + 2 * kPi},
        {0.25, 0.25},         {-kPi + 2e-10, -kPi + 2e-10},
        {kPi + 2e-10, -kPi + 2e-10}, {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(AngleValue(c.in).Get(), c.out, kAngleTolerance);
        EXPECT_NEAR(NormalizeAngle(c.in), c.out, kAngleTolerance);
        EXPECT_TRUE(AngleValue(c.in).IsNormalized());
    }
}

TEST(AngleValue, ArithmeticWrapsAndReturnsTheResult)
{
    AngleValue a(3.0);
    const AngleValue sum = (a += AngleValue(1.0));
    EXPECT_NEAR(a.Get(), 4.0 - 2 * kPi, kAngleTolerance);
    EXPECT_DOUBLE_EQ(sum.Get(), a.Get());

    AngleValue b(-3.0);
    b -= AngleValue(1.0);
    EXPECT_NEAR(b.Get(), -4.0 + 2 * kPi, kAngleTolerance);

    const AngleValue c(-3.0);
    EXPECT_NEAR((c - AngleValue(3.0)).Get(), -6.0 + 2 * kPi, kAngleTolerance);
    // Binary minus leaves its left operand alone, unlike the compound operators above.
    EXPECT_DOUBLE_EQ(c.Get(), -3.0);
}

TEST(AngleValue, InterpolatesTheShorterWayRound)
{
    struct Case {
        double from, to, t, out;
    };
    // From 3 to -3 the plain difference of -6 normalises to about 0.283; half of that added to 3
    // reaches pi.
    const Case cases[] = {
        {3.0, -3.0, 0.5, kPi},   // through the seam, not through 0
        {-3.0, 3.0, 0.5, kPi},
        {0.5, 1.5, 0.25, 0.75},
        {1.0, -1.0, 0.5, 0.0},
        {1.0, 2.0, 0.0, 1.0},
        {1.0, 2.0, 1.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(AngleValue(c.from).Interpolate(AngleValue(c.to), c.t).Get(), c.out, 1e-10);
    }
}

TEST(AngleValue, SetNormalisesAndIsNormalizedIncludesMinusPi)
{
    AngleValue a;
    EXPECT_EQ(a.Get(), 0.0);
    a.Set(-kPi);
    EXPECT_EQ(a.Get(), kPi);
    // The free test excludes -pi; the value class accepts it.
    EXPECT_FALSE(IsNormalAngle(-kPi));
    EXPECT_TRUE(IsNormalAngle(-kPi + 1e-10));
    EXPECT_TRUE(IsNormalAngle(kPi + 1e-10));
    EXPECT_FALSE(IsNormalAngle(kPi + 2e-10));
}

// Stored angles are read back through Normalize: one in (-pi, pi] (and not within the
// tolerance of -pi) must keep every bit, or a file would change with every load.
TEST(AngleValue, AnAngleInRangeKeepsEveryBit)
{
    std::vector<double> angles = {0.785398163397448,  -2.35619449019234, 0.1, -0.1, 1.0, 3.0, -3.0,
                                  kPi,                -kPi + 2e-10,      std::nextafter(kPi, 0.0)};
    constexpr int kSteps = 4096;  // evenly over the range, ends excluded
    // The first step lies about 0.0015 above -pi, well clear of the zone that snaps to pi.
    for (int i = 1; i < kSteps; ++i) angles.push_back(-kPi + 2 * kPi * i / kSteps);
    for (double a : angles) {
        SCOPED_TRACE(a);
        // Equality is exact on purpose: adding a turn and taking it off again could round away the
        // lowest bits.
        EXPECT_EQ(AngleValue(a).Get(), a);
        EXPECT_EQ(NormalizeAngle(a), a);
    }
}

TEST(AngleValue, NormalisingTwiceGivesTheBitsOfOnce)
{
    std::vector<double> angles = {18.75, -18.75, 7.0, -7.0, 100.3, 1e6, 3 * kPi + 0.1, -kPi, kPi + 5e-11, -kPi + 5e-11};
    constexpr int kSteps = 4096;  // over some forty turns either way
    // The step is 0.125, which a double holds exactly.
    for (int i = 0; i <= kSteps; ++i) angles.push_back(-256.0 + 512.0 * i / kSteps);
    for (double a : angles) {
        SCOPED_TRACE(a);
        const double once = AngleValue(a).Get();
        EXPECT_EQ(AngleValue(once).Get(), once);
        EXPECT_TRUE(IsNormalAngle(once));
    }
}

}  // namespace
