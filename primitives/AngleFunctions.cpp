/*
 * Does arithmetic on a circle that is cut at pi. Where an arc crosses the cut, the functions add a
 * full turn to one end, split the arc in two or test its complement. They correct by one turn at
 * most, so angles should be normalised before they are passed in.
 */
#include "AngleFunctions.h"

#include <cmath>
#include <utility>

#include "AngleValue.h"
#include "NumericConstants.h"

double NormalizeAngle(double a)
{
    return AngleValue(a).Get();
}

bool IsNormalAngle(double a)
{
    return -num::kPi + num::kTolerance <= a && a <= num::kPi + num::kTolerance;
}

// Adding 1 to 3 gives 4, which is past pi and becomes about -2.28. A sum of exactly -pi is moved
// to +pi.
double AddAngle(double* a, double d)
{
    double s = *a + d;
    if (s > num::kPi + num::kTolerance) {
        s -= num::kTwoPi;
    } else if (s < -num::kPi + num::kTolerance) {
        s += num::kTwoPi;
    }
    *a = s;
    return s;
}

double AngleDifference(double a, double b, bool ccw)
{
    // An a below b by less than the tolerance is not lifted, so rounding gives a tiny negative
    // result instead of almost a full turn. For a = -3 and b = 3 the difference is about 0.28.
    if (a + num::kTolerance < b) {
        a += num::kTwoPi;
    }
    const double d = a - b;
    return ccw ? d : num::kTwoPi - d;
}

double InterpolateAngle(double a, double b, double t, bool ccw)
{
    if (std::fabs(b - a) < num::kTolerance) {
        return a;
    }
    // Going clockwise from a to b is the counter-clockwise way from b to a, read backwards. From 1
    // to 0 with t = 0.25 becomes 0 to 1 with t = 0.75, which gives 0.75.
    if (!ccw) {
        std::swap(a, b);
        t = 1.0 - t;
    }
    if (b + num::kTolerance < a) {
        b += num::kTwoPi;
    }
    return NormalizeAngle((1.0 - t) * a + t * b);
}

bool IsAngleInArc(double x, double a, double b, bool ccw)
{
    // An angle outside the normal range, -pi included, makes the answer false, so callers must
    // normalise first.
    if (!IsNormalAngle(x) || !IsNormalAngle(a) || !IsNormalAngle(b)) {
        return false;
    }
    if (!ccw) {
        std::swap(a, b);
    }
    // The arc crosses the cut and is tested as two pieces: from 3 to -3, the angle 3.1 falls in
    // the first and -3.1 in the second.
    if (a > 0.0 && b < 0.0) {
        return IsInRange(x, a, num::kPi) || IsInRange(x, -num::kPi, b);
    }
    if (a <= b) {
        return IsInRange(x, a, b);
    }
    // The arc wraps through pi without a change of sign: it is the complement of (b, a).
    if (IsSameAngle(x, a, false) || IsSameAngle(x, b, false)) {
        return true;
    }
    // The range test includes its ends, so without the return above, negating it would exclude a
    // and b from the arc. Here b is less than a, so the recursive call ends in the plain range
    // test.
    return !IsAngleInArc(x, b, a, true);
}

bool IsAngleInsideArc(double x, double a, double b, bool ccw)
{
    // The absolute value matters for an x just below an end, where the difference is a tiny
    // negative number.
    return IsAngleInArc(x, a, b, ccw) && std::fabs(AngleDifference(x, a, true)) > num::kTolerance &&
           std::fabs(AngleDifference(x, b, true)) > num::kTolerance;
}

bool IsSameAngle(double a, double b, bool degrees)
{
    if (std::fabs(a - b) < num::kTolerance) {
        return true;
    }
    if (degrees) {
        DegreesToRadians(&a, &b);
    }
    // Both sides of the cut are the same direction: 180 and -180 degrees differ as numbers but
    // match here.
    return std::fabs(std::fabs(a) - num::kPi) < num::kTolerance9 &&
           std::fabs(std::fabs(b) - num::kPi) < num::kTolerance9;
}

void DegreesToRadians(double* a, double* b)
{
    *a *= num::kDegToRad;
    *b *= num::kDegToRad;
}

bool IsInRange(double x, double a, double b)
{
    if (a > b) {
        std::swap(a, b);
    }
    return a - num::kTolerance <= x && x <= b + num::kTolerance;
}

int RoundToInt(double x)
{
    // Starting from the floor treats both signs alike: -2.4 lies 0.6 above -3 and becomes -2.
    const double n = std::floor(x);
    return static_cast<int>(x - n > 0.5 ? n + 1.0 : n);
}

double Clamp(double x, double lo, double hi)
{
    if (x < lo) {
        return lo;
    }
    // A NaN fails both comparisons and comes out as hi.
    return x <= hi ? x : hi;
}
