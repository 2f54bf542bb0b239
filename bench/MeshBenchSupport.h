#pragma once
// What the meshing benchmarks share: the heap the program uses (counted by its own operator
// new), the quality of a triangle mesh measured the same way whichever mesher made it, and
// the results kept for the summary printed after the run (growth exponents and the ratio of
// throughputs between the kernel's meshers and Gmsh's).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace mesh_bench {

// ---- memory ----

// Bytes allocated through operator new and not yet freed.
long long LiveHeapBytes();
// The most LiveHeapBytes reached since the last ResetPeakHeap.
long long PeakHeapBytes();
void ResetPeakHeap();
// The process's peak resident set, KiB (never goes down).
long long MaxRssKiB();

// ---- quality ----

struct Quality {
    long long triangles = 0;
    double minAngleDeg = 0.0;
    // The smallest angles of the triangles: their 1st percentile, and the shares below 20 and
    // 30 degrees.
    double minAngleP1Deg = 0.0;
    double shareBelow20 = 0.0;
    double shareBelow30 = 0.0;
    // The median length of the triangles' sides (a side inside the mesh counts once for each
    // of its two triangles).
    double medianEdge = 0.0;
    // Twice the inradius over the circumradius: 1 for an equilateral triangle, 0 for a sliver.
    double meanRadiusRatio = 0.0;
    // A sum over the corners in order that changes with any change of the mesh: two runs that
    // agree on it made the same mesh.
    double fingerprint = 0.0;
};

class QualityMeter {
public:
    void Add(const double a[3], const double b[3], const double c[3]);
    Quality Result() const;

private:
    long long m_count = 0;
    double m_minAngle = 180.0;
    // Kept as floats: a mesh of millions of triangles is measured after its timing.
    std::vector<float> m_smallestAngles;
    std::vector<float> m_sides;
    double m_ratioSum = 0.0;
    double m_fingerprint = 0.0;
};

// ---- one benchmark case ----

// What one mesher's meshes of a case measure: the time of every mesh, and the quality and the
// peak heap of the first (the meshes of one case are all the same).
class MeshTally {
public:
    // Just before the timed mesh.
    void Begin()
    {
        m_live = LiveHeapBytes();
        ResetPeakHeap();
    }
    // Just after it: its seconds, and the quality of what it made unless already measured.
    template <class Measure>
    void End(double seconds, Measure measure)
    {
        m_seconds += seconds;
        if (Measured()) return;
        m_peakBytes = PeakHeapBytes() - m_live;
        m_quality = measure();
    }

    bool Measured() const { return m_quality.triangles != 0; }
    double Seconds() const { return m_seconds; }
    const Quality& GetQuality() const { return m_quality; }
    long long PeakBytes() const { return m_peakBytes; }

private:
    double m_seconds = 0.0;
    Quality m_quality;
    long long m_live = 0;
    long long m_peakBytes = 0;
};

// A case's meshes, whose times are the benchmark's iteration times, and their counters.
class MeshRun {
public:
    explicit MeshRun(benchmark::State& state) : m_state(state) {}
    // The case's mesh step, for the quality's edge lengths over it.
    void SetStep(double step) { m_step = step; }

    void Begin() { m_tally.Begin(); }
    template <class Measure>
    void End(double seconds, Measure measure)
    {
        m_state.SetIterationTime(seconds);
        m_tally.End(seconds, measure);
    }
    // The counters and the sample for the summary; nothing when no mesh was measured.
    void Finish(const char* mesher, const std::string& geometry, double size, long long fallbacks = -1);
    // A rival mesher's meshes of the same geometry, one in each iteration beside these: its
    // counters under its name, the ratio of the throughputs and its sample for the summary.
    void FinishRival(const MeshTally& rival, const char* mesher, const std::string& geometry, double size);

private:
    double PerMesh(const MeshTally& tally) const;

    benchmark::State& m_state;
    MeshTally m_tally;
    double m_step = 0.0;
};

// ---- results for the summary ----

// One measured mesh: which mesher, which geometry and size, how many triangles, seconds per
// mesh. The last record under the same key wins (the benchmark's final run).
struct Sample {
    std::string mesher;    // "vistrel", "gmsh" or "cgal"
    std::string geometry;  // e.g. "flat", "cylinder"
    double size = 0.0;     // the case's argument: target triangles or resolution
    double seconds = 0.0;
    Quality quality;
    long long fallbacks = -1;  // -1: not counted
    double step = 0.0;         // 0: not given
};

void Record(const Sample& sample);
// Counters every meshing benchmark reports: triangles per mesh, triangles per second and the
// quality.
void SetMeshCounters(benchmark::State& state, const Quality& quality, double secondsPerMesh);
void RecordRemeshMemory(long long before, long long after, int remeshes, long long trianglesFirst,
                        long long trianglesLast);
// Growth exponents of the flat cell, the side-by-side tables with Gmsh and CGAL and the remesh
// memory.
void PrintSummary(bool gmshLinked, bool cgalLinked);

// Ends the Gmsh session the Gmsh benchmarks started (built only when Gmsh is linked).
void FinishGmsh();

constexpr const char* kVistrel = "vistrel";
constexpr const char* kGmsh = "gmsh";
constexpr const char* kCgal = "cgal";

}  // namespace mesh_bench
