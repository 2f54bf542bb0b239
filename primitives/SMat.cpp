// Storage, components and products of SMat.
#include "SMat.h"
#include "NumericConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Must equal the length of inlineData, since UseStorageFor puts up to this many elements there.
constexpr int kInlineCount = 3;

}  // namespace

SMat::SMat() : SMat(0.0, 0.0, 0.0) {}

SMat::SMat(double x, double y, double z) : Mat(3, 1, false), inlineData{x, y, z} { data = inlineData; }

SMat::SMat(int rows, int cols) : Mat(0, 0, false), inlineData{}
{
    // Must precede Resize: UseStorageFor frees any buffer that is not the inline one, so data has
    // to point at the inline buffer first.
    data = inlineData;
    Resize(rows, cols);
    Fill(0.0);
}

SMat::SMat(const SMat& m) : SMat(static_cast<const Mat&>(m)) {}

SMat::SMat(const Mat& m) : Mat(0, 0, false), inlineData{}
{
    data = inlineData;
    Assign(m);
}

SMat::~SMat()
{
    if (!IsInline()) delete[] data;
    data = nullptr;  // the base destructor must not free the inline buffer
}

SMat& SMat::operator=(const SMat& m) { return *this = static_cast<const Mat&>(m); }

SMat& SMat::operator=(const Mat& m)
{
    Assign(m);
    return *this;
}

// Old elements are not carried into a new buffer. A heap buffer is kept when the new count fits
// the current size: going from 9 to 4 elements keeps it, but size is then 4, so going back to 9
// allocates again.
void SMat::UseStorageFor(int n)
{
    if (n <= kInlineCount) {
        if (!IsInline()) delete[] data;
        data = inlineData;
    } else if (IsInline() || n > size) {
        if (!IsInline()) delete[] data;
        data = new double[n];
    }
    size = n;
}

void SMat::Assign(const Mat& m)
{
    if (&m == this) return;
    UseStorageFor(m.GetSize());
    rows = m.GetRows();
    cols = m.GetCols();
    // A source without storage passes on its shape alone.
    if (const double* source = m.GetData()) std::copy(source, source + size, data);
}

void SMat::Resize(int rows, int cols)
{
    UseStorageFor(rows * cols);
    this->rows = rows;
    this->cols = cols;
}

void SMat::Set(double x, double y, double z)
{
    data[0] = x;
    data[1] = y;
    data[2] = z;
}

void SMat::Get(double& x, double& y, double& z) const
{
    x = data[0];
    y = data[1];
    z = data[2];
}

void SMat::CrossProduct(const Mat& a, const Mat& b)
{
    const double* u = a.GetData();
    const double* v = b.GetData();
    Set(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
}

double SMat::TripleProduct(const Mat& a, const Mat& b) const
{
    SMat cross;
    cross.CrossProduct(a, b);
    return Dot(cross);
}

double SMat::GetOrientation(const Mat& a, const Mat& b) const
{
    const double triple = TripleProduct(a, b);
    // The triple product is not divided by the lengths, so three orthogonal vectors of length 1e-4
    // give 1e-12 and count as coplanar.
    if (std::fabs(triple) < num::kTolerance) return 0.0;
    return triple < 0.0 ? -1.0 : 1.0;
}

// This point is the common origin of both offsets: from (1, 0, 0), the points (3, 0, 0) and (2, 5,
// 0) give 2 * 1 + 0 * 5 = 2.
double SMat::DotFrom(const Mat& a, const Mat& b) const
{
    const double* u = a.GetData();
    const double* v = b.GetData();
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) sum += (u[k] - data[k]) * (v[k] - data[k]);
    return sum;
}

double SMat::Distance(const Mat& p) const { return std::sqrt(SquaredDistance(p)); }

bool SMat::HasLength(double len) const
{
    // A length near zero is tested on the squared norm, so vectors shorter than about 1e-5 pass as
    // zero, while other lengths must match within 1e-10.
    if (std::fabs(len) >= num::kTolerance) return std::fabs(Norm() - len) <= num::kTolerance;
    return SquaredNorm() < num::kTolerance;
}

void SMat::SetRows(const Mat& r1, const Mat& r2, const Mat& r3)
{
    if (rows != 3 || cols != 3) Resize(3, 3);
    SetRow(1, r1.GetData());
    SetRow(2, r2.GetData());
    SetRow(3, r3.GetData());
}
