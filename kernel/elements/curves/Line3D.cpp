/*
 * Turns a list of curve parameters into an arc-length table. BuildParamTable stores the
 * parameters, sums chords into keys, then respaces the entries evenly. GetPoint supplies the
 * points, so the curve must be ready to evaluate before a build.
 */
#include "Line3D.h"

#include <cmath>
#include <vector>

#include "DoubleArray.h"
#include "NumericConstants.h"
#include "SMat.h"

IMPLEMENT_DYNAMIC(Line3D, LineBase)

namespace {
// Fewer entries than this are used as built, with their chord keys.
constexpr int kMinResampled = 3;
}  // namespace

bool Line3D::Update()
{
    if (!table) {
        return false;
    }
    ComputeKeys();
    return true;
}

void Line3D::ComputeKeys()
{
    CParamTable& t = *table;
    if (!t.keys) {
        t.keys = std::make_unique<double[]>(t.capacity);
        t.uniform = 0;
    }
    t.first = 0.0;
    t.last = 0.0;
    if (t.count < 1) {
        return;
    }
    t.keys[0] = 0.0;
    SMat previous;
    SMat current;
    GetPoint(t.values[0], previous);
    for (int i = 1; i < t.count; ++i) {
        GetPoint(t.values[i], current);
        t.keys[i] = t.keys[i - 1] + std::sqrt(current.SquaredDistance(previous));
        previous = current;
    }
    t.last = t.keys[t.count - 1];
}

void Line3D::BuildParamTable(const DoubleArray& params)
{
    CParamTable& t = EnsureTable();
    const int n = params.GetSize();
    t.Reserve(n);
    for (int i = 0; i < n; ++i) {
        t.values[i] = params[i];
    }
    // Cleared before resampling, so that GetValueAt reads the stored chord keys instead of first +
    // i * step.
    t.uniform = 0;
    ComputeKeys();
    t.valid = 1;
    if (n >= kMinResampled) {
        ResampleUniform();
    }
}

void Line3D::ResampleUniform()
{
    CParamTable& t = *table;
    const double step = (t.last - t.first) / (t.count - 1);
    // GetValueAt interpolates between the old values, so the results wait here until all are read.
    // Keys 0, 1, 4 with values 0, 1, 2 give step 2 and new values 0, 1.333, 2.
    std::vector<double> resampled(static_cast<size_t>(t.count));
    for (int j = 0; j < t.count; ++j) {
        resampled[static_cast<size_t>(j)] = t.GetValueAt(t.first + j * step);
    }
    for (int j = 0; j < t.count; ++j) {
        t.values[j] = resampled[static_cast<size_t>(j)];
    }
    t.step = step;
    t.uniform = 1;
}
