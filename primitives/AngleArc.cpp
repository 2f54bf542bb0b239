/*
 * Combines the ends of an arc with a state that takes precedence over them: full and empty arcs
 * are answered before the ends are looked at. Set and Assign derive the state from the ends, and
 * the queries pass partial arcs on to the shared angle functions.
 */
#include "AngleArc.h"

#include <cmath>

#include "AngleFunctions.h"
#include "AngleInterval.h"
#include "NumericConstants.h"

namespace {

// True when o is an arc of angles (of either class) in the empty state.
bool IsEmptyArc(const Interval& o)
{
    // The kind number stands for the object's real class, so each static_cast is valid only behind
    // its own test.
    if (o.GetKind() == 2) {
        return static_cast<const AngleArc&>(o).IsEmpty();
    }
    if (o.GetKind() == 1) {
        const auto& a = static_cast<const AngleInterval&>(o);
        return a.angular != 0 && a.IsEmpty();
    }
    return false;
}

}  // namespace

AngleArc::AngleArc() : Interval(0.0, 0.0) {}

AngleArc& AngleArc::operator=(const Interval& o)
{
    Assign(o);
    return *this;
}

void AngleArc::Set(double a, double b)
{
    a = NormalizeAngle(a);
    b = NormalizeAngle(b);
    if (b > num::kPi - num::kTolerance && a < -num::kPi + num::kTolerance9) {
        SetFull();
        return;
    }
    min = a;
    max = b;
    // Set(1, 2) gives a partial arc, while Set(3, -3) would have to pass through pi and gives an
    // empty one. The tolerance keeps an arc with equal ends partial.
    state = a - num::kTolerance <= b ? arc::kPartial : arc::kEmpty;
}

void AngleArc::SetFull()
{
    state = arc::kFull;
    // Equal ends are also what Assign reads as a full circle.
    min = max = num::kPi;
}

bool AngleArc::Assign(const Interval& o)
{
    const bool changed = Interval::Assign(o);
    // An empty arc keeps arbitrary ends; they must not turn its copy into an arc or a circle.
    if (IsEmptyArc(o)) {
        state = arc::kEmpty;
    } else {
        state = IsSameAngle(min, max, false) ? arc::kFull : arc::kPartial;
    }
    return changed;
}

bool AngleArc::Contains(double x) const
{
    if (IsFull()) {
        return true;
    }
    if (IsEmpty()) {
        return false;
    }
    return IsAngleInArc(x, min, max, !inverted);
}

bool AngleArc::ContainsArc(const AngleArc& o) const
{
    if (IsFull()) {
        return true;
    }
    if (IsEmpty()) {
        return o.IsEmpty();
    }
    // Having both ends inside is not enough, since o may run the other way round. With this arc
    // from 0 to 2, the middle of the gap is about -2.14; an inverted o from 0.5 to 1.5 has both
    // ends inside but covers that point, so it is refused.
    const double gapMiddle = InterpolateAngle(max, min, 0.5, !inverted);
    return Contains(o.min) && Contains(o.max) && !o.Contains(gapMiddle);
}

double AngleArc::GetFraction(double x) const
{
    if (IsFull()) {
        return 0.0;
    }
    // For an arc from 0 to 2, x = 1 gives 0.5. An x outside the arc is not clamped: -1 is taken as
    // 5.28 and gives about 2.64.
    const double span = AngleDifference(max, min, true);
    if (std::fabs(span) <= num::kTolerance) {
        return 0.0;
    }
    return AngleDifference(x, min, true) / span;
}
