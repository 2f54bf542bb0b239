// The meshing benchmarks' program: the benchmarks, then a summary that sets the kernel's
// meshers beside Gmsh's and CGAL's (each when found at build time) and fits the growth exponents.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "MeshBenchSupport.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#if VISTREL_BENCH_GMSH
    constexpr bool gmsh = true;
#else
    constexpr bool gmsh = false;
    std::printf("Gmsh was not found when the benchmarks were built: the Gmsh benchmarks are skipped.\n");
#endif
#if VISTREL_BENCH_CGAL
    constexpr bool cgal = true;
#else
    constexpr bool cgal = false;
#endif
    benchmark::RunSpecifiedBenchmarks();
    mesh_bench::PrintSummary(gmsh, cgal);
#if VISTREL_BENCH_GMSH
    mesh_bench::FinishGmsh();
#endif
    benchmark::Shutdown();
    return 0;
}
