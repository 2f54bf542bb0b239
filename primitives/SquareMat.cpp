// SquareMat and AffineMap.
#include "Mat.h"

#include <algorithm>

SquareMat::SquareMat(int n) : Mat(n, n) {}

SquareMat::SquareMat(const Mat& m) : Mat(m) {}

SquareMat::SquareMat(const SquareMat& m) : Mat(m) {}

SquareMat::~SquareMat() = default;

Mat SquareMat::operator*(const Mat& m) const { return Mat::operator*(m); }

SquareMat& SquareMat::operator=(const Mat& m)
{
    CopyBlock(m);
    return *this;
}

SquareMat& SquareMat::operator=(const SquareMat& m) { return *this = static_cast<const Mat&>(m); }

void SquareMat::SetLeadingBlock(const Mat& m)
{
    // Stopping at rows - 1 preserves the last row and column: a 4 x 4 matrix takes at most a 3 x 3
    // block.
    const int n = std::min({rows - 1, m.GetRows(), m.GetCols()});
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) Element(i, j) = m.Element(i, j);
}

void SquareMat::CopyTopLeftTo(Mat& out) const { out.CopyBlock(*this); }

SquareMat SquareMat::Identity(int n)
{
    SquareMat identity(n);
    identity.SetIdentity();
    return identity;
}

void SquareMat::SetIdentity() { Mat::SetIdentity(); }

void SquareMat::SetDiagonal(double d1, double d2, double d3)
{
    // Needs at least three rows and columns; elements off the diagonal keep their values.
    Element(1, 1) = d1;
    Element(2, 2) = d2;
    Element(3, 3) = d3;
}

AffineMap::AffineMap(int n) : b(n, 1), A(n) {}

AffineMap::~AffineMap() = default;

void AffineMap::GetHomogeneous(Mat& out) const
{
    const int n = A.GetRows();
    if (out.GetRows() != n + 1 || out.GetCols() != n + 1 || !out.HasStorage()) out.Resize(n + 1, n + 1);
    // The identity comes first because it would wipe out A and b if set later. It also supplies
    // the last row: for n = 3 and b = (5, 6, 7), column 4 becomes 5, 6, 7, 1 and row 4 stays 0, 0,
    // 0, 1.
    out.SetIdentity();
    out.CopyBlock(A);
    for (int i = 1; i <= n; ++i) out.Element(i, n + 1) = b(i);
}
