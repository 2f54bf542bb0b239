// Arithmetic, measures and comparisons of Mat.
#include "Mat.h"
#include "NumericConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// operator- reports its mismatch with the same text as operator+.
constexpr const char* kDimensionMismatch = "Mat::operator+(): different matrix dimentions";

// The number of elements that two element-wise operands both have: a valid caller passes at
// least this matrix's count, so the bound only keeps a faulty caller inside both buffers.
int CommonCount(const Mat& a, const Mat& b) { return std::min(a.GetSize(), b.GetSize()); }

}  // namespace

Mat Mat::operator+(const Mat& m) const
{
    if (!IsSameSize(m)) throw CMatrExeption(kDimensionMismatch);
    Mat sum(*this);
    return sum += m;
}

Mat Mat::operator-(const Mat& m) const
{
    if (!IsSameSize(m)) throw CMatrExeption(kDimensionMismatch);
    Mat difference(*this);
    return difference -= m;
}

Mat& Mat::operator+=(const Mat& m)
{
    const int n = CommonCount(*this, m);
    for (int k = 0; k < n; ++k) data[k] += m.data[k];
    return *this;
}

Mat& Mat::operator-=(const Mat& m)
{
    const int n = CommonCount(*this, m);
    for (int k = 0; k < n; ++k) data[k] -= m.data[k];
    return *this;
}

Mat& Mat::operator*=(double s)
{
    for (int k = 0; k < size; ++k) data[k] *= s;
    return *this;
}

Mat operator*(double s, const Mat& m)
{
    Mat scaled(m);
    return scaled *= s;
}

Mat Mat::operator*(const Mat& b) const
{
    Mat product(rows, b.cols);
    // A faulty caller whose inner dimensions differ gets the product over the shared ones.
    const int inner = std::min(cols, b.rows);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= b.cols; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= inner; ++k) sum += Element(i, k) * b.Element(k, j);
            product.Element(i, j) = sum;
        }
    return product;
}

void Mat::SetProduct(const Mat& a, const Mat& b)
{
    const Mat product = a * b;  // a or b may be this
    Resize(product.rows, product.cols);
    SetValues(product.data);
}

void Mat::PreMultiply(const Mat& m)
{
    const Mat product = m * *this;
    CopyValues(product);
}

void Mat::Transpose()
{
    if (data == nullptr) return;
    if (rows == 1 && cols == 1) return;
    const Mat original(*this);
    std::swap(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) Element(i, j) = original.Element(j, i);
}

double Mat::Dot(const Mat& m) const
{
    const int n = CommonCount(*this, m);
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += data[k] * m.data[k];
    return sum;
}

double Mat::SquaredNorm() const { return Dot(*this); }

double Mat::Norm() const { return std::sqrt(SquaredNorm()); }

double Mat::SquaredDistance(const Mat& m) const
{
    const int n = CommonCount(*this, m);
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += (data[k] - m.data[k]) * (data[k] - m.data[k]);
    return sum;
}

// Components beyond the square root of the largest double overflow their squares: such a vector
// is measured in units of its largest component instead, or it would come out as a zero vector
// reported as normalised.
double Mat::ScaledNorm() const
{
    double scale = 0.0;
    for (int k = 0; k < size; ++k) scale = std::max(scale, std::fabs(data[k]));
    if (!std::isfinite(scale) || scale == 0.0) return scale;
    double sum = 0.0;
    for (int k = 0; k < size; ++k) sum += (data[k] / scale) * (data[k] / scale);
    return scale * std::sqrt(sum);
}

// A vector with an infinite or undefined component has no direction and stays as it is.
bool Mat::Normalize()
{
    double norm = Norm();
    if (std::isinf(norm)) norm = ScaledNorm();
    if (!std::isfinite(norm) || norm < num::kTolerance) return false;
    // A vector of unit length to the last bits stays as it is: dividing by a norm a bit away
    // from 1 would move it by a bit each time, so a direction loaded and saved again would
    // drift with every round.
    if (std::fabs(norm - 1.0) <= 2.0 * std::numeric_limits<double>::epsilon()) return true;
    for (int k = 0; k < size; ++k) data[k] /= norm;
    return true;
}

bool Mat::IsOrthogonal(const Mat& m) const { return std::fabs(Dot(m)) <= num::kTolerance; }

bool Mat::IsEqual(const Mat& m) const
{
    if (m.data == nullptr) return data == nullptr;
    // Shapes are not compared, but m must hold every element this one compares.
    if (data == nullptr || m.size < size) return false;
    for (int k = 0; k < size; ++k)
        if (std::fabs(data[k] - m.data[k]) > num::kTolerance) return false;
    return true;
}

double Mat::GetExtremum(bool largest) const
{
    double extremum = largest ? -num::kUnbounded : num::kUnbounded;
    for (int k = 0; k < size; ++k) extremum = largest ? std::max(extremum, data[k]) : std::min(extremum, data[k]);
    return extremum;
}
