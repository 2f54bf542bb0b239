/*
 * Tests and measures points against a plane by projecting their offset from `point` onto the unit
 * normal `direction`.
 */
#include "Plane.h"

#include <cmath>

Plane::Plane() = default;

bool Plane::Contains(const Mat& p) const {
    return (p - point).IsOrthogonal(direction);
}

double Plane::GetDistance(const Mat& p, Mat* out) const {
    const double t = (p - point).Dot(direction);
    if (out != nullptr) {
        GetPointAt(t, *out);
    }
    return std::fabs(t);
}
