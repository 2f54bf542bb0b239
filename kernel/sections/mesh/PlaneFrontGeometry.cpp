#include "PlaneFrontGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Buckets about two steps wide, as long as they are not many more than the loop's nodes.
constexpr double kBucketsPerNode = 64.0;
constexpr double kMinBuckets = 64.0;

}  // namespace

double PlaneFrontGeometry::CellFor(double cell, const Point& low, const Point& high, int count)
{
    // A loop whose sides are long against the step has few nodes over its extent: its buckets
    // grow with the extent, so that a box as wide as its longest side visits few of them.
    const double width = high[0] - low[0];
    const double height = high[1] - low[1];
    if (!std::isfinite(width) || !std::isfinite(height)) return std::numeric_limits<double>::quiet_NaN();
    const double buckets = std::max(kBucketsPerNode * count, kMinBuckets);
    return std::max({cell, std::sqrt(width * height / buckets), std::max(width, height) / buckets, 1e-300});
}
