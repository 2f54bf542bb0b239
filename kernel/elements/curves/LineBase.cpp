/*
 * Answers length and arc-length queries from a valid table when there is one, otherwise from a
 * cached length. ResetParamTable drops both answers, so it must follow a change to the curve's
 * shape.
 */
#include "LineBase.h"

#include <cmath>

#include "NumericConstants.h"
#include "SMat.h"

IMPLEMENT_DYNAMIC(LineBase, CElem)

namespace {
// Samples of a curve without a table: its range in this many equal parts.
constexpr int kRangeSamples = 4;
}  // namespace

LineBase::~LineBase() = default;

CElem* LineBase::CreateNew() const
{
    EnsureTable();
    return nullptr;
}

CParamTable& LineBase::EnsureTable() const
{
    if (!table) {
        table = std::make_unique<CParamTable>();
    }
    return *table;
}

double LineBase::GetLength()
{
    SMat a;
    SMat b;
    GetPoint(t1, b);
    GetPoint(t0, a);
    return std::sqrt(b.SquaredDistance(a));
}

void LineBase::GetPoint(double, SMat&) {}

double LineBase::GetTotalLength()
{
    if (table && table->valid) {
        return table->last - table->first;
    }
    // A negative length means unknown, so GetLength runs once and its result stays until
    // ResetParamTable sets -1 again.
    if (length < 0.0) {
        length = GetLength();
    }
    return length;
}

double LineBase::MapParam(double s)
{
    if (table && table->valid) {
        return table->GetValueAt(s);
    }
    const double total = GetTotalLength();
    // A curve of no length has every arc length at its start.
    if (!(std::fabs(total) >= num::kTolerance)) {
        return 0.0;
    }
    return (t1 - t0) * s / total;
}

void LineBase::SetParamRange(double start, double end)
{
    t0 = start;
    t1 = end;
}

void LineBase::InitParamTable(int n)
{
    EnsureTable().Reserve(n);
}

bool LineBase::ResetParamTable()
{
    SetGeometryValid(false);
    if (table) {
        // Only the flag is cleared: the entries stay, so a derived curve can compare them with new
        // samples and mark the table valid again.
        table->valid = 0;
    }
    length = -1.0;
    return true;
}

double LineBase::GetMeanDistance(LineBase& other)
{
    // Each curve is sampled at its own parameters, so averaging both directions makes the result
    // independent of which curve is asked.
    return (WeightedDistanceTo(other) + other.WeightedDistanceTo(*this)) / 2;
}

double LineBase::WeightedDistanceTo(LineBase& other)
{
    const bool fromTable = table && table->count >= 2;
    const int samples = fromTable ? table->count - 1 : kRangeSamples;
    double sum = 0.0;
    double previousZ = t0;
    SMat p;
    SMat q;
    for (int i = 1; i <= samples; ++i) {
        // Sampling starts at i = 1 because each sample stands for the z step that ends at it.
        // Without a usable table, a range of 0 to 8 is sampled at 2, 4, 6 and 8.
        const double t = fromTable ? table->values[i] : t0 + (t1 - t0) * i / kRangeSamples;
        GetPoint(t, p);
        const double z = p(3);
        other.GetPoint(z, q);
        sum += p.SquaredDistance(q) * (z - previousZ);
        previousZ = z;
    }
    return std::sqrt(sum);
}
