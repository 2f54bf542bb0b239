/*
 * Copies, checks and scales a tagged triple of doubles, exchanging it with matrix vectors through
 * 1-based element access.
 */
#include "Vector3Value.h"

#include <cmath>

#include "Mat.h"
#include "NumericConstants.h"

void Vector3Value::Clear()
{
    *this = Vector3Value();
}

void Vector3Value::GetVector(Mat& v) const
{
    v(1) = x;
    v(2) = y;
    v(3) = z;
}

void Vector3Value::SetVector(const Mat& v)
{
    x = v(1);
    y = v(2);
    z = v(3);
}

bool Vector3Value::IsValid() const
{
    // The bound itself passes; a NaN fails, since its comparisons are false.
    return std::fabs(x) <= num::kCoordinateBound && std::fabs(y) <= num::kCoordinateBound &&
           std::fabs(z) <= num::kCoordinateBound;
}

void Vector3Value::Add(const Vector3Value& o)
{
    x += o.x;
    y += o.y;
    z += o.z;
}

double Vector3Value::GetLength() const
{
    return std::sqrt(x * x + y * y + z * z);
}

bool Vector3Value::Normalize()
{
    const double length = GetLength();
    // Tested before dividing, so a zero vector never reaches the division. (3, 0, 4) has length 5
    // and becomes (0.6, 0, 0.8).
    if (length < num::kTolerance) {
        return false;
    }
    x /= length;
    y /= length;
    z /= length;
    return true;
}

void Vector3Value::Copy(const Vector3Value& o)
{
    x = o.x;
    y = o.y;
    z = o.z;
}
