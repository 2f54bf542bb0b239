/*
 * Turns the facets of a revolved section into an indexed triangle mesh and measures that mesh.
 * RevolvedMesh feeds the corners of each facet to a Welder, which gives corners at the same
 * position one shared index. The topology check depends on that sharing, since it compares edges
 * by index and not by position. The angle and volume functions read the coordinates back through
 * the same indices.
 */
#include "SORMeshCheck.h"

#include <cmath>
#include <map>
#include <utility>

#include "RevolvedMeshCheck.h"

namespace sor_mesh {

namespace {

// Grid step for welding: 0.3 and 0.1 + 0.2 both round to key 300000000 and so become one point.
constexpr double kWeld = 1e-9;

class Welder {
public:
    explicit Welder(Mesh& mesh) : m_mesh(mesh) {}

    int Index(const Point& p)
    {
        // The key only finds the point; the mesh keeps the unrounded coordinates of the first
        // corner seen there.
        const auto key = std::array<long long, 3>{Key(p[0]), Key(p[1]), Key(p[2])};
        const auto it = m_index.find(key);
        if (it != m_index.end()) return it->second;
        m_mesh.points.push_back(p);
        const int i = static_cast<int>(m_mesh.points.size()) - 1;
        m_index.emplace(key, i);
        return i;
    }

    void Triangle(const Point& a, const Point& b, const Point& c)
    {
        const int ia = Index(a);
        const int ib = Index(b);
        const int ic = Index(c);
        // Tested after welding, so a facet with two corners in one place, such as on the axis,
        // adds no triangle.
        if (ia == ib || ib == ic || ic == ia) return;
        m_mesh.triangles.push_back({ia, ib, ic});
    }

private:
    static long long Key(double v) { return std::llround(v / kWeld); }

    // Held by reference, so the mesh must outlive the welder.
    Mesh& m_mesh;
    std::map<std::array<long long, 3>, int> m_index;
};

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Norm(const Point& a) { return std::sqrt(Dot(a, a)); }

}  // namespace

Mesh RevolvedMesh(const CSectSOR& section, bool withCaps)
{
    Mesh mesh;
    Welder welder(mesh);
    for (const section_mesh_check::Facet& f : section_mesh_check::RevolvedFacets(section, withCaps)) {
        welder.Triangle(f.corners[0], f.corners[1], f.corners[2]);
    }
    return mesh;
}

::testing::AssertionResult ClosedAndOriented(const Mesh& mesh)
{
    std::map<std::pair<int, int>, int> directed;
    for (const auto& t : mesh.triangles) {
        // Triangle {0, 1, 2} counts 0-1, 1-2 and 2-0; a neighbour turning the same way runs the
        // shared edge as 1-0.
        for (int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : directed) {
        if (count != 1) return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " used " << count << " times in one direction";
        const auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != 1) {
            const Point& p = mesh.points[static_cast<size_t>(edge.first)];
            return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " at (" << p[0] << ", " << p[1] << ", " << p[2] << ") is a border";
        }
    }
    return ::testing::AssertionSuccess() << mesh.triangles.size() << " triangles";
}

::testing::AssertionResult NonDegenerate(const Mesh& mesh, double minDeg)
{
    const double minRad = minDeg * 3.14159265358979 / 180.0;
    for (const auto& t : mesh.triangles) {
        for (int k = 0; k < 3; ++k) {
            const Point& o = mesh.points[static_cast<size_t>(t[k])];
            const Point u = Sub(mesh.points[static_cast<size_t>(t[(k + 1) % 3])], o);
            const Point v = Sub(mesh.points[static_cast<size_t>(t[(k + 2) % 3])], o);
            // atan2 stays accurate for very small angles, and a zero-length side gives 0.
            const double angle = std::atan2(Norm(Cross(u, v)), Dot(u, v));
            if (angle < minRad) return ::testing::AssertionFailure() << "angle " << angle * 180 / 3.14159265358979 << " degrees";
        }
    }
    return ::testing::AssertionSuccess();
}

double Volume(const Mesh& mesh)
{
    double six = 0.0;
    for (const auto& t : mesh.triangles) {
        // Six times the signed volume of the tetrahedron to the origin; the parts outside a closed
        // mesh cancel.
        six += Dot(mesh.points[static_cast<size_t>(t[0])], Cross(mesh.points[static_cast<size_t>(t[1])], mesh.points[static_cast<size_t>(t[2])]));
    }
    return six / 6.0;
}

}  // namespace sor_mesh
