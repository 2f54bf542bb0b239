// The default swept section (three arcs of radius 10, length 10, both ends covered) meshed by
// the kernel beside Gmsh's Frontal-Delaunay mesher on the same surface (three ruled arc bands
// and the two flat ends) at the section's own step, alternately in one run. Both sides time
// the mesh alone: the section is built and updated untimed before each mesh, Gmsh's geometry
// once per case. Each side reports its triangles, triangles per second and the heap peak of
// its first mesh; the kernel's side also the points its cells' meshers placed in the unit
// square. The ratio is the kernel's triangles per second over Gmsh's.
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
    MeshRun ours(state);
    ours.SetStep(step);
    MeshTally theirs;
    int covers = 0;
    long long fallbacks = 0;
    for (auto _ : state) {
        std::unique_ptr<C3DSection> section = BuildUpdated(resolution);
        ours.Begin();
        double t = 0.0;
        try {
            t = TimeOf([&] { section->BuildMesh(); });
        } catch (const CGeometryException& e) {
            state.SkipWithError((std::string("meshing failed: ") + e.GetMessage()).c_str());
            return;
        }
        ours.End(t, [&] {
            covers = MeshedCovers(*section);
            const CellsMeasure measure = MeasureSection(*section);
            fallbacks = measure.fallbacks;
            return measure.quality;
        });
        theirs.Begin();
        theirs.End(GmshMeshSeconds(), [] { return MeasureGmshMesh(); });
    }
    ours.Finish(kVistrel, "swept3arcs", static_cast<double>(resolution), fallbacks);
    ours.FinishRival(theirs, kGmsh, "swept3arcs", static_cast<double>(resolution));
    state.counters["step"] = step;
    state.counters["covers"] = covers;
}
// Resolution 270 makes about a million triangles.
BENCHMARK(BM_SweptSectionBesideGmsh)->Apply(Resolutions)->Arg(270)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
