// A host walking a closed profile strip of 1,024 to 65,536 joints by index, as it reads an
// outline through the strip's faces: each joint's element (IStrip::GetElement) and its flag
// (IJointFlag::GetJointFlag), then each segment's element. The counter "per_joint" is the time
// per joint; it has to stay flat as the strip grows.
#include <benchmark/benchmark.h>

#include "IElement.h"
#include "StripBenchSupport.h"

namespace {

using strip_bench::JointCounts;
using strip_bench::OwnedPrStrip;
using strip_bench::SetPerJoint;

void ReadElement(IStrip& strip, int index, BOOL segment, benchmark::State& state)
{
    IElement* element = nullptr;
    if (strip.GetElement(index, segment, &element) != S_OK || element == nullptr) {
        state.SkipWithError("the strip gave no element");
        return;
    }
    benchmark::DoNotOptimize(element);
    element->Release();
}

void BM_PrStripWalkByIndex(benchmark::State& state)
{
    OwnedPrStrip source(static_cast<int>(state.range(0)));
    IStrip& strip = *source.strip->GetStripFace();
    IJointFlag& flags = *source.strip->GetJointFlagFace();
    const int joints = source.strip->GetJointCount();
    const int segments = source.strip->GetSegmentCount();
    for (auto _ : state) {
        for (int i = 0; i < joints; ++i) {
            ReadElement(strip, i, FALSE, state);
            short flag = 0;
            flags.GetJointFlag(i, &flag);
            benchmark::DoNotOptimize(flag);
        }
        for (int i = 0; i < segments; ++i) ReadElement(strip, i, TRUE, state);
    }
    SetPerJoint(state);
}

}  // namespace

BENCHMARK(BM_PrStripWalkByIndex)->Apply(JointCounts);

BENCHMARK_MAIN();
