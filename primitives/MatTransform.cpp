// Rotations, rigid inverses and non-parallel vectors built on Mat.
#include "Mat.h"
#include "NumericConstants.h"

#include <cmath>

// Builds the axis-angle rotation, which needs a unit axis and an angle in radians. A quarter turn
// about (0, 0, 1) takes (1, 0, 0) to (0, 1, 0).
void Mat::SetRotation(double angle, const Mat& axis)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double a[3] = {axis(1), axis(2), axis(3)};
    const double cross[3][3] = {{0.0, -a[2], a[1]}, {a[2], 0.0, -a[0]}, {-a[1], a[0], 0.0}};
    Mat rotation(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rotation.Element(i + 1, j + 1) = (i == j ? c : 0.0) + (1.0 - c) * a[i] * a[j] + s * cross[i][j];
    Embed(rotation);
}

// Inverts [R t; 0 1] without elimination: the inverse of a rotation is its transpose, and the new
// translation is minus that transpose times t.
void Mat::InvertRigid()
{
    if (rows != cols) return;
    const int n = rows;
    Mat t(n, 1);
    // The translation must be saved before Transpose moves it into the last row.
    t.GetColumn(*this, n);
    t(n) = 0.0;
    Transpose();
    t.PreMultiply(*this);
    for (int i = 1; i < n; ++i) {
        Element(i, n) = -t(i);
        Element(n, i) = 0.0;
    }
}

void Mat::GetNonParallel(Mat& out) const
{
    out.Assign(*this);
    int first = 0;
    while (first < size && std::fabs(data[first]) <= num::kTolerance) ++first;
    if (first == size) return;
    int second = first + 1;
    while (second < size && std::fabs(data[second]) <= num::kTolerance) ++second;
    double* values = out.GetData();
    // Flipping one of two nonzero components turns (1, 2, 0) into (-1, 2, 0). With a single one,
    // another is set instead: (0, 0, 5) becomes (1, 0, 5).
    if (second < size)
        values[first] = -values[first];
    else if (first == size - 1)
        values[0] = 1.0;
    else
        values[size - 1] = 1.0;
}
