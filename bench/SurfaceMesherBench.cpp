// The surface mesher on quad cells, single-threaded: one flat cell from a thousand to a
// million triangles (the summary fits the growth exponent over the sizes run; benchmark's own
// complexity report aborts when a filter leaves a single size), a slender cell of aspect
// 100:1, the eight cells of a cylinder at resolutions 10 to 200, and one cell remeshed a
// hundred times (the heap must not grow). Each mesh reports its triangles, triangles per
// second, the placements that fell back to the unit square, its heap peak and its quality.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>

#include "CCellQuad.h"
#include "CGeometryException.h"
#include "CellSheet.h"
#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"
#include "SectionMeshCount.h"
#include "StripGrid.h"

namespace mesh_bench {
namespace {

using cell_test::CellSheet;
using cell_test::Joint;

void BuildFlatSheet(CellSheet& sheet, double width, double length)
{
    const std::vector<Joint> row{{0.0, 0.0}, {width, 0.0}};
    sheet.Build({0.0, length}, {row, row}, {0.0});
}

// The cylinder's outline: four quarter arcs counterclockwise round the axis.
grid_test::OutlineShape CylinderOutline()
{
    grid_test::OutlineShape o;
    for (int i = 0; i <= kCylinderIntervals; ++i) o.knots.push_back(kCylinderLength * i / kCylinderIntervals);
    for (int i = 0; i < kCylinderArcs; ++i) {
        const double a = 2 * kPi * i / kCylinderArcs;
        o.points.push_back({kCylinderRadius * std::cos(a), kCylinderRadius * std::sin(a)});
        o.curvatures.push_back(1.0 / kCylinderRadius);
    }
    return o;
}

template <class World>
CellsMeasure MeasureWorld(World& world)
{
    QualityMeter meter;
    long long fallbacks = 0;
    for (int j = 0; j < world.Columns(); ++j) {
        for (int i = 0; i < world.Rows(); ++i) AddCell(world.Cell(j, i), meter, fallbacks);
    }
    return {meter.Result(), fallbacks};
}

// Runs the meshes: a new world each iteration (built and destroyed untimed), its mesh timed.
// The first mesh is measured (the meshes of one case are all the same).
template <class World>
void RunMeshes(benchmark::State& state, const std::string& geometry, double size, double step, int resolution,
               const std::function<std::unique_ptr<World>()>& make)
{
    const ResolutionScope published(resolution);
    MeshRun run(state);
    run.SetStep(step);
    long long fallbacks = 0;
    for (auto _ : state) {
        std::unique_ptr<World> world = make();
        run.Begin();
        double t = 0.0;
        try {
            t = TimeOf([&] { world->Mesh(step); });
        } catch (const CGeometryException& e) {
            state.SkipWithError((std::string("meshing failed: ") + e.GetMessage()).c_str());
            break;
        }
        run.End(t, [&] {
            const CellsMeasure measure = MeasureWorld(*world);
            fallbacks = measure.fallbacks;
            return measure.quality;
        });
    }
    run.Finish(kVistrel, geometry, size, fallbacks);
}

// ---- one flat cell, 1e3 to 1e6 triangles ----

void BM_FlatCell(benchmark::State& state)
{
    const double target = static_cast<double>(state.range(0));
    const double step = StepForTriangles(kFlatSide * kFlatSide, target);
    RunMeshes<CellSheet>(state, "flat", target, step, ResolutionFor(kFlatSide, step), [] {
        auto sheet = std::make_unique<CellSheet>();
        BuildFlatSheet(*sheet, kFlatSide, kFlatSide);
        return sheet;
    });
}
BENCHMARK(BM_FlatCell)
    ->Apply(FlatCellTargets)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- a slender flat cell of aspect 100:1: one and ten steps across ----

void BM_SlenderCell(benchmark::State& state)
{
    const double step = kSlenderWidth / static_cast<double>(state.range(0));
    RunMeshes<CellSheet>(state, "slender", static_cast<double>(state.range(0)), step,
                         ResolutionFor(kSlenderLength, step), [] {
                             auto sheet = std::make_unique<CellSheet>();
                             BuildFlatSheet(*sheet, kSlenderWidth, kSlenderLength);
                             return sheet;
                         });
}
BENCHMARK(BM_SlenderCell)->Apply(SlenderSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the cells of a cylinder at resolutions 10 to 200 ----

void BM_CylinderCells(benchmark::State& state)
{
    const int resolution = static_cast<int>(state.range(0));
    RunMeshes<grid_test::StripGrid>(state, "cylinder", resolution, CylinderStep(resolution), resolution,
                                    [] { return std::make_unique<grid_test::StripGrid>(CylinderOutline()); });
}
BENCHMARK(BM_CylinderCells)
    ->Apply(Resolutions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- one cell remeshed a hundred times ----

constexpr int kRemeshes = 100;
constexpr double kRemeshStep = 0.25;

void BM_RepeatedRemesh(benchmark::State& state)
{
    const ResolutionScope published(ResolutionFor(kFlatSide, kRemeshStep));
    for (auto _ : state) {
        CellSheet sheet;
        BuildFlatSheet(sheet, kFlatSide, kFlatSide);
        sheet.Mesh(kRemeshStep);
        const long long first = sheet.Cell(0, 0).GetTriangles().GetCount();
        const long long before = LiveHeapBytes();
        const double t = TimeOf([&] {
            for (int i = 0; i < kRemeshes; ++i) sheet.Mesh(kRemeshStep);
        });
        const long long after = LiveHeapBytes();
        const long long last = sheet.Cell(0, 0).GetTriangles().GetCount();
        state.SetIterationTime(t / kRemeshes);
        state.counters["heapBefore"] = static_cast<double>(before);
        state.counters["heapAfter"] = static_cast<double>(after);
        state.counters["growthPerRemesh"] = static_cast<double>(after - before) / kRemeshes;
        state.counters["triangles"] = static_cast<double>(last);
        RecordRemeshMemory(before, after, kRemeshes, first, last);
    }
}
BENCHMARK(BM_RepeatedRemesh)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
