/*
 * Keeps a range as two ends and an inverted flag, and reads its special states from the ends
 * themselves: min above max is empty, and ends close to the largest magnitude are unbounded.
 * Contains and IsWhole take the flag into account, and ContainsInterval and GetNearest build on
 * them. Unite, Extend, Intersect and MakeSymmetric work on the bare ends and do not look at the
 * flag.
 */
#include "Interval.h"

#include <algorithm>
#include <cmath>

#include "AngleFunctions.h"
#include "NumericConstants.h"

namespace {

// Ends beyond this count as unbounded, so that arithmetic on 1.7e308 does not lose the property.
constexpr double kUnboundedLimit = 0.9 * num::kUnbounded;

// Kept clear of -pi so that normalisation does not fold the start onto +pi.
constexpr double kFullCircleStart = -num::kPi + 1.5 * num::kTolerance;

// This pair has length -1, which GetNonNegativeLength turns into 0.
constexpr double kEmptyMin = 0.0;
constexpr double kEmptyMax = -1.0;

bool Differs(double a, double b)
{
    return std::fabs(a - b) > num::kTolerance;
}

}  // namespace

Interval::Interval() : min(-num::kUnbounded), max(num::kUnbounded) {}

Interval::Interval(double lo, double hi) : min(lo), max(hi) {}

void Interval::Set(double lo, double hi)
{
    min = lo;
    max = hi;
}

void Interval::Get(double& lo, double& hi) const
{
    lo = min;
    hi = max;
}

void Interval::SetSorted(double a, double b)
{
    min = std::min(a, b);
    max = std::max(a, b);
}

// The ends are copied even when the answer is false, so a shift within the tolerance is still
// taken over. A change of the flag alone is not reported.
bool Interval::Assign(const Interval& o)
{
    const bool changed = Differs(min, o.min) || Differs(max, o.max);
    min = o.min;
    max = o.max;
    inverted = o.inverted;
    return changed;
}

void Interval::Reset()
{
    SetEmpty();
    inverted = false;
}

void Interval::SetEmpty()
{
    min = kEmptyMin;
    max = kEmptyMax;
}

void Interval::SetWhole(bool whole)
{
    // False selects the full circle of angles, not the empty range.
    if (!whole) {
        SetFullCircle();
        return;
    }
    // An inverted whole has both ends at +kUnbounded: the gap it leaves out shrinks to a point
    // beyond every ordinary value.
    min = inverted ? num::kUnbounded : -num::kUnbounded;
    max = num::kUnbounded;
}

void Interval::SetFullCircle()
{
    Set(kFullCircleStart, num::kPi);
}

bool Interval::IsUnbounded(bool lower) const
{
    return lower ? min < -kUnboundedLimit : max > kUnboundedLimit;
}

bool Interval::IsWhole() const
{
    if (inverted) {
        return min > kUnboundedLimit && max > kUnboundedLimit;
    }
    return IsUnbounded(true) && IsUnbounded(false);
}

void Interval::SetInverted(bool inv)
{
    // Asked before the flag changes, since IsWhole reads the ends differently for each flag. A
    // whole range stays whole: its ends are rewritten for the new flag instead of turning into
    // their complement.
    const bool whole = IsWhole();
    inverted = inv;
    if (whole) {
        SetWhole(true);
    }
}

bool Interval::Contains(double x) const
{
    const bool inside = IsInRange(x, min, max);
    // The ends belong to an inverted interval too: with the gap [2, 5] it holds 1, 2 and 5 but not
    // 3.
    return inverted ? IsEndPoint(x) || !inside : inside;
}

bool Interval::ContainsInterval(const Interval& o) const
{
    if (inverted == o.inverted) {
        return Contains(o.min) && Contains(o.max);
    }
    // A plain range can hold the unbounded outside of another only when it is whole itself.
    if (!inverted) {
        return IsWhole();
    }
    if (IsEmpty()) {
        return o.IsEmpty();
    }
    // A plain range must lie wholly on one side of the gap, with the tolerance allowed at the
    // ends: for the gap [2, 5], [0, 2] passes and [1, 3] does not.
    return o.max < min + num::kTolerance || o.min > max - num::kTolerance;
}

bool Interval::IsEndPoint(double x) const
{
    return std::fabs(x - min) <= num::kTolerance || std::fabs(x - max) <= num::kTolerance;
}

double Interval::GetNearest(double x) const
{
    if (Contains(x)) {
        return x;
    }
    // A tie goes to max: 4 in the gap [2, 6] gives 6.
    return std::fabs(x - min) < std::fabs(x - max) ? min : max;
}

double Interval::GetNonNegativeLength() const
{
    return std::max(GetLength(), 0.0);
}

void Interval::Unite(const Interval& o)
{
    if (o.IsEmpty()) {
        return;
    }
    if (IsEmpty()) {
        Interval::Assign(o);
        return;
    }
    min = std::min(min, o.min);
    max = std::max(max, o.max);
}

// Tells whether an end moved, comparing exactly and without the tolerance. Unlike Unite, an empty
// interval takes over only the ends and keeps its own flag.
bool Interval::Extend(const Interval& o)
{
    if (o.IsEmpty()) {
        return false;
    }
    if (IsEmpty()) {
        min = o.min;
        max = o.max;
        return true;
    }
    bool changed = false;
    if (o.min < min) {
        min = o.min;
        changed = true;
    }
    if (o.max > max) {
        max = o.max;
        changed = true;
    }
    return changed;
}

bool Interval::Intersect(const Interval& o)
{
    const double e = num::kTolerance;
    if (max + e < o.min || min - e > o.max) {
        SetEmpty();
        return true;
    }
    // Whichever range starts later gives min and the one that ends earlier gives max: [0, 5] with
    // [3, 8] becomes [3, 5], and [4, 9] with [3, 8] becomes [4, 8]. A min within the tolerance of
    // the operand's snaps to it.
    if (min - e <= o.min) {
        max = max - e <= o.max ? max : o.max;
        min = o.min;
    } else if (max + e >= o.max) {
        max = o.max;
    }
    return !IsEmpty();
}

bool Interval::MakeSymmetric()
{
    // The larger magnitude wins, so [-2, 5] becomes [-5, 5]. Set is virtual, so a derived class
    // applies its own rules to the new ends.
    const double m = std::max(std::fabs(min), std::fabs(max));
    const bool changed = Differs(min, -m) || Differs(max, m);
    Set(-m, m);
    return changed;
}

void Interval::DegreesToRadians()
{
    ::DegreesToRadians(&min, &max);
}

double Interval::GetCosineSample(int i, int n, bool crowdAtMin) const
{
    // No intervals to space: the one sample is where sampling starts.
    if (n <= 0) {
        return min;
    }
    const int k = crowdAtMin ? i : n - i;
    // The weight w falls from 1 at k = 0 to 0 at k = n, slowly at first, which crowds the samples.
    // For [0, 1], n = 2 and i = 1, w is about 0.707: the sample is 0.293 when crowding at min and
    // 0.707 at max.
    const double w = std::cos(k * num::kPi / (2.0 * n));
    return crowdAtMin ? (1.0 - w) * max + w * min : (1.0 - w) * min + w * max;
}

bool Interval::IsInRange(double x, double a, double b)
{
    return ::IsInRange(x, a, b);
}

bool Interval::IsBetween(double x, double a, double b)
{
    if (a > b) {
        std::swap(a, b);
    }
    return a <= x && x <= b;
}

double Interval::Clamp(double a, double b, double x)
{
    if (IsBetween(x, a, b)) {
        return x;
    }
    return std::fabs(x - a) < std::fabs(x - b) ? a : b;
}
