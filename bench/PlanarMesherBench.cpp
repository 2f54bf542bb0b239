// The planar mesher of flat covers, single-threaded: a circle and a five-pointed star (a
// concave loop) at resolutions 10 to 200 of their extent. The loop is laid out point by point
// and meshed each time, as a free cell does before each mesh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"

namespace mesh_bench {
namespace {

Quality MeasureTriangles(const MeshTriangleList& triangles)
{
    QualityMeter meter;
    for (int i = 0; i < triangles.GetCount(); ++i) {
        const MeshTriangle* t = triangles.GetTriangle(i);
        double corners[3][3] = {};
        for (int k = 0; k < 3; ++k) {
            corners[k][0] = t->GetNode(k)->x;
            corners[k][1] = t->GetNode(k)->y;
        }
        meter.Add(corners[0], corners[1], corners[2]);
    }
    return meter.Result();
}

void RunLoop(benchmark::State& state, const std::string& geometry, const std::vector<Point2>& loop, double step)
{
    MeshTriangleList triangles;
    MeshEdge2D mesher;
    mesher.SetTriangleList(&triangles);
    mesher.SetStep(step);
    MeshRun run(state);
    run.SetStep(step);
    for (auto _ : state) {
        run.Begin();
        double t = 0.0;
        try {
            t = TimeOf([&] {
                mesher.ClearLoop();
                for (const Point2& p : loop) mesher.AddPoint(C2DPoint(p.x, p.y));
                mesher.Mesh();
            });
        } catch (const CGeometryException& e) {
            state.SkipWithError((std::string("meshing failed: ") + e.GetMessage()).c_str());
            break;
        }
        run.End(t, [&] { return MeasureTriangles(triangles); });
    }
    run.Finish(kVistrel, geometry, static_cast<double>(state.range(0)));
}

void BM_PlanarCircle(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunLoop(state, "circle", CircleLoop(step), step);
}

void BM_PlanarStar(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunLoop(state, "star", StarLoop(step), step);
}

BENCHMARK(BM_PlanarCircle)
    ->Apply(Resolutions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanarStar)
    ->Apply(Resolutions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
