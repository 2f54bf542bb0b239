// CGAL's constrained Delaunay mesher on the planar mesher's loops: the same circle and star,
// their sides divided at the same step, refined to triangles no longer than the step with
// CGAL's default angle bound. Each mesh starts from an empty triangulation, as a cover's does.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"

namespace mesh_bench {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Storage = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Storage>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Triangulation>;
using Mesher = CGAL::Delaunay_mesher_2<Triangulation, Criteria>;

// CGAL's default bound on the shape: B = 0.125, a smallest angle of about 20.7 degrees.
constexpr double kShapeBound = 0.125;

void Constrain(Triangulation& cdt, const std::vector<Point2>& loop)
{
    std::vector<Triangulation::Vertex_handle> corners;
    corners.reserve(loop.size());
    for (const Point2& p : loop) corners.push_back(cdt.insert(Triangulation::Point(p.x, p.y)));
    for (size_t i = 0; i < corners.size(); ++i) cdt.insert_constraint(corners[i], corners[(i + 1) % corners.size()]);
}

// The triangles inside the loop: those the mesher marked as in its domain.
Quality MeasureDomain(const Triangulation& cdt)
{
    QualityMeter meter;
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain()) continue;
        double corners[3][3] = {};
        for (int k = 0; k < 3; ++k) {
            corners[k][0] = f->vertex(k)->point().x();
            corners[k][1] = f->vertex(k)->point().y();
        }
        meter.Add(corners[0], corners[1], corners[2]);
    }
    return meter.Result();
}

void RunCgal(benchmark::State& state, const std::string& geometry, const std::vector<Point2>& loop, double step)
{
    MeshRun run(state);
    for (auto _ : state) {
        run.Begin();
        Triangulation cdt;
        const double t = TimeOf([&] {
            Constrain(cdt, loop);
            Mesher mesher(cdt, Criteria(kShapeBound, step));
            mesher.refine_mesh();
        });
        run.End(t, [&] { return MeasureDomain(cdt); });
    }
    run.Finish(kCgal, geometry, static_cast<double>(state.range(0)));
}

void BM_CgalCircle(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunCgal(state, "circle", CircleLoop(step), step);
}

void BM_CgalStar(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunCgal(state, "star", StarLoop(step), step);
}

BENCHMARK(BM_CgalCircle)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalStar)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
