#include "AngleValue.h"

#include <cmath>

#include "NumericConstants.h"

void AngleValue::Set(double rad)
{
    value = rad;
    Normalize();
}

// Works on whole half turns so that values near the seam land on +pi, never on -pi. A value
// already in (-pi, pi] is kept as it is: dividing by pi and multiplying back would move about
// one value in ten by its last bit, and a stored angle would change with every load.
void AngleValue::Normalize()
{
    if (!(-num::kPi < value && value <= num::kPi)) value = FoldHalfTurns(value);
    if (std::fabs(num::kPi + value) < num::kTolerance) value = num::kPi;
}

// Into [-pi, pi]; the seam is left to Normalize, so that a folded value is a fixed point.
double AngleValue::FoldHalfTurns(double x)
{
    double halfTurns = 0.0;
    const double r = std::modf(x / num::kPi, &halfTurns) * num::kPi;
    if (std::fmod(halfTurns, 2.0) == 0.0) return r;
    if (std::fabs(r) < num::kTolerance) return num::kPi;
    return r <= 0.0 ? num::kPi + r : r - num::kPi;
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
