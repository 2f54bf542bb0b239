#include "AngleInterval.h"

#include <cmath>

#include "AngleFunctions.h"
#include "NumericConstants.h"

namespace {

constexpr double kHalfTurnDegrees = 180.0;

// Only angular value 1 moves the ends of a full or empty arc; other non-zero values keep them.
constexpr int kAngularWithEnds = 1;

}  // namespace

AngleInterval& AngleInterval::operator=(const AngleInterval& o)
{
    Assign(o);
    return *this;
}

AngleInterval& AngleInterval::operator=(const Interval& o)
{
    Assign(o);
    return *this;
}

void AngleInterval::Set(double a, double b)
{
    if (!IsAngular()) {
        Interval::Set(a, b);
        return;
    }
    a = NormalizeAngle(a);
    b = NormalizeAngle(b);
    if (b > num::kPi - num::kTolerance && a < -num::kPi + num::kTolerance9) {
        SetFull();
        return;
    }
    min = a;
    max = b;
    state = arc::kPartial;
}

bool AngleInterval::IsFull() const
{
    return IsAngular() ? state == arc::kFull : IsWhole();
}

bool AngleInterval::IsEmpty() const
{
    return IsAngular() ? state == arc::kEmpty : Interval::IsEmpty();
}

double AngleInterval::HalfTurn() const
{
    return degrees ? kHalfTurnDegrees : num::kPi;
}

void AngleInterval::SetFull()
{
    if (!IsAngular()) {
        SetWhole(true);
        return;
    }
    if (angular == kAngularWithEnds) {
        min = max = HalfTurn();
    }
    state = arc::kFull;
}

void AngleInterval::SetEmpty()
{
    if (!IsAngular()) {
        Interval::SetEmpty();
        return;
    }
    if (angular == kAngularWithEnds) {
        min = max = HalfTurn();
    }
    state = arc::kEmpty;
}

bool AngleInterval::Contains(double x) const
{
    if (!IsAngular()) {
        return Interval::Contains(x);
    }
    if (state == arc::kFull) {
        return true;
    }
    // The empty arc keeps its ends at pi, which the arc test would otherwise accept.
    if (state == arc::kEmpty) {
        return false;
    }
    AngleInterval r(*this);
    r.ToRadians(x);
    return IsAngleInArc(x, r.min, r.max, !r.inverted);
}

bool AngleInterval::ContainsInterval(const AngleInterval& o) const
{
    if (!IsAngular()) {
        return Interval::ContainsInterval(o);
    }
    if (state == arc::kFull) {
        return true;
    }
    if (state == arc::kEmpty) {
        return o.IsEmpty();
    }
    AngleInterval r(*this);
    r.ToRadians();
    double gapMiddle = InterpolateAngle(r.max, r.min, 0.5, true);
    if (degrees) {
        gapMiddle *= num::kRadToDeg;
    }
    return Contains(o.min) && Contains(o.max) && !o.Contains(gapMiddle);
}

bool AngleInterval::Assign(const Interval& o)
{
    const bool changed = Interval::Assign(o);
    if (o.GetKind() == 1) {
        const auto& a = static_cast<const AngleInterval&>(o);
        state = a.state;
        degrees = a.degrees;
        angular = a.angular;
    }
    if (!IsAngular()) {
        return changed;
    }
    if (IsSameAngle(min, max, degrees)) {
        SetCoincidingState(o);
    } else {
        state = arc::kPartial;
    }
    return changed;
}

// Coinciding ends are ambiguous: an angular source says itself whether it is full or empty; for
// any other source, ends at pi mean the full circle.
void AngleInterval::SetCoincidingState(const Interval& o)
{
    if (o.GetKind() == 1 && static_cast<const AngleInterval&>(o).IsAngular()) {
        return;
    }
    const double end = degrees ? min * num::kDegToRad : min;
    if (std::fabs(end - num::kPi) <= num::kTolerance) {
        state = arc::kFull;
    }
}

void AngleInterval::Unite(const AngleInterval& o)
{
    if (!IsAngular()) {
        Interval::Unite(o);
        return;
    }
    if (o.IsEmpty() || ContainsInterval(o)) {
        return;
    }
    // The state goes with the range: a full operand must leave this full, not a point at pi.
    if (IsEmpty() || o.ContainsInterval(*this)) {
        min = o.min;
        max = o.max;
        inverted = o.inverted;
        state = o.state;
        return;
    }
    const bool holdsMin = Contains(o.min);
    // Both ends of the operand inside while the operand is not: it runs through the gap, and
    // the two arcs together cover the circle.
    if (holdsMin && Contains(o.max)) {
        SetFull();
        return;
    }
    if (holdsMin) {
        max = o.max;
    } else {
        min = o.min;
    }
}

bool AngleInterval::Include(double x)
{
    if (Interval::IsEmpty()) {
        min = max = x;
        return true;
    }
    bool changed = false;
    if (x < min - num::kTolerance) {
        min = x;
        changed = true;
    }
    if (x > max + num::kTolerance) {
        max = x;
        changed = true;
    }
    return changed;
}

void AngleInterval::ToRadians()
{
    ConvertToRadians();
}

bool AngleInterval::ToRadians(double& x)
{
    if (!ConvertToRadians()) {
        return false;
    }
    x *= num::kDegToRad;
    return true;
}

bool AngleInterval::ConvertToRadians()
{
    if (!degrees) {
        return false;
    }
    degrees = false;
    Interval::DegreesToRadians();
    return true;
}
