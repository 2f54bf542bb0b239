// Determinant, inverse and the row equation of Mat.
#include "Mat.h"
#include "NumericConstants.h"

#include <cmath>

namespace {

double Determinant3(const Mat& m)
{
    return m.Element(1, 1) * m.Element(2, 2) * m.Element(3, 3) + m.Element(1, 2) * m.Element(2, 3) * m.Element(3, 1) +
           m.Element(1, 3) * m.Element(2, 1) * m.Element(3, 2) - m.Element(1, 3) * m.Element(2, 2) * m.Element(3, 1) -
           m.Element(1, 2) * m.Element(2, 1) * m.Element(3, 3) - m.Element(1, 1) * m.Element(2, 3) * m.Element(3, 2);
}

double Determinant2(const Mat& m) { return m.Element(1, 1) * m.Element(2, 2) - m.Element(1, 2) * m.Element(2, 1); }

// Factorises a copy, because ludcmp works in place. The determinant is the product of the factor's
// diagonal times the sign d from the row exchanges: a diagonal of 1, 2, 3, 4 with d = -1 gives
// -24.
double DeterminantLU(const Mat& m)
{
    const int n = m.GetCols();
    Mat lu(m);
    int* indx = ivector(1, n);
    double d = 1.0;
    lu.ludcmp(indx, &d);
    for (int j = 1; j <= n; ++j) d *= lu.Element(j, j);
    free_ivector(indx, 1);
    return d;
}

}  // namespace

double Mat::Determinant() const
{
    switch (cols) {
    case 3: return Determinant3(*this);
    case 2: return Determinant2(*this);
    case 1: return Element(1, 1);
    default: return DeterminantLU(*this);
    }
}

// Factorises once, then solves for each unit vector in turn; the solution for unit vector j is
// column j of the inverse.
void Mat::GetInverse(Mat& out) const
{
    if (!IsSameSize(out) || !out.HasStorage()) out.Resize(rows, cols);
    const int n = rows;
    Mat lu(*this);
    int* indx = ivector(1, n);
    double d = 1.0;
    lu.ludcmp(indx, &d);
    double** a = convert_matrix(lu);
    double* column = dvector(1, n);
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) column[i] = 0.0;
        column[j] = 1.0;
        lubksb(a, n, indx, column);
        // The work vector is 1-based while SetColumn reads from index 0, hence the offset of one.
        out.SetColumn(j, column + 1);
    }
    free_dvector(column, 1);
    free_convert_matrix(a);
    free_ivector(indx, 1);
}

void Mat::Invert()
{
    Mat inverse;
    GetInverse(inverse);
    CopyBlock(inverse);
}

// Finds one x whose product with this row is c by using the first non-negligible coefficient
// alone: for (0, 2, 5) and c = 6, x becomes (0, 3, 0). A row of negligible coefficients returns
// false and leaves x as (1, 0, 0).
bool Mat::SolveRowEquation(double c, Mat& x) const
{
    x.Fill(0.0);
    for (int j = 0; j < size; ++j)
        if (std::fabs(data[j]) > num::kTolerance) {
            x.GetData()[j] = c / data[j];
            return true;
        }
    x.GetData()[0] = 1.0;
    return false;
}
