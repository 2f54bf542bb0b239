/*
 * Gathers a section's facets as triangles and measures whether they form one closed surface.
 * Summarise welds nearby corners into numbered vertices through PointIndex, counts the edges of
 * each proper facet by direction, and then compares every edge with its reverse. IsClosedSurface
 * only reads the finished summary, so the tolerance given to Summarise also decides its verdict.
 */
#include "SweptTestSupport.h"

#include <cmath>
#include <map>
#include <utility>

#include "SectionMeshCheck.h"


namespace swept_test {

namespace {

Point3 Minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Numbers points, merging those within the tolerance (searched in the neighbouring buckets).
class PointIndex {
public:
    // A bucket is 16 tolerances wide, so two points within the tolerance lie in the same or
    // adjacent buckets and the 27 that Of searches are enough.
    explicit PointIndex(double tolerance) : m_tolerance(tolerance), m_bucket(tolerance * 16) {}

    int Of(const Point3& p)
    {
        const long bx = std::lround(p[0] / m_bucket);
        const long by = std::lround(p[1] / m_bucket);
        const long bz = std::lround(p[2] / m_bucket);
        for (long dx = -1; dx <= 1; ++dx)
            for (long dy = -1; dy <= 1; ++dy)
                for (long dz = -1; dz <= 1; ++dz) {
                    auto it = m_buckets.find({bx + dx, {by + dy, bz + dz}});
                    if (it == m_buckets.end()) continue;
                    for (int i : it->second) {
                        const Point3 d = Minus(m_points[static_cast<size_t>(i)], p);
                        // The first point found keeps its place and number; later ones nearby take
                        // that number without moving it.
                        if (Dot(d, d) <= m_tolerance * m_tolerance) return i;
                    }
                }
        const int i = static_cast<int>(m_points.size());
        m_points.push_back(p);
        m_buckets[{bx, {by, bz}}].push_back(i);
        return i;
    }

private:
    double m_tolerance;
    double m_bucket;
    std::vector<Point3> m_points;
    std::map<std::pair<long, std::pair<long, long>>, std::vector<int>> m_buckets;
};

}  // namespace

std::vector<Triangle> WholeMesh(C3DSection& section)
{
    std::vector<Triangle> out;
    for (const section_mesh_check::Facet& f : section_mesh_check::SectionFacets(section)) out.push_back(f.corners);
    return out;
}

MeshSummary Summarise(const std::vector<Triangle>& triangles, double tolerance)
{
    MeshSummary s;
    PointIndex index(tolerance);
    std::map<std::pair<int, int>, int> directed;
    for (const Triangle& t : triangles) {
        ++s.triangles;
        const Point3 n = Cross(Minus(t[1], t[0]), Minus(t[2], t[0]));
        const double area = std::sqrt(Dot(n, n)) / 2.0;
        s.area += area;
        // This is the signed volume of the tetrahedron from the origin to the facet. Over a closed
        // surface the parts outside cancel, so the origin may lie anywhere.
        s.volume += Dot(t[0], Cross(t[1], t[2])) / 6.0;
        const int v[3] = {index.Of(t[0]), index.Of(t[1]), index.Of(t[2])};
        // A degenerate facet has already added to the area and volume above, but it stays out of
        // the edge counts.
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0] || area < tolerance) {
            ++s.degenerate;
            continue;
        }
        for (int k = 0; k < 3; ++k) ++directed[{v[k], v[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : directed) {
        // Both directions of an edge have their own entry, so an edge used twice one way and once
        // back adds two to overusedEdges.
        const auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        if (count > 1) ++s.misturnedEdges;
        if (count + reverse > 2) ++s.overusedEdges;
        if (reverse == 0) ++s.boundaryEdges;
    }
    return s;
}

::testing::AssertionResult IsClosedSurface(const MeshSummary& m)
{
    // An empty mesh has no edges to complain about, so without this check it would pass as closed.
    if (m.triangles == 0) return ::testing::AssertionFailure() << "no facets";
    if (m.boundaryEdges != 0) return ::testing::AssertionFailure() << m.boundaryEdges << " edges at holes in the surface";
    if (m.misturnedEdges != 0) {
        return ::testing::AssertionFailure() << m.misturnedEdges << " edges of neighbouring facets turned against each other";
    }
    if (m.overusedEdges != 0) return ::testing::AssertionFailure() << m.overusedEdges << " edges used by more than two facets";
    if (m.degenerate != 0) return ::testing::AssertionFailure() << m.degenerate << " degenerate facets";
    return ::testing::AssertionSuccess();
}

}  // namespace swept_test
