// Tangents and normal of the patch. The normal is (cross tangent) x (axial tangent), i.e. the
// direction of dP/dt x dP/ds; where it cannot be formed it is the mean of nearby normals.
#include <array>
#include <cmath>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "NumericConstants.h"
#include "ParamRect.h"
#include "SMat.h"
#include "UnitSquare.h"

namespace {

// The difference step of the axial tangent, in s.
constexpr double kAxialStep = 1e-5;
// A cross product shorter than this gives no direction.
constexpr double kMinNormalLength = 0.1;
// An interior cross-section shorter than this has no width at all.
constexpr double kZeroChord = num::kTolerance7;
// The side step of the cross tangent at a degenerate end, as a share of the degenerate chord.
constexpr double kEndProbeShare = 0.1;
// The chord may grow no slower than this many degenerate chords over the interval.
constexpr double kMinChordGrowth = 2.0;

// The sample search around a point where CalcNormal fails.
constexpr int kSearchPasses = 3;
constexpr double kSearchRadius = 0.05;
constexpr double kSearchRadiusGrowth = 3.0;
constexpr int kSearchSamples = 5;
constexpr int kSearchSamplesGrowth = 4;
constexpr int kSearchMinSuccesses = 5;
constexpr int kMaxSearchSamples = kSearchSamples + (kSearchPasses - 1) * kSearchSamplesGrowth;

void Difference(const SMat& a, const SMat& b, SMat& out) { out.Set(a(1) - b(1), a(2) - b(2), a(3) - b(3)); }

void Scale(SMat& v, double f) { v.Set(f * v(1), f * v(2), f * v(3)); }

// Derivative at B of the quadratic through A, B, C parametrised by signed chord length; out is
// left as it was when a chord has no length.
void CentralDerivative(const SMat& a, const SMat& b, const SMat& c, SMat& out)
{
    const double d1 = -b.Distance(a);
    const double d2 = c.Distance(b);
    if (d1 * d2 == 0.0) {
        return;
    }
    const double wa = -d2 / ((d1 - d2) * d1);
    const double wb = -(d1 + d2) / (d1 * d2);
    const double wc = -d1 / ((d2 - d1) * d2);
    out.Set(wa * a(1) + wb * b(1) + wc * c(1), wa * a(2) + wb * b(2) + wc * c(2), wa * a(3) + wb * b(3) + wc * c(3));
}

}  // namespace

bool CLnLine::GetAxialTangent(double s, double t, SMat& out, bool central)
{
    SMat a;
    SMat b;
    if (s < kAxialStep) {
        GetPoint(kAxialStep, t, b);
        GetPoint(0.0, t, a);
        Difference(b, a, out);
    } else if (s > 1.0 - kAxialStep || !central) {
        GetPoint(s, t, b);
        GetPoint(s - kAxialStep, t, a);
        Difference(b, a, out);
    } else {
        SMat c;
        GetPoint(s - kAxialStep, t, a);
        GetPoint(s, t, b);
        GetPoint(s + kAxialStep, t, c);
        CentralDerivative(a, b, c, out);
    }
    out.Normalize();
    return true;
}

void CLnLine::GetChordAtZ(double z, SMat& out) const
{
    SMat s;
    SMat e;
    startCurve->Evaluate(z, s, true);
    endCurve->Evaluate(z, e, true);
    Difference(e, s, out);
}

bool CLnLine::GetCrossTangent(double s, double /*t*/, SMat& out)
{
    SMat chord;
    GetChordAtZ(GetZAtParam(s), chord);
    const double length = chord.Norm();
    // Never below the tolerance: without a published step every chord would pass.
    const double m = GetDegenerateChord();
    if (length >= m) {
        Scale(chord, 1.0 / length);
        out = chord;
        return true;
    }
    const bool interior = s > num::kTolerance && s < 1.0 - num::kTolerance;
    if (interior && length < kZeroChord) {
        throw CGeometryException("Zero surface crossection", kClassName, "GetCrossTangent(double,double,SMat&))");
    }
    GetNarrowCrossTangent(s < num::kTolerance, length, m, out);
    return true;
}

// A narrow section (an end, or a thin one inside): the direction a little inside, provided the
// patch widens from there.
void CLnLine::GetNarrowCrossTangent(bool atStart, double length, double m, SMat& out) const
{
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    const double dz = kEndProbeShare * m;
    SMat chord;
    GetChordAtZ(atStart ? z0 + dz : z1 - dz, chord);
    const double inside = chord.Norm();
    const bool widens = std::fabs(inside - length) * (z1 - z0) >= kMinChordGrowth * m * dz;
    // A chord that vanishes inside cannot be divided by, whatever its growth says.
    if (inside <= 0.0 || (inside < m && !widens)) {
        throw CGeometryException("Zero surface crossection", kClassName, "@3 GetCrossTangent(double,double,SMat&))");
    }
    Scale(chord, 1.0 / inside);
    out = chord;
}

int CLnLine::CalcNormal(double s, double t, SMat& out)
{
    SMat across;
    SMat along;
    GetCrossTangent(s, t, across);
    GetAxialTangent(s, t, along, false);
    out.CrossProduct(across, along);
    if (out.Norm() < kMinNormalLength) {
        return kNormalFailed;
    }
    out.Normalize();
    return kNormalFound;
}

namespace {

// CalcNormal where a geometric failure counts as no normal.
int TryNormal(CLnLine& patch, double s, double t, SMat& out)
{
    try {
        return patch.CalcNormal(s, t, out);
    } catch (const CGeometryException&) {
        return CLnLine::kNormalFailed;
    }
}

}  // namespace

int CLnLine::SearchSampleNormals(const C2DPoint& p, SMat& out)
{
    std::array<double, 2 * kMaxSearchSamples> samples{};
    double radius = kSearchRadius;
    int n = kSearchSamples;
    int found = 0;
    for (int pass = 0; pass < kSearchPasses; ++pass) {
        out.Set(0.0, 0.0, 0.0);
        found = 0;
        if (ParamRect::SampleCircle(p, radius, n, samples.data())) {
            for (int k = 0; k < n; ++k) {
                SMat normal;
                if (TryNormal(*this, samples[2 * k], samples[2 * k + 1], normal) == kNormalFound) {
                    out.Set(out(1) + normal(1), out(2) + normal(2), out(3) + normal(3));
                    ++found;
                }
            }
        }
        if (found >= kSearchMinSuccesses) {
            break;
        }
        radius *= kSearchRadiusGrowth;
        n += kSearchSamplesGrowth;
    }
    return found;
}

void CLnLine::GetNormalAt(double s, double t, SMat& out)
{
    if (TryNormal(*this, s, t, out) == kNormalFound) {
        return;
    }
    C2DPoint p(s, t);
    const int place = UnitSquareClassify(p);
    if (place == unit_square::kClassOutside) {
        CGeometryException e(kCodeNormalOutside, "Can't calc normal", kClassName, "GetNormalAt");
        e.m_note.Format("Can not calculate normal at s=%4.1f t=%4.1f", s, t);
        throw e;
    }
    if (place == unit_square::kClassInside) {
        UnitSquareSnapToSide(p);
    }
    SearchSampleNormals(p, out);
    const double length = out.Norm();
    if (length < kMinNormalLength) {
        throw CGeometryException("Invalid geometry", kClassName, "GetNormalAt(double,double,SMat)");
    }
    Scale(out, 1.0 / length);
}
