#pragma once
// The geometry the meshing benchmarks mesh, shared by the kernel's side and Gmsh's side so
// that both mesh the same surfaces to the same target size.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "ModelContext.h"

namespace mesh_bench {

// A flat square cell of this side: the section's extent.
constexpr double kFlatSide = 10.0;
// A slender flat cell: this long along the axis, a hundredth of it wide.
constexpr double kSlenderLength = 10.0;
constexpr double kSlenderWidth = 0.1;
// A cylinder of radius 10 and length 10 (extent 20), outlined by four quarter arcs and cut
// into two knot intervals: eight cells.
constexpr double kCylinderRadius = 10.0;
constexpr double kCylinderLength = 10.0;
constexpr int kCylinderArcs = 4;
constexpr int kCylinderIntervals = 2;
// Planar loops: a circle of radius 10; a five-pointed star of outer radius 10, inner 4.
constexpr double kLoopRadius = 10.0;
constexpr double kStarInnerRadius = 4.0;
constexpr int kStarPoints = 5;

constexpr double kPi = 3.14159265358979;

// The sizes every side of a comparison runs, so that the kernel's and Gmsh's rows pair up.
// Target triangle counts of the flat cell.
inline void FlatCellTargets(benchmark::internal::Benchmark* b)
{
    for (int n : {1000, 4000, 16000, 64000, 128000, 256000, 1000000}) b->Arg(n);
}
// Steps across the slender cell: from a thousand triangles to a few million.
inline void SlenderSteps(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(30)->Arg(100); }
// Resolutions of the cylinder, the swept outlines and the planar loops.
inline void Resolutions(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 20, 50, 100, 200}) b->Arg(n);
}

// The step of equilateral triangles of which n cover the area.
inline double StepForTriangles(double area, double n) { return std::sqrt(4.0 * area / (std::sqrt(3.0) * n)); }

// The section's resolution for a step: its extent over the step.
inline int ResolutionFor(double extent, double step) { return static_cast<int>(std::lround(extent / step)); }

// Publishes a section's resolution for a scope, as a section being meshed does.
class ResolutionScope {
public:
    explicit ResolutionScope(int resolution) : m_saved(g_currentResolution) { g_currentResolution = resolution; }
    ResolutionScope(const ResolutionScope&) = delete;
    ResolutionScope& operator=(const ResolutionScope&) = delete;
    ~ResolutionScope() { g_currentResolution = m_saved; }

private:
    int m_saved;
};

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

// A closed polygon's corners with every side cut into pieces no longer than the step.
inline std::vector<Point2> DividedLoop(const std::vector<Point2>& corners, double step)
{
    std::vector<Point2> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point2 a = corners[i];
        const Point2 b = corners[(i + 1) % corners.size()];
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
        for (int k = 0; k < n; ++k) out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
    }
    return out;
}

// The circle of the planar benchmarks as a counterclockwise polygon with sides of about the step.
inline std::vector<Point2> CircleLoop(double step)
{
    const int n = std::max(3, static_cast<int>(std::lround(2 * kPi * kLoopRadius / step)));
    std::vector<Point2> out;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        out.push_back({kLoopRadius * std::cos(a), kLoopRadius * std::sin(a)});
    }
    return out;
}

// The star of the planar benchmarks, counterclockwise, its sides divided for the step.
inline std::vector<Point2> StarLoop(double step)
{
    std::vector<Point2> corners;
    for (int k = 0; k < 2 * kStarPoints; ++k) {
        const double r = k % 2 == 0 ? kLoopRadius : kStarInnerRadius;
        const double a = kPi / 2 + kPi * k / kStarPoints;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return DividedLoop(corners, step);
}

// The planar benchmarks' loops span twice their radius.
inline double LoopStep(int resolution) { return 2 * kLoopRadius / resolution; }
inline double CylinderStep(int resolution) { return std::max(2 * kCylinderRadius, kCylinderLength) / resolution; }

inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The calling thread's CPU seconds for one call. Every mesher measured runs on the calling
// thread alone, and on a shared machine its CPU time is steadier than the wall clock.
template <class Work>
double TimeOf(Work work)
{
    const double t0 = ThreadSeconds();
    work();
    return ThreadSeconds() - t0;
}

}  // namespace mesh_bench
