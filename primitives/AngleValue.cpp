#include "AngleValue.h"

#include <cmath>

#include "NumericConstants.h"

void AngleValue::Set(double rad)
{
    value = rad;
    Normalize();
}

// Works on whole half turns so that values near the seam land on +pi, never on -pi.
void AngleValue::Normalize()
{
    double halfTurns = 0.0;
    const double r = std::modf(value / num::kPi, &halfTurns) * num::kPi;
    const bool even = std::fmod(halfTurns, 2.0) == 0.0;
    if (even) {
        value = std::fabs(num::kPi + r) < num::kTolerance ? num::kPi : r;
    } else if (std::fabs(r) < num::kTolerance) {
        value = num::kPi;
    } else {
        value = r <= 0.0 ? num::kPi + r : r - num::kPi;
    }
}

bool AngleValue::IsNormalized() const
{
    return -num::kPi - num::kTolerance <= value && value <= num::kPi + num::kTolerance;
}

AngleValue AngleValue::operator+=(AngleValue other)
{
    Set(value + other.value);
    return *this;
}

AngleValue AngleValue::operator-=(AngleValue other)
{
    Set(value - other.value);
    return *this;
}

AngleValue AngleValue::operator-(AngleValue other) const
{
    return AngleValue(value - other.value);
}

AngleValue AngleValue::Interpolate(AngleValue other, double t) const
{
    const AngleValue d = other - *this;
    return AngleValue(value + t * d.value);
}
