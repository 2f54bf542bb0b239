/*
 * Counts the program's heap, measures triangle meshes and prints the closing comparison of
 * meshers. The replaced operators new and delete keep a live byte count and its peak, which
 * MeshTally reads around a mesh. QualityMeter takes the triangles one by one and condenses them
 * into a Quality, which MeshRun turns into benchmark counters and a Sample. Samples gather in one
 * map keyed by mesher, geometry and size, so PrintSummary must run after the benchmarks; it reads
 * that map to fit growth and to pair the kernel's cases with a rival's.
 */
#include "MeshBenchSupport.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <tuple>
#include <vector>

// ---- the program's counting operator new ----
//
// Every C++ allocation of the program, the kernel's and Gmsh's alike, goes through these, so
// the live and peak heap of a mesh can be read without a tool. Sizes come from the allocator
// itself (malloc_usable_size), so a delete without a size is counted exactly.

namespace {

// Both start as compile-time constants, so allocations made by other static initializers before
// main are already counted correctly.
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// Passes the pointer through, null included, so that callers decide how failure is reported. The
// size added is the block's usable size, which may exceed the request; Uncount subtracts the same
// figure, so the two cancel.
void* Counted(void* p)
{
    if (p == nullptr) return p;
    const auto size = static_cast<long long>(malloc_usable_size(p));
    // fetch_add returns the count before the addition: at 100 live bytes a block of 24 gives 124,
    // which is then held against the peak.
    const long long now = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    if (now > g_peak.load(std::memory_order_relaxed)) g_peak.store(now, std::memory_order_relaxed);
    return p;
}

// Has to run before the block is freed, because the size is read from the block itself. The peak
// is left alone.
void Uncount(void* p)
{
    if (p == nullptr) return;
    g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* Allocate(std::size_t size)
{
    // malloc may answer a request for 0 bytes with null, which would look like a failure here, so
    // 1 byte is asked for instead.
    void* p = Counted(std::malloc(size == 0 ? 1 : size));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as the C standard asked of aligned_alloc: 100
    // bytes aligned to 64 become (100 + 63) / 64 * 64 = 128, and 0 bytes become 64.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
    void* p = Counted(std::aligned_alloc(a, rounded));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Serves plain and aligned blocks alike, since free takes what either malloc or aligned_alloc
// returned. Null passes through both calls unharmed.
void Free(void* p) noexcept
{
    Uncount(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Counted never throws, so a failed malloc reaches the caller as null, as the nothrow form
// promises.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so it is turned into the
    // null this form returns.
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }

namespace mesh_bench {

long long LiveHeapBytes() { return g_live.load(std::memory_order_relaxed); }
long long PeakHeapBytes() { return g_peak.load(std::memory_order_relaxed); }
// Lowers the peak to the present level, so that a later peak minus the live count taken at this
// moment is the extra heap used since.
void ResetPeakHeap() { g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

long long MaxRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It covers the whole process, so a small case run after a large one
    // still shows the large one's peak.
    return usage.ru_maxrss;
}

// ---- quality ----

namespace {

constexpr double kRadToDeg = 57.29577951308238;

double Distance(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The angle opposite side a of a triangle with sides a, b, c.
double Opposite(double a, double b, double c)
{
    // The cosine rule: for sides 3, 4 and 5 the angle opposite 5 has cosine (9 + 16 - 25) / 24 =
    // 0, so 90 degrees. Rounding can push the cosine of a flat triangle just past 1, where acos
    // gives NaN, hence the clamp. Sides b and c must not be zero.
    return std::acos(std::clamp((b * b + c * c - a * a) / (2 * b * c), -1.0, 1.0));
}

}  // namespace

// Each side is named after the corner opposite it. The totals kept here become averages and
// percentiles only in Result.
void QualityMeter::Add(const double a[3], const double b[3], const double c[3])
{
    const double la = Distance(b, c);
    const double lb = Distance(c, a);
    const double lc = Distance(a, b);
    ++m_count;
    const double weight = static_cast<double>(m_count);
    // The triangle's rank, the axis and the corner each have their own weight, so order matters.
    // For a first triangle (1,0,0), (0,1,0), (0,0,0) the sum is 1 + 4 = 5; with the first two
    // corners swapped it is 2 + 2 = 4.
    for (int k = 0; k < 3; ++k) m_fingerprint += weight * (k + 1) * (a[k] + 2 * b[k] + 3 * c[k]);
    for (double side : {la, lb, lc}) m_sides.push_back(static_cast<float>(side));
    // Two corners coincide, and the formulas below would divide by zero. The triangle still
    // counts, with angle 0 and nothing added to the ratio sum, so it pulls the mean down.
    if (la <= 0.0 || lb <= 0.0 || lc <= 0.0) {
        m_minAngle = 0.0;
        m_smallestAngles.push_back(0.0f);
        return;
    }
    const double smallest = std::min({Opposite(la, lb, lc), Opposite(lb, lc, la), Opposite(lc, la, lb)});
    m_minAngle = std::min(m_minAngle, smallest * kRadToDeg);
    m_smallestAngles.push_back(static_cast<float>(smallest * kRadToDeg));
    // 2 r / R = 8 A^2 / (s a b c) with s the half perimeter (Heron for A^2).
    const double s = (la + lb + lc) / 2;
    // Rounding can make Heron's product slightly negative for nearly collinear corners; it is held
    // at 0 so the ratio can't be negative.
    const double area2 = std::max(s * (s - la) * (s - lb) * (s - lc), 0.0);
    // For sides 3, 4 and 5, s is 6 and area2 is 36, so this adds 8 * 36 / (6 * 60) = 0.8.
    m_ratioSum += 8 * area2 / (s * la * lb * lc);
}

// With no triangles the result stays all zeros, and MeshTally takes a zero triangle count to mean
// that nothing has been measured.
Quality QualityMeter::Result() const
{
    Quality q;
    q.triangles = m_count;
    q.minAngleDeg = m_count > 0 ? m_minAngle : 0.0;
    q.meanRadiusRatio = m_count > 0 ? m_ratioSum / static_cast<double>(m_count) : 0.0;
    q.fingerprint = m_fingerprint;
    if (!m_smallestAngles.empty()) {
        // Copied because nth_element reorders its input, and this method is const.
        std::vector<float> angles = m_smallestAngles;
        const auto n = static_cast<double>(angles.size());
        // The rank is cut to a whole number: 1000 triangles give 9.99, so index 9, the tenth
        // smallest angle. Up to 100 triangles the index is 0, the smallest angle itself.
        const auto p1 = angles.begin() + static_cast<std::ptrdiff_t>(0.01 * (n - 1));
        std::nth_element(angles.begin(), p1, angles.end());
        q.minAngleP1Deg = *p1;
        q.shareBelow20 = static_cast<double>(std::count_if(angles.begin(), angles.end(), [](float a) { return a < 20.0f; })) / n;
        q.shareBelow30 = static_cast<double>(std::count_if(angles.begin(), angles.end(), [](float a) { return a < 30.0f; })) / n;
    }
    if (!m_sides.empty()) {
        std::vector<float> sides = m_sides;
        // An even count takes the upper of the two middle values: with 6 sides that is index 3,
        // the fourth shortest.
        const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
        std::nth_element(sides.begin(), middle, sides.end());
        q.medianEdge = *middle;
    }
    return q;
}

// ---- results ----

namespace {

using Key = std::tuple<std::string, std::string, double>;

// measured tells a recorded result from the zeros the struct starts with.
struct Remesh {
    bool measured = false;
    long long before = 0;
    long long after = 0;
    int remeshes = 0;
    long long trianglesFirst = 0;
    long long trianglesLast = 0;
};

// Built on first use and kept until the program exits. The map orders its keys by mesher, geometry
// and then size, so table rows come out in rising size.
std::map<Key, Sample>& Samples()
{
    static std::map<Key, Sample> samples;
    return samples;
}

Remesh& RemeshResult()
{
    static Remesh remesh;
    return remesh;
}

double Rate(const Sample& s) { return s.seconds > 0.0 ? static_cast<double>(s.quality.triangles) / s.seconds : 0.0; }

// Least-squares slope of log(seconds) over log(triangles).
double FitExponent(const std::vector<const Sample*>& samples)
{
    // If time grows as c * N^k, log(time) against log(N) is a straight line of slope k. From 100
    // triangles in 1 s to 10000 in 100 s the slope is 1; had the second taken 10000 s it would be
    // 2. Every sample needs positive seconds and triangles, or the logarithms are not finite;
    // Series filters for that.
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double sxy = 0.0;
    const double n = static_cast<double>(samples.size());
    for (const Sample* s : samples) {
        const double x = std::log(static_cast<double>(s->quality.triangles));
        const double y = std::log(s->seconds);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    // d is zero when all samples have the same triangle count, where no slope exists; 0 is
    // returned instead.
    return d != 0.0 ? (n * sxy - sx * sy) / d : 0.0;
}

// Returns pointers into the map of samples, which stay valid because entries are added or
// overwritten but not erased. Sorting by triangles lets PrintGrowth take the first and last as the
// range of N.
std::vector<const Sample*> Series(const std::string& mesher, const std::string& geometry)
{
    std::vector<const Sample*> out;
    for (const auto& [key, s] : Samples()) {
        if (s.mesher == mesher && s.geometry == geometry && s.seconds > 0.0 && s.quality.triangles > 0) out.push_back(&s);
    }
    std::sort(out.begin(), out.end(), [](const Sample* a, const Sample* b) { return a->quality.triangles < b->quality.triangles; });
    return out;
}

void PrintGrowth(const std::string& mesher, const std::string& geometry)
{
    const std::vector<const Sample*> series = Series(mesher, geometry);
    // A slope needs two points, so a geometry that wasn't run, or ran at one size, prints nothing.
    if (series.size() < 2) return;
    std::printf("%-8s %-12s time ~ N^%.3f over N = %lld .. %lld; between sizes:", mesher.c_str(), geometry.c_str(),
                FitExponent(series), series.front()->quality.triangles, series.back()->quality.triangles);
    // Slopes between neighbouring sizes show whether the growth is steady or changes along the
    // range; three samples give two of them.
    for (size_t i = 1; i < series.size(); ++i) std::printf(" %.2f", FitExponent({series[i - 1], series[i]}));
    std::printf("\n");
}

void PrintQualityColumns(const Quality& q, double step)
{
    // A value of 1 means the median side is as long as the step. A step of 0 means none was given,
    // and the column shows 0.
    const double median = step > 0.0 ? q.medianEdge / step : 0.0;
    std::printf(" %7.2f %7.2f %6.2f %6.2f %6.3f", q.minAngleDeg, q.minAngleP1Deg, 100 * q.shareBelow20,
                100 * q.shareBelow30, median);
}

// The quality of both meshes of each side-by-side case, as measured, untuned.
void PrintQualitySideBySide(const char* rival)
{
    std::printf("\n%-12s %8s | %-39s | %-39s\n", "quality", "size", "vistrel", rival);
    std::printf("%-12s %8s |", "", "");
    for (int side = 0; side < 2; ++side) {
        // These headings are arguments, not part of the format, so their percent signs are not
        // doubled as in the note below the table.
        std::printf(" %7s %7s %6s %6s %6s |", "minAng", "p1Ang", "<20%", "<30%", "medE/h");
    }
    std::printf("\n");
    for (const auto& [key, ours] : Samples()) {
        if (ours.mesher != kVistrel) continue;
        const auto theirs = Samples().find(Key{rival, ours.geometry, ours.size});
        if (theirs == Samples().end()) continue;
        std::printf("%-12s %8g |", ours.geometry.c_str(), ours.size);
        PrintQualityColumns(ours.quality, ours.step);
        std::printf(" |");
        // Our step is used for the rival too: the Gmsh and CGAL runs set none of their own, so
        // their samples carry 0.
        PrintQualityColumns(theirs->second.quality, ours.step);
        std::printf(" |\n");
    }
    std::printf("(minAng = smallest angle of the mesh, p1Ang = 1st percentile of the triangles' smallest angles, "
                "<20%% and <30%% = percent of triangles with an angle below 20 and 30 degrees, medE/h = median "
                "side length over the step; both sides over the same step)\n");
}

// The kernel's samples beside a rival mesher's on the same geometry and size; nothing when the
// rival made none.
void PrintSideBySide(const char* rival)
{
    // Printed at the first matching pair, so a rival without one leaves no empty table behind.
    bool header = false;
    for (const auto& [key, ours] : Samples()) {
        if (ours.mesher != kVistrel) continue;
        const auto theirs = Samples().find(Key{rival, ours.geometry, ours.size});
        if (theirs == Samples().end()) continue;
        if (!header) {
            std::printf("\n%-12s %8s | %9s %11s %7s %6s | %9s %9s/s %7s %6s | %6s %6s\n", "geometry", "size",
                        "triangles", "vistrel/s", "minAng", "rho", "triangles", rival, "minAng", "rho", "ratio", "speed");
            header = true;
        }
        const Sample& g = theirs->second;
        // The two figures part when the meshes differ in triangle count. If ours makes 1000
        // triangles in 1 s and the rival 2000 in 4 s, ratio is 1000 / 500 = 2 while speed is 4 / 1
        // = 4.
        const double ratio = Rate(g) > 0.0 ? Rate(ours) / Rate(g) : 0.0;
        const double speed = ours.seconds > 0.0 ? g.seconds / ours.seconds : 0.0;
        std::printf("%-12s %8g | %9lld %11.4g %7.2f %6.3f | %9lld %11.4g %7.2f %6.3f | %6.2f %6.2f\n",
                    ours.geometry.c_str(), ours.size, ours.quality.triangles, Rate(ours), ours.quality.minAngleDeg,
                    ours.quality.meanRadiusRatio, g.quality.triangles, Rate(g), g.quality.minAngleDeg,
                    g.quality.meanRadiusRatio, ratio, speed);
    }
    if (!header) return;
    std::printf("(ratio = vistrel triangles/s over %s triangles/s; speed = %s seconds over vistrel seconds for the "
                "same geometry and target size; minAng = smallest angle in degrees; rho = mean 2 r_in / r_circ)\n",
                rival, rival);
    PrintQualitySideBySide(rival);
}

}  // namespace

void Record(const Sample& sample) { Samples()[Key{sample.mesher, sample.geometry, sample.size}] = sample; }

// Assumes one Begin and End pair for each iteration: 3 s over 12 iterations is 0.25 s per mesh.
// Callers rule out zero iterations first.
double MeshRun::PerMesh(const MeshTally& tally) const
{
    return tally.Seconds() / static_cast<double>(m_state.iterations());
}

// Call it after the benchmark loop, when the iteration count is complete. The quality and peak
// heap come from the first mesh, the time from the mean of them all.
void MeshRun::Finish(const char* mesher, const std::string& geometry, double size, long long fallbacks)
{
    if (m_state.iterations() == 0 || !m_tally.Measured()) return;
    SetMeshCounters(m_state, m_tally.GetQuality(), PerMesh(m_tally));
    // A negative count means the mesher doesn't track fallbacks, so no counter is shown, rather
    // than a misleading 0.
    if (fallbacks >= 0) m_state.counters["fallbacks"] = static_cast<double>(fallbacks);
    m_state.counters["peakHeapKiB"] = static_cast<double>(m_tally.PeakBytes()) / 1024.0;
    m_state.counters["maxRssKiB"] = static_cast<double>(MaxRssKiB());
    Record({mesher, geometry, size, PerMesh(m_tally), m_tally.GetQuality(), fallbacks, m_step});
}

void MeshRun::FinishRival(const MeshTally& rival, const char* mesher, const std::string& geometry, double size)
{
    if (m_state.iterations() == 0 || !m_tally.Measured() || !rival.Measured()) return;
    // Built only to work out the ratio. It isn't recorded here, so the kernel's own sample still
    // needs a call to Finish with the same geometry and size.
    const Sample ours{kVistrel, geometry, size, PerMesh(m_tally), m_tally.GetQuality(), -1, m_step};
    const Sample theirs{mesher, geometry, size, PerMesh(rival), rival.GetQuality(), -1, m_step};
    const std::string name(mesher);
    // The mesher's name is the prefix, giving counters such as gmshTriangles, so they sit beside
    // the kernel's without overwriting them.
    m_state.counters[name + "Triangles"] = static_cast<double>(theirs.quality.triangles);
    m_state.counters[name + "Tri/s"] = Rate(theirs);
    m_state.counters[name + "MinAngle"] = theirs.quality.minAngleDeg;
    m_state.counters[name + "Rho"] = theirs.quality.meanRadiusRatio;
    m_state.counters[name + "PeakHeapKiB"] = static_cast<double>(rival.PeakBytes()) / 1024.0;
    m_state.counters["ratio"] = Rate(theirs) > 0.0 ? Rate(ours) / Rate(theirs) : 0.0;
    Record(theirs);
}

void SetMeshCounters(benchmark::State& state, const Quality& quality, double secondsPerMesh)
{
    state.counters["triangles"] = static_cast<double>(quality.triangles);
    // Already divided by the time, so it is stored as a plain value that the benchmark library
    // must not scale again.
    state.counters["tri/s"] = secondsPerMesh > 0.0 ? static_cast<double>(quality.triangles) / secondsPerMesh : 0.0;
    state.counters["minAngle"] = quality.minAngleDeg;
    state.counters["rho"] = quality.meanRadiusRatio;
    state.counters["fingerprint"] = quality.fingerprint;
}

void RecordRemeshMemory(long long before, long long after, int remeshes, long long trianglesFirst, long long trianglesLast)
{
    // A single result is held, so a later call replaces an earlier one.
    RemeshResult() = {true, before, after, remeshes, trianglesFirst, trianglesLast};
}

// Goes from growth lines to the rival tables, then fingerprints and remesh memory. Combinations of
// mesher and geometry with fewer than two usable samples are passed over in silence.
void PrintSummary(bool gmshLinked, bool cgalLinked)
{
    std::printf("\n==== meshing summary ====\n");
    for (const char* mesher : {kVistrel, kGmsh, kCgal}) {
        for (const char* geometry : {"flat", "slender", "cylinder", "circle", "star", "swept", "cylindsect", "revolution", "swept3arcs"}) {
            PrintGrowth(mesher, geometry);
        }
    }
    if (gmshLinked) {
        PrintSideBySide(kGmsh);
    } else {
        std::printf("\nGmsh was not found when the benchmarks were built: the Gmsh benchmarks are skipped.\n");
    }
    if (cgalLinked) {
        PrintSideBySide(kCgal);
    } else {
        std::printf("\nCGAL was not found when the benchmarks were built: the CGAL benchmarks are skipped.\n");
    }
    // Full precision, to tell whether a change to a mesher changed its meshes.
    std::printf("\nfingerprints:");
    for (const auto& [key, s] : Samples()) {
        // Seventeen significant digits identify a double exactly, so equal printed values mean
        // equal sums.
        if (s.mesher == kVistrel) std::printf(" %s/%g=%.17g", s.geometry.c_str(), s.size, s.quality.fingerprint);
    }
    std::printf("\n");
    const Remesh& r = RemeshResult();
    if (r.measured) {
        // The plus in the formats shows the sign of the change: from 1000000 to 1000500 bytes over
        // 50 remeshes prints +500 bytes and +10.0 per remesh. The closing warning appears for any
        // growth, even one byte.
        std::printf("\nremesh: heap %lld bytes after the first mesh, %lld after %d more (%+lld bytes, %+.1f per "
                    "remesh); triangles %lld then %lld%s\n",
                    r.before, r.after, r.remeshes, r.after - r.before,
                    static_cast<double>(r.after - r.before) / r.remeshes, r.trianglesFirst, r.trianglesLast,
                    r.after > r.before ? "  << MEMORY GROWS WITH EACH REMESH" : "");
    }
}

}  // namespace mesh_bench
