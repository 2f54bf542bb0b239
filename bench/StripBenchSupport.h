#pragma once
// Closed profile strips on a circle for the strip benchmarks, the per-joint counter and the
// joint counts every strip row runs over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CAxiBase.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "NumericConstants.h"

namespace strip_bench {

inline constexpr double kRadius = 100.0;
inline constexpr double kAxisLength = 10.0;

struct Place {
    double x;
    double y;
};

// Joint i of n, on a circle: consecutive joints are distinct and the outline is simple.
inline Place JointPlace(int i, int n)
{
    const double angle = num::kTwoPi * i / n;
    return {kRadius * std::cos(angle), kRadius * std::sin(angle)};
}

// The counter "per_joint": the time per joint, which has to stay flat as the strip grows.
inline void SetPerJoint(benchmark::State& state)
{
    state.counters["per_joint"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The axis outlives the strip, whose release lets its elements go.
struct OwnedPrStrip {
    explicit OwnedPrStrip(int joints)
    {
        axis.InitUniform(kAxisLength, 1);
        std::vector<CPrPoint*> points;
        for (int i = 0; i < joints; ++i) {
            auto* point = new CPrPoint(CPrPoint::kCartesian, 0, &axis);
            const Place at = JointPlace(i, joints);
            point->SetCoordinates(at.x, at.y);
            points.push_back(point);
        }
        for (int i = 0; i < joints; ++i) {
            auto* segment = new CPrLine;
            segment->SetStartPoint(points[i]);
            segment->SetEndPoint(i + 1 < joints ? points[i + 1] : nullptr);  // AddSegment closes
            strip->AddSegment(segment);
        }
        strip->SetAxis(&axis, true);
        strip->ClearModified();
    }
    ~OwnedPrStrip() { strip->Release(); }
    OwnedPrStrip(const OwnedPrStrip&) = delete;
    OwnedPrStrip& operator=(const OwnedPrStrip&) = delete;

    CAxiBase axis;
    CPrStrip* strip = new CPrStrip;
};

// With --benchmark_repetitions, the fastest round is the one least disturbed by other work on
// the machine.
inline double Fastest(const std::vector<double>& rounds) { return *std::min_element(rounds.begin(), rounds.end()); }

inline void JointCounts(benchmark::internal::Benchmark* b)
{
    for (int joints : {1024, 4096, 16384, 65536}) b->Arg(joints);
    b->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", Fastest);
}

}  // namespace strip_bench
