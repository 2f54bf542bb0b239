// LU decomposition with implicit partial pivoting (Crout), back-substitution and the 1-based
// vectors they use, after the Numerical Recipes routines of the same names.
#include "NumericalRecipes.h"

#include "Mat.h"
#include "NumericConstants.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// One spare element, so that v[nl..nh] addresses the allocation from its first element on
// for the usual nl = 1.
constexpr int kVectorEnd = 1;

template <typename T>
T* AllocateVector(int nl, int nh, const char* failure)
{
    const std::size_t count = static_cast<std::size_t>(nh - nl + 1 + kVectorEnd);
    T* v = static_cast<T*>(std::malloc(count * sizeof(T)));
    if (v == nullptr) nrerror(failure);
    return v - nl + kVectorEnd;
}

template <typename T>
void FreeVector(T* v, int nl)
{
    std::free(v + nl - kVectorEnd);
}

// The implicit scaling of a row: 1 / its largest magnitude. A zero row (a singular matrix,
// which the decomposition does not report) and a row so small that the reciprocal overflows
// keep a finite scale, so that no pivot candidate becomes NaN.
double RowScale(double largest)
{
    if (largest == 0.0) return 1.0;
    const double scale = 1.0 / largest;
    return std::isfinite(scale) ? scale : std::numeric_limits<double>::max();
}

double LargestMagnitude(const double* row, int n)
{
    double largest = 0.0;
    for (int j = 1; j <= n; ++j) largest = std::fmax(largest, std::fabs(row[j]));
    return largest;
}

void ComputeUpper(double** a, int j)
{
    for (int i = 1; i < j; ++i) {
        double sum = a[i][j];
        for (int k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
        a[i][j] = sum;
    }
}

// Computes the lower part of column j and returns the pivot row; a later row wins a tie, and
// the diagonal row stands when no candidate compares (NaN elements).
int ComputeLowerAndPivot(double** a, int n, int j, const double* vv)
{
    double big = 0.0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
        double sum = a[i][j];
        for (int k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
        a[i][j] = sum;
        const double dum = vv[i] * std::fabs(sum);
        if (dum >= big) {
            big = dum;
            imax = i;
        }
    }
    return imax;
}

}  // namespace

void Mat::ludcmp(int* indx, double* d)
{
    const int n = rows;
    double** a = convert_matrix(*this);
    double* vv = dvector(1, n);
    *d = 1.0;
    for (int i = 1; i <= n; ++i) vv[i] = RowScale(LargestMagnitude(a[i], n));
    for (int j = 1; j <= n; ++j) {
        ComputeUpper(a, j);
        const int imax = ComputeLowerAndPivot(a, n, j, vv);
        if (j != imax) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            *d = -*d;
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = num::kTinyPivot;
        if (j != n) {
            const double dum = 1.0 / a[j][j];
            for (int i = j + 1; i <= n; ++i) a[i][j] *= dum;
        }
    }
    free_dvector(vv, 1);
    free_convert_matrix(a);
}

void lubksb(double** a, int n, int* indx, double* b)
{
    int ii = 0;  // first non-zero element of b, so the forward pass skips leading zeros
    for (int i = 1; i <= n; ++i) {
        const int ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (ii != 0)
            for (int j = ii; j < i; ++j) sum -= a[i][j] * b[j];
        else if (sum != 0.0)
            ii = i;
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j) sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

double** convert_matrix(const Mat& m)
{
    const int rows = m.GetRows();
    const int cols = m.GetCols();
    double** p = new double*[rows + 1];
    double* values = const_cast<double*>(m.GetData());
    p[0] = nullptr;
    // Each row pointer is offset by one element so that column indices start at 1.
    for (int i = 1; i <= rows; ++i) p[i] = values + (i - 1) * cols - 1;
    return p;
}

void free_convert_matrix(double** p) { delete[] p; }

int* ivector(int nl, int nh) { return AllocateVector<int>(nl, nh, "allocation failure in ivector()"); }

double* dvector(int nl, int nh) { return AllocateVector<double>(nl, nh, "allocation failure in dvector()"); }

void free_ivector(int* v, int nl) { FreeVector(v, nl); }

void free_dvector(double* v, int nl) { FreeVector(v, nl); }

void nrerror(const char* text)
{
    std::fputs("Numerical Recipes run-time error...\n", stderr);
    std::fprintf(stderr, "%s\n", text);
    std::fputs("...now exiting to system...\n", stderr);
    std::exit(1);
}
