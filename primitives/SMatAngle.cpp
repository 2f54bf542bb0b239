// Angles, parallelism and orthogonal projection of SMat.
#include "SMat.h"
#include "NumericConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Cosines within the tolerance of +-1 give exactly 0 or pi, so near-parallel vectors do not
// pick up the noise of acos near its ends.
double AngleFromCosine(double c)
{
    // This covers angles below about 1.4e-5 radians, and also cosines that rounding pushed above
    // 1, for which acos would return NaN.
    if (c > 1.0 - num::kTolerance) return 0.0;
    if (c < -1.0 + num::kTolerance) return num::kPi;
    return std::acos(c);
}

}  // namespace

double SMat::Angle(const SMat& b) const
{
    const double dot = Dot(b);
    const double lb = b.Norm();
    const double la = Norm();
    if (la < num::kTolerance || lb < num::kTolerance)
        throw CMatrExeption("SMat::Angle(): One of vectors has zero length");
    return AngleFromCosine(dot / lb / la);
}

double SMat::Angle(const SMat& a, const SMat& b) const
{
    double dot = 0.0, su = 0.0, sv = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double u = a.data[k] - data[k];
        const double v = b.data[k] - data[k];
        dot += u * v;
        su += u * u;
        sv += v * v;
    }
    // These are squared lengths, so sides shorter than about 1e-5 are rejected, a coarser limit
    // than the 1e-10 of the two-vector overload.
    if (su < num::kTolerance || sv < num::kTolerance) throw CMatrExeption("Zro vector in SMat::Angle()");
    return AngleFromCosine(dot / std::sqrt(su) / std::sqrt(sv));
}

double SMat::GetAngleOriented(const SMat& b, const SMat& n) const
{
    const double a = Angle(b);
    // The sign is that of the turn from this vector to b about n: (1, 0, 0) to (0, 1, 0) about (0,
    // 0, 1) gives t = 1 and +pi/2, and the reverse turn gives -pi/2.
    const double t = TripleProduct(b, n);
    if (std::fabs(t) >= num::kTolerance) return t > 0.0 ? a : -a;
    if (!IsParallel(b)) throw CMatrExeption("Complanar normal in SMat::GetAngleOriented(SMat&,SMat&)");
    return Dot(b) >= -num::kTolerance ? 0.0 : num::kPi;
}

double SMat::GetAngleOrientedNormalized(SMat b, SMat n) const
{
    // Unit vectors keep the fixed tolerances from depending on the input lengths; b and n are
    // by-value copies, so the caller's vectors stay as they were.
    SMat a(*this);
    a.Normalize();
    b.Normalize();
    n.Normalize();
    return a.GetAngleOriented(b, n);
}

bool SMat::IsParallel(const Mat& b) const
{
    SMat cross;
    cross.CrossProduct(*this, b);
    return cross.Norm() <= num::kTolerance;
}

bool SMat::MakeOrthogonalTo(const Mat& b)
{
    const double d = Dot(b);
    // Also returns for a zero b, before the division by b.Dot(b) below.
    if (std::fabs(d) < num::kTolerance9) return true;
    if (IsParallel(b)) return false;
    // For (3, 4, 0) against (2, 0, 0), d = 6 and the factor is 6 / 4 = 1.5, which leaves (0, 4,
    // 0).
    const double factor = d / b.Dot(b);
    const double* v = b.GetData();
    const int n = std::min(size, b.GetSize());
    for (int k = 0; k < n; ++k) data[k] -= factor * v[k];
    return true;
}

bool SMat::GetPerpendicular(Mat& out) const
{
    SMat perpendicular;
    GetNonParallel(perpendicular);
    perpendicular.MakeOrthogonalTo(*this);
    const bool normalized = perpendicular.Normalize();
    out.Assign(perpendicular);
    return normalized;
}
