// Gmsh's Frontal-Delaunay 2D mesher (algorithm 6), single-threaded, on the geometry of the
// kernel's meshing benchmarks and at the same target size, so that the summary can set the
// two side by side: the flat square, the slender cell, the cylinder of four quarter arcs in
// two lengths, and the circle and star loops given as the same polygons. Only the mesh
// generation is timed; the geometry is built once per case and the mesh cleared between runs.
#include <benchmark/benchmark.h>

#include <gmsh.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GmshBenchSupport.h"
#include "MeshBenchSupport.h"
#include "MeshBenchWorlds.h"

namespace mesh_bench {

namespace {

// Shared by StartGmsh and FinishGmsh so that initialize and finalize stay paired, however many
// cases run in between.
bool g_gmshStarted = false;

}  // namespace

void StartGmsh()
{
    // Each GmshModel calls this, so later calls return here and the options below keep the values
    // set by the first.
    if (g_gmshStarted) return;
    // The false stops Gmsh reading configuration files, so a user's own settings can't change the
    // meshes or times. This must come before any other Gmsh call.
    gmsh::initialize(0, nullptr, false);
    g_gmshStarted = true;
    gmsh::option::setNumber("General.Terminal", 0);
    gmsh::option::setNumber("General.Verbosity", 1);
    gmsh::option::setNumber("General.NumThreads", 1);
    gmsh::option::setNumber("Mesh.MaxNumThreads2D", 1);
    gmsh::option::setNumber("Mesh.Algorithm", kFrontalDelaunay);
}

// The added model becomes Gmsh's current one, and the geometry, meshing and measuring calls below
// all act on the current model. The size options belong to the session, not the model, so they are
// set again for each case.
GmshModel::GmshModel(const std::string& name, double step)
{
    StartGmsh();
    gmsh::model::add(name);
    gmsh::option::setNumber("Mesh.MeshSizeMax", step);
    gmsh::option::setNumber("Mesh.MeshSizeMin", 0.0);
}

// Removes whichever model is current, so a case must not leave another one selected.
GmshModel::~GmshModel() { gmsh::model::remove(); }

// Gmsh names nodes by tag, and tags need not run without gaps, so a table first turns each tag
// into its position in coords. With tags 1, 2 and 5 the table has six entries, index[5] is 2, and
// that node's x, y and z start at coords[6].
Quality MeasureGmshMesh()
{
    std::vector<std::size_t> nodeTags;
    std::vector<double> coords;
    std::vector<double> params;
    gmsh::model::mesh::getNodes(nodeTags, coords, params, -1, -1, false, false);
    std::size_t maxTag = 0;
    for (std::size_t tag : nodeTags) maxTag = std::max(maxTag, tag);
    std::vector<std::size_t> index(maxTag + 1, 0);
    for (std::size_t i = 0; i < nodeTags.size(); ++i) index[nodeTags[i]] = i;
    std::vector<std::size_t> elementTags;
    std::vector<std::size_t> corners;
    gmsh::model::mesh::getElementsByType(kTriangleType, elementTags, corners);
    QualityMeter meter;
    // corners holds three node tags per triangle; writing the test as t + 2 also keeps an empty
    // list out of the loop without an unsigned underflow.
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        meter.Add(&coords[3 * index[corners[t]]], &coords[3 * index[corners[t + 1]]], &coords[3 * index[corners[t + 2]]]);
    }
    return meter.Result();
}

double GmshMeshSeconds()
{
    // Cleared before the clock starts. Without it generate would meet the previous iteration's
    // mesh.
    gmsh::model::mesh::clear();
    return TimeOf([] { gmsh::model::mesh::generate(2); });
}

namespace {

// The four lines share their corner points, which is what closes the loop, and run p0, p1, p2, p3
// and back to p0.
void AddRectangle(double width, double length, double step)
{
    const int p0 = gmsh::model::geo::addPoint(0, 0, 0, step);
    const int p1 = gmsh::model::geo::addPoint(width, 0, 0, step);
    const int p2 = gmsh::model::geo::addPoint(width, length, 0, step);
    const int p3 = gmsh::model::geo::addPoint(0, length, 0, step);
    const int loop = gmsh::model::geo::addCurveLoop({gmsh::model::geo::addLine(p0, p1), gmsh::model::geo::addLine(p1, p2),
                                                     gmsh::model::geo::addLine(p2, p3), gmsh::model::geo::addLine(p3, p0)});
    gmsh::model::geo::addPlaneSurface({loop});
    // Points and lines live in the geometry kernel until synchronize copies them to the model; a
    // mesh generated before that would not see them.
    gmsh::model::geo::synchronize();
}

void AddPolygon(const std::vector<Point2>& loop, double step)
{
    std::vector<int> points;
    for (const Point2& p : loop) points.push_back(gmsh::model::geo::addPoint(p.x, p.y, 0, step));
    std::vector<int> lines;
    for (size_t i = 0; i < points.size(); ++i) {
        // The modulo closes the polygon: with four points the last line joins points[3] to
        // points[0].
        lines.push_back(gmsh::model::geo::addLine(points[i], points[(i + 1) % points.size()]));
    }
    gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop(lines)});
    gmsh::model::geo::synchronize();
}

// Four quarter arcs round the axis, each swept along it in as many lengths as the kernel's
// cylinder has knot intervals: one ruled surface per cell.
void AddCylinder(double step)
{
    const int centre = gmsh::model::geo::addPoint(0, 0, 0, step);
    std::vector<int> corners;
    for (int i = 0; i < kCylinderArcs; ++i) {
        // With four arcs the corners lie at 0, 90, 180 and 270 degrees; neighbouring arcs share a
        // corner.
        const double a = 2 * kPi * i / kCylinderArcs;
        corners.push_back(gmsh::model::geo::addPoint(kCylinderRadius * std::cos(a), kCylinderRadius * std::sin(a), 0, step));
    }
    for (int i = 0; i < kCylinderArcs; ++i) {
        int curve = gmsh::model::geo::addCircleArc(corners[static_cast<size_t>(i)], centre,
                                                   corners[static_cast<size_t>((i + 1) % kCylinderArcs)]);
        for (int k = 0; k < kCylinderIntervals; ++k) {
            gmsh::vectorpair out;
            // The pair {1, curve} is a dimension and a tag, so a curve is swept into a surface.
            // Each sweep covers one interval's share of the length, and starting the next from the
            // far curve stacks the surfaces end to end.
            gmsh::model::geo::extrude({{1, curve}}, 0, 0, kCylinderLength / kCylinderIntervals, out);
            curve = out.front().second;  // the far curve, swept again
        }
    }
    gmsh::model::geo::synchronize();
}

// The model is declared first, so it outlives the loop and stays current for every mesh and for
// the measurement. The summary pairs samples by geometry name and size, so both must equal those
// of the kernel's case exactly or the row is dropped.
template <class Build>
void RunGmsh(benchmark::State& state, const std::string& geometry, double size, double step, Build build)
{
    const GmshModel model(geometry, step);
    build();
    MeshRun run(state);
    for (auto _ : state) {
        run.Begin();
        // The mesh is made while the arguments are evaluated, after Begin has noted the heap and
        // before End reads its peak. The lambda runs only while nothing has been measured yet.
        run.End(GmshMeshSeconds(), [] { return MeasureGmshMesh(); });
    }
    run.Finish(kGmsh, geometry, size);
}

void BM_GmshFlatCell(benchmark::State& state)
{
    // The size recorded is the triangle target, not the number of triangles Gmsh ends up making.
    const double target = static_cast<double>(state.range(0));
    const double step = StepForTriangles(kFlatSide * kFlatSide, target);
    RunGmsh(state, "flat", target, step, [&] { AddRectangle(kFlatSide, kFlatSide, step); });
}
BENCHMARK(BM_GmshFlatCell)
    ->Apply(FlatCellTargets)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GmshSlenderCell(benchmark::State& state)
{
    // The argument counts steps across the width: 4 gives a step of a quarter of the width.
    const double step = kSlenderWidth / static_cast<double>(state.range(0));
    RunGmsh(state, "slender", static_cast<double>(state.range(0)), step,
            [&] { AddRectangle(kSlenderWidth, kSlenderLength, step); });
}
BENCHMARK(BM_GmshSlenderCell)->Apply(SlenderSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GmshCylinder(benchmark::State& state)
{
    const int resolution = static_cast<int>(state.range(0));
    const double step = CylinderStep(resolution);
    RunGmsh(state, "cylinder", resolution, step, [&] { AddCylinder(step); });
}
BENCHMARK(BM_GmshCylinder)
    ->Apply(Resolutions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GmshCircle(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunGmsh(state, "circle", static_cast<double>(state.range(0)), step, [&] { AddPolygon(CircleLoop(step), step); });
}

void BM_GmshStar(benchmark::State& state)
{
    const double step = LoopStep(static_cast<int>(state.range(0)));
    RunGmsh(state, "star", static_cast<double>(state.range(0)), step, [&] { AddPolygon(StarLoop(step), step); });
}

BENCHMARK(BM_GmshCircle)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmshStar)->Apply(Resolutions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

void FinishGmsh()
{
    // No session exists when a filter left out all the Gmsh cases, and finalize needs one.
    if (!g_gmshStarted) return;
    gmsh::finalize();
    g_gmshStarted = false;
}

}  // namespace mesh_bench
