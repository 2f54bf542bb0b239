// The default swept section (three arcs of radius 10, length 10, both ends covered) meshed by
// the kernel beside Gmsh's Frontal-Delaunay mesher on the same surface (three ruled arc bands
// and the two flat ends) at the section's own step, alternately in one run. Both sides time
// the mesh alone: the section is built and updated untimed before each mesh, Gmsh's geometry
// once per case. The ratio is the kernel's triangles per second over Gmsh's.
#include <benchmark/benchmark.h>

#include <gmsh.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "C3DSection.h"
#include "CGeometryException.h"
#include "GmshBenchSupport.h"
#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"
#include "ModelContext.h"
#include "SectionMeshCount.h"

namespace mesh_bench {
namespace {

constexpr int kSweptArcs = 3;
constexpr double kSweptRadius = 10.0;
constexpr double kSweptLength = 10.0;

// The section's surface in Gmsh: the arcs round the axis at z = 0, each swept to z = 10, and
// the plane ends on the near and the far loop.
void AddSweptArcs(double step)
{
    const int centre = gmsh::model::geo::addPoint(0, 0, 0, step);
    std::vector<int> corners;
    for (int i = 0; i < kSweptArcs; ++i) {
        const double a = 2 * kPi * i / kSweptArcs;
        corners.push_back(gmsh::model::geo::addPoint(kSweptRadius * std::cos(a), kSweptRadius * std::sin(a), 0, step));
    }
    std::vector<int> nearLoop;
    std::vector<int> farLoop;
    for (int i = 0; i < kSweptArcs; ++i) {
        const int arc = gmsh::model::geo::addCircleArc(corners[static_cast<size_t>(i)], centre,
                                                       corners[static_cast<size_t>((i + 1) % kSweptArcs)]);
        nearLoop.push_back(arc);
        gmsh::vectorpair out;
        gmsh::model::geo::extrude({{1, arc}}, 0, 0, kSweptLength, out);
        farLoop.push_back(out.front().second);
    }
    gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop(nearLoop)});
    gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop(farLoop)});
    gmsh::model::geo::synchronize();
}

std::unique_ptr<C3DSection> BuildUpdated(int resolution)
{
    auto section = std::make_unique<C3DSection>();
    if (!section->BuildDefault()) return nullptr;
    section->SetResolution(resolution);
    if (!section->Update(true)) return nullptr;
    return section;
}

struct Side {
    double seconds = 0.0;
    Quality quality;
};

double Rate(const Side& side, double runs) { return static_cast<double>(side.quality.triangles) * runs / side.seconds; }

void BM_SweptSectionBesideGmsh(benchmark::State& state)
{
    RegisterOutlineElementTypes();
    const int resolution = static_cast<int>(state.range(0));
    const ModelContextScope context;
    const ResolutionScope published(resolution);
    const std::unique_ptr<C3DSection> probe = BuildUpdated(resolution);
    if (probe == nullptr) {
        state.SkipWithError("the default section did not build");
        return;
    }
    const double step = probe->GetStep();
    const GmshModel model("swept", step);
    AddSweptArcs(step);
    Side ours;
    Side theirs;
    int covers = 0;
    for (auto _ : state) {
        std::unique_ptr<C3DSection> section = BuildUpdated(resolution);
        double t = 0.0;
        try {
            t = TimeOf([&] { section->BuildMesh(); });
        } catch (const CGeometryException& e) {
            state.SkipWithError((std::string("meshing failed: ") + e.GetMessage()).c_str());
            return;
        }
        ours.seconds += t;
        theirs.seconds += GmshMeshSeconds();
        state.SetIterationTime(t);
        if (ours.quality.triangles == 0) {
            ours.quality = MeasureSection(*section);
            covers = MeshedCovers(*section);
            theirs.quality = MeasureGmshMesh();
        }
    }
    if (state.iterations() == 0 || ours.quality.triangles == 0 || theirs.quality.triangles == 0) return;
    const double runs = static_cast<double>(state.iterations());
    SetMeshCounters(state, ours.quality, ours.seconds / runs);
    state.counters["step"] = step;
    state.counters["covers"] = covers;
    state.counters["gmshTriangles"] = static_cast<double>(theirs.quality.triangles);
    state.counters["gmshTri/s"] = Rate(theirs, runs);
    state.counters["gmshMinAngle"] = theirs.quality.minAngleDeg;
    state.counters["gmshRho"] = theirs.quality.meanRadiusRatio;
    state.counters["ratio"] = Rate(ours, runs) / Rate(theirs, runs);
    Record({kVistrel, "swept3arcs", static_cast<double>(resolution), ours.seconds / runs, ours.quality, -1});
    Record({kGmsh, "swept3arcs", static_cast<double>(resolution), theirs.seconds / runs, theirs.quality, -1});
}
BENCHMARK(BM_SweptSectionBesideGmsh)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
