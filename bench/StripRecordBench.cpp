// Load and store of closed strip records as the outline grows: a 2D strip (CMLineStrip) and a
// profile strip (CPrStrip) over 1,024 to 65,536 joints, and the load of a profile strip record
// that is refused once read. The counter "per_joint" is the time per joint; it has to stay flat
// as the strip grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "CArchive.h"
#include "CArchiveException.h"
#include "CMLine.h"
#include "CMLineStrip.h"
#include "CMemFile.h"
#include "CPrStrip.h"
#include "StripBenchSupport.h"

namespace {

using strip_bench::JointCounts;
using strip_bench::JointPlace;
using strip_bench::OwnedPrStrip;
using strip_bench::Place;
using strip_bench::SetPerJoint;

constexpr int kPointOwnsBoth = 3;   // the first segment brings both its points
constexpr int kPointOwnsEnd = 2;    // the next ones bring their end point
constexpr int kPointOwnsNone = 0;   // the closing one ends at the first joint

void Store(CObject& record, CMemFile& file)
{
    CArchive ar(&file, CArchive::store);
    record.Serialize(ar);
    ar.Close();
}

void Load(CObject& record, CMemFile& file)
{
    CArchive ar(&file, CArchive::load);
    record.Serialize(ar);
}

std::vector<BYTE> StoreBytes(CObject& record)
{
    CMemFile file;
    Store(record, file);
    return file.Detach();
}

// The file keeps its memory from one round to the next, as a file on disk would: only the
// archive's own work is timed.
template <class Record>
void TimeStore(benchmark::State& state, Record& record)
{
    CMemFile file;
    for (auto _ : state) {
        file.SetLength(0);
        Store(record, file);
        benchmark::DoNotOptimize(file.GetData().data());
    }
    SetPerJoint(state);
}

// ---- the 2D strip ----

// The strip owns nothing: its owner deletes segments and joints, each once.
void DeleteElements(CMLineStrip& strip)
{
    std::set<CObject*> objects;
    for (POSITION pos = strip.GetHeadPosition(); pos != nullptr;) objects.insert(strip.GetNext(pos));
    const CJointList& joints = strip.GetJoints();
    for (POSITION pos = joints.GetHeadPosition(); pos != nullptr;) objects.insert(joints.GetNext(pos));
    strip.RemoveAll();
    for (CObject* object : objects) delete object;
}

struct OwnedLineStrip {
    explicit OwnedLineStrip(int joints)
    {
        for (int i = 0; i < joints; ++i) {
            const bool closing = i + 1 == joints;
            CMLine* segment = CMLine::Create(i == 0 ? kPointOwnsBoth : (closing ? kPointOwnsNone : kPointOwnsEnd), false);
            strip.AddSegment(segment);
            const Place start = JointPlace(i, joints);
            const Place end = JointPlace(i + 1, joints);
            if (i == 0) segment->SetStart(start.x, start.y);
            if (!closing) segment->SetEnd(end.x, end.y);
        }
        strip.RebuildJoints();
    }
    ~OwnedLineStrip() { DeleteElements(strip); }
    OwnedLineStrip(const OwnedLineStrip&) = delete;
    OwnedLineStrip& operator=(const OwnedLineStrip&) = delete;

    CMLineStrip strip;
};

void BM_LineStripStore(benchmark::State& state)
{
    OwnedLineStrip source(static_cast<int>(state.range(0)));
    TimeStore(state, source.strip);
}

void BM_LineStripLoad(benchmark::State& state)
{
    std::vector<BYTE> bytes;
    {
        OwnedLineStrip source(static_cast<int>(state.range(0)));
        bytes = StoreBytes(source.strip);
    }
    for (auto _ : state) {
        state.PauseTiming();
        CMemFile file(bytes);
        CMLineStrip strip;
        state.ResumeTiming();
        Load(strip, file);
        state.PauseTiming();
        DeleteElements(strip);
        state.ResumeTiming();
    }
    SetPerJoint(state);
}

// ---- the profile strip ----

void BM_PrStripStore(benchmark::State& state)
{
    OwnedPrStrip source(static_cast<int>(state.range(0)));
    TimeStore(state, *source.strip);
}

void BM_PrStripLoad(benchmark::State& state)
{
    std::vector<BYTE> bytes;
    {
        OwnedPrStrip source(static_cast<int>(state.range(0)));
        bytes = StoreBytes(*source.strip);
    }
    for (auto _ : state) {
        state.PauseTiming();
        CMemFile file(bytes);
        auto* strip = new CPrStrip;
        state.ResumeTiming();
        Load(*strip, file);
        state.PauseTiming();
        strip->Release();
        state.ResumeTiming();
    }
    SetPerJoint(state);
}

// A record that lists its first segment a second time at the end: it is read in full and then
// refused, and everything it created is freed.
std::vector<BYTE> RefusedPrStripBytes(int joints)
{
    OwnedPrStrip source(joints);
    source.strip->AddTail(source.strip->GetSegment(0));
    std::vector<BYTE> bytes = StoreBytes(*source.strip);
    source.strip->RemoveTail();  // the strip releases each segment once
    return bytes;
}

void BM_PrStripRefusedLoad(benchmark::State& state)
{
    const std::vector<BYTE> bytes = RefusedPrStripBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CMemFile file(bytes);
        auto* strip = new CPrStrip;
        state.ResumeTiming();
        try {
            Load(*strip, file);
            state.SkipWithError("the record was not refused");
        } catch (const CArchiveException&) {
        }
        state.PauseTiming();
        strip->Release();
        state.ResumeTiming();
    }
    SetPerJoint(state);
}

}  // namespace

BENCHMARK(BM_LineStripLoad)->Apply(JointCounts);
BENCHMARK(BM_LineStripStore)->Apply(JointCounts);
BENCHMARK(BM_PrStripLoad)->Apply(JointCounts);
BENCHMARK(BM_PrStripStore)->Apply(JointCounts);
BENCHMARK(BM_PrStripRefusedLoad)->Apply(JointCounts);

BENCHMARK_MAIN();
