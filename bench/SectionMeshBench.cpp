// Each section kind built from its defaults and meshed, single-threaded, at the shared
// resolutions 10 to 200: the swept section (three arcs, both ends covered), the cylindrical
// section and the surface of revolution. One iteration is the whole job a model does for a new
// section: build, publish the resolution, update the geometry and build the mesh. Each case
// reports its triangles, triangles per second and the heap peak of one build; the swept kinds
// also the points their cells' meshers placed in the unit square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "C3DSection.h"
#include "CCylindSect.h"
#include "CGeometryException.h"
#include "CSectSOR.h"
#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"
#include "ModelContext.h"
#include "SectionMeshCount.h"

namespace mesh_bench {
namespace {

template <class Section>
std::unique_ptr<Section> BuildMeshed(int resolution)
{
    auto section = std::make_unique<Section>();
    if (!section->BuildDefault()) return nullptr;
    section->SetResolution(resolution);
    if (!section->Update(true)) return nullptr;
    section->BuildMesh();
    return section;
}

CellsMeasure Measure(C3DSection& section) { return MeasureSection(section); }

// The surface of revolution has no cell meshers: its fallbacks are not counted.
CellsMeasure Measure(CSectSOR& section)
{
    CellsMeasure measure;
    measure.quality.triangles = SectionTriangles(section);
    measure.fallbacks = -1;
    return measure;
}

// The swept kinds' covers that meshed (both, on a sound mesh); -1 for the other kinds.
int Covers(C3DSection& section) { return MeshedCovers(section); }
int Covers(CSectSOR&) { return -1; }

template <class Section>
void RunSection(benchmark::State& state, const std::string& geometry)
{
    RegisterOutlineElementTypes();
    const int resolution = static_cast<int>(state.range(0));
    const ModelContextScope context;
    const ResolutionScope published(resolution);
    MeshRun run(state);
    int covers = -1;
    long long fallbacks = -1;
    for (auto _ : state) {
        std::unique_ptr<Section> section;
        run.Begin();
        double t = 0.0;
        try {
            t = TimeOf([&] { section = BuildMeshed<Section>(resolution); });
        } catch (const CGeometryException& e) {
            state.SkipWithError((std::string("meshing failed: ") + e.GetMessage()).c_str());
            break;
        }
        if (section == nullptr) {
            state.SkipWithError("the default section did not build");
            break;
        }
        run.End(t, [&] {
            covers = Covers(*section);
            const CellsMeasure measure = Measure(*section);
            fallbacks = measure.fallbacks;
            return measure.quality;
        });
        section.reset();  // untimed
    }
    run.Finish(kVistrel, geometry, static_cast<double>(resolution), fallbacks);
    if (covers >= 0) state.counters["covers"] = covers;
}

void BM_SweptSection(benchmark::State& state) { RunSection<C3DSection>(state, "swept"); }
void BM_CylindricalSection(benchmark::State& state) { RunSection<CCylindSect>(state, "cylindsect"); }
void BM_RevolutionSection(benchmark::State& state) { RunSection<CSectSOR>(state, "revolution"); }

BENCHMARK(BM_SweptSection)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CylindricalSection)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevolutionSection)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mesh_bench
