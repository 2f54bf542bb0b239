#include "LineGeod.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CGeometryException.h"
#include "CLnLine.h"
#include "DoubleArray.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {
// A path's excess over the straight step that still counts as one step, and the chord limit
// beyond which refinement halves a sample interval: limit = kChordLimitFactor * step.
constexpr double kStepExcess = (num::kPi - 3) / 2;
constexpr double kChordLimitFactor = 1 + 2.2 * kStepExcess;
// First sample count of GetPointAtDist per unit of the current resolution.
constexpr double kSamplesPerResolution = 2.5;
// Slack on the radius while the first sample is sought.
constexpr double kRadiusSlack = 2e-10;
// The rounding a length measured among coordinates of a given size may carry, as a fraction of
// that size: some thousands of the last bits of a double, far above what summing a path's chords
// loses, far below any length a mesh step tells apart.
constexpr double kLengthRounding = 1e-12;

// How far a length measured along the path may stray from another measure of the same path.
// Two cells sharing a side each measure it on their own patch; where the side is a whole number
// of steps long (as the step is the section's extent over its resolution) the two counts must
// still agree, or the cells divide the side differently and the mesh cracks along it. The
// kernel's tolerance covers that rounding near the origin only: past about 1e6 a coordinate's
// last bit is wider than it.
double LengthRounding(const SMat& p0, const SMat& p1, double length)
{
    double reach = length;
    for (int i = 1; i <= num::kAxisCount; ++i) reach = std::max({reach, std::fabs(p0(i)), std::fabs(p1(i))});
    return std::max(num::kTolerance, kLengthRounding * reach);
}
}  // namespace

LineGeod::LineGeod() { SetParamRange(0.0, 1.0); }

void LineGeod::SetEnds(const C2DPoint& s, const C2DPoint& e)
{
    start.x = s.x;
    start.y = s.y;
    end.x = e.x;
    end.y = e.y;
}

void LineGeod::GetParamPoint(double t, C2DPoint& out) const
{
    out.x = (1 - t) * start.x + t * end.x;
    out.y = (1 - t) * start.y + t * end.y;
}

void LineGeod::GetPoint(double t, SMat& out)
{
    if (surface == nullptr) {
        out.Set(0.0, 0.0, 0.0);
        return;
    }
    C2DPoint p;
    GetParamPoint(t, p);
    surface->EvalSurfPoint(p, out);
}

std::vector<double> LineGeod::LayOutParams(double chord, double step)
{
    const double wanted = std::ceil((chord * CLnLine::GetChordLengthFactor() - num::kTolerance) / step);
    const int n = wanted >= 1.0 ? static_cast<int>(std::min(wanted, static_cast<double>(kMaxSamples))) : 1;
    std::vector<double> params(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        params[static_cast<size_t>(i)] = static_cast<double>(i) / n;
    }
    return params;
}

void LineGeod::RefineParams(std::vector<double>& params, double limit)
{
    int inserted = 0;
    SMat a;
    SMat b;
    GetPoint(params[0], a);
    for (size_t i = 1; i < params.size();) {
        GetPoint(params[i], b);
        if (b.Distance(a) > limit && inserted < kMaxInsertions) {
            // The first half is tested next, from the same point a.
            params.insert(params.begin() + static_cast<std::ptrdiff_t>(i), (params[i - 1] + params[i]) / 2);
            ++inserted;
            continue;
        }
        a = b;
        ++i;
    }
}

int LineGeod::BuildArcLengthTable(double step, double maxSteps)
{
    if (!IsUsableStep(step)) {
        return 0;
    }
    SMat p0;
    SMat p1;
    GetPoint(0.0, p0);
    GetPoint(1.0, p1);
    // The path is never shorter than its chord, so the chord alone can show it too long.
    const double chord = p1.Distance(p0);
    if (!(chord / step <= maxSteps)) {
        return kTooManySteps;
    }
    std::vector<double> params = LayOutParams(chord, step);
    RefineParams(params, kChordLimitFactor * step);
    DoubleArray values;
    values.SetSize(static_cast<int>(params.size()));
    std::copy(params.begin(), params.end(), values.GetData());
    // The base resamples through storage sized to the table, however long it is.
    BuildParamTable(values);
    const double length = GetTotalLength();
    const double rounding = LengthRounding(p0, p1, length);
    if (!(length > (1 + kStepExcess) * step + rounding)) {
        return 0;
    }
    const double steps = std::trunc((length + rounding) / step);
    if (!(steps <= maxSteps)) {
        return kTooManySteps;
    }
    return static_cast<int>(std::min(steps, static_cast<double>(INT_MAX)));
}

void LineGeod::GetPointAtArcLength(double s, C2DPoint* out)
{
    if (out != nullptr) {
        GetParamPoint(MapParam(s), *out);
    }
}

bool LineGeod::IsWithin(double t, const SMat& from, double maxChord, const SMat& centre, double radius)
{
    SMat x;
    GetPoint(t, x);
    return x.Distance(from) <= maxChord && x.Distance(centre) <= radius;
}

long long LineGeod::FindSampleCount(const SMat& from, double maxChord, const SMat& centre, double radius)
{
    long long m = std::max(1LL, static_cast<long long>(std::ceil(kSamplesPerResolution * g_currentResolution)));
    for (int doublings = 0; doublings <= kMaxDoublings; ++doublings, m *= 2) {
        if (IsWithin(1.0 / static_cast<double>(m), from, maxChord, centre, radius + kRadiusSlack)) {
            return m;
        }
    }
    return 0;
}

double LineGeod::GetPointAtDist(double maxChord, double /*shortChord*/, double /*meshStep*/, const SMat& centre,
                                double radius, C2DPoint* out)
{
    SMat p0;
    SMat p1;
    GetPoint(0.0, p0);
    GetPoint(1.0, p1);
    const double chord = p1.Distance(p0);
    if (maxChord >= chord && centre.Distance(p1) < radius) {
        CGeometryException e(CGeometryException::codePointOutsideGeodesic, "Requested point is outside the segment",
                             "LineGeod", "GetPointAtDist");
        e.SetValue(chord);
        throw e;
    }
    // A start outside the circle would have the samples halved for ever.
    const long long m = centre.Distance(p0) > radius + kRadiusSlack ? 0 : FindSampleCount(p0, maxChord, centre, radius);
    if (m == 0) {
        throw CGeometryException("No point of the segment is within reach", "LineGeod", "GetPointAtDist");
    }
    double good = 1.0 / static_cast<double>(m);
    for (long long i = 2; i < m; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(m);
        if (!IsWithin(t, p0, maxChord, centre, radius)) {
            break;
        }
        good = t;
    }
    if (out != nullptr) {
        GetParamPoint(good, *out);
    }
    return good;
}
