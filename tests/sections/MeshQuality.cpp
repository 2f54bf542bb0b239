/*
 * Measures finished cell meshes and reports the first failure as a gtest result that names the
 * facet, edge or side concerned. The checks of shape, edge length and area walk one cell's facets
 * and copy the corners into SMat points, whose coordinates are indexed from 1. The side check
 * looks for an edge's vertex chain among the boundary segments of each cell, found by counting
 * edges by vertex address. The watertightness check spans many cells, so it joins corners by
 * rounded position instead. No state is kept between calls.
 */
#include "MeshQuality.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <sstream>
#include <utility>

#include "C2DPoint.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CVertex.h"
#include "MeshFacet.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace mesh_quality {

namespace {

// Positions closer than this are one point.
constexpr double kSamePoint = 1e-9;

SMat Pos(const CVertex* v)
{
    SMat p;
    v->GetPosition(p);
    return p;
}

// Not normalised: the direction follows the corner order a, b, c and the length is twice the
// triangle's area. TotalArea relies on that length, while FacetsWellFormed scales it to 1.
SMat Normal(const SMat& a, const SMat& b, const SMat& c)
{
    SMat n;
    n.CrossProduct(b - a, c - a);
    return n;
}

// Interior angle in degrees at the first point. Both b and c must differ from it, since a zero
// length would give NaN, and NaN compares false against a limit.
double AngleAt(const SMat& at, const SMat& b, const SMat& c)
{
    const SMat u = b - at;
    const SMat w = c - at;
    // Rounding can take the cosine of nearly collinear points just past 1 or -1, where acos has no
    // value, hence the clamp.
    return std::acos(std::clamp(u.Dot(w) / (u.Norm() * w.Norm()), -1.0, 1.0)) * 180.0 / num::kPi;
}

std::string Describe(int i, const MeshFacet& f)
{
    std::ostringstream s;
    s << "facet " << i;
    for (int k = 0; k < 3; ++k) {
        const CVertex* v = f.GetVertex(k);
        s << " (" << v->GetX() << ", " << v->GetY() << ", " << v->GetZ() << ")";
    }
    return s.str();
}

bool Same(const SMat& a, const SMat& b) { return a.Distance(b) < kSamePoint; }

// The facet edges used by one facet only: the cell's mesh boundary.
std::vector<std::pair<SMat, SMat>> BoundarySegments(const CellTriangleSet& facets)
{
    // Keyed by vertex address, so two facets share an edge here only when they point to the same
    // vertex objects; equal positions are not enough.
    std::map<std::pair<const CVertex*, const CVertex*>, int> uses;
    for (int i = 0; i < facets.GetCount(); ++i) {
        const MeshFacet& f = *facets.GetFacet(i);
        for (int k = 0; k < 3; ++k) {
            const CVertex* a = f.GetVertex(k);
            const CVertex* b = f.GetVertex((k + 1) % 3);
            // Ordering the two addresses puts both directions of an edge into one entry.
            ++uses[std::minmax(a, b)];
        }
    }
    std::vector<std::pair<SMat, SMat>> out;
    for (const auto& [key, n] : uses) {
        // An edge between two facets has a count of 2 and is left out. The segments come out in
        // address order, so callers must search them and not rely on their sequence or on which
        // end is first.
        if (n == 1) out.emplace_back(Pos(key.first), Pos(key.second));
    }
    return out;
}

// Corners closer than this are one mesh vertex.
constexpr double kWeldGrid = 1e-7;

using WeldKey = std::tuple<long long, long long, long long>;

// Gives corners of separate cells a common id when their coordinates round to the same multiples
// of kWeldGrid. For example 0.3 and 0.30000001 both round to 3000000. Ids count up from 0 and are
// indexes into m_points, so the map and the vector must grow together.
class Welder {
public:
    int IdOf(const SMat& p)
    {
        const WeldKey key{std::llround(p(1) / kWeldGrid), std::llround(p(2) / kWeldGrid),
                          std::llround(p(3) / kWeldGrid)};
        // For a known key emplace changes nothing and returns the earlier id, so the first point
        // seen stands for the later ones.
        const auto [it, added] = m_ids.emplace(key, static_cast<int>(m_points.size()));
        if (added) m_points.push_back(p);
        return it->second;
    }
    // The id must come from IdOf. The reference holds until IdOf next adds a point, which may move
    // the vector's storage.
    const SMat& PointOf(int id) const { return m_points[static_cast<size_t>(id)]; }

private:
    std::map<WeldKey, int> m_ids;
    std::vector<SMat> m_points;
};

std::string DescribeEdge(const SMat& a, const SMat& b)
{
    std::ostringstream s;
    s << "(" << a(1) << ", " << a(2) << ", " << a(3) << ") - (" << b(1) << ", " << b(2) << ", " << b(3) << ")";
    return s.str();
}

// Sides of 1e-5 or less count as collapsed to a point and are skipped. If no side is longer, 1e300
// comes back and the mesh step alone sets the lower limit in EdgeLengthsWithin.
double ShortestSide(const CCellQuad& cell)
{
    double shortest = 1e300;
    for (int i = 0; i < CCellQuad::kSides; ++i) {
        const double len = cell.GetSideLength(i);
        if (len > 1e-5) shortest = std::min(shortest, len);
    }
    return shortest;
}

}  // namespace

::testing::AssertionResult FacetsWellFormed(const CCellQuad& cell, const Limits& limits)
{
    const CellTriangleSet& facets = cell.GetTriangles();
    // The loop below would accept an empty mesh, so it is rejected here.
    if (facets.GetCount() == 0) return ::testing::AssertionFailure() << "no facets";
    for (int i = 0; i < facets.GetCount(); ++i) {
        const MeshFacet& f = *facets.GetFacet(i);
        const SMat a = Pos(f.GetVertex(0));
        const SMat b = Pos(f.GetVertex(1));
        const SMat c = Pos(f.GetVertex(2));
        // Must come before the angles, which divide by the side lengths.
        if (Same(a, b) || Same(b, c) || Same(c, a)) {
            return ::testing::AssertionFailure() << Describe(i, f) << " has coinciding corners";
        }
        const double smallest = std::min({AngleAt(a, b, c), AngleAt(b, c, a), AngleAt(c, a, b)});
        if (smallest < limits.minAngleDeg) {
            return ::testing::AssertionFailure() << Describe(i, f) << " has an angle of " << smallest << " degrees";
        }
        C2DPoint centre;
        // The mean of the three corner parameters is where the surface normal is taken, so the
        // facet is compared with the surface near its middle.
        for (int k = 0; k < 3; ++k) centre += f.GetVertex(k)->GetParam();
        centre *= 1.0 / 3.0;
        SMat surfaceNormal;
        cell.GetSurface()->GetNormalAt(centre.x, centre.y, surfaceNormal);
        SMat n = Normal(a, b, c);
        n.Normalize();
        // A facet wound the other way gives a negative cosine and fails too. The default limit of
        // 0.7 allows a tilt of about 45 degrees.
        if (n.Dot(surfaceNormal) < limits.minNormalCosine) {
            return ::testing::AssertionFailure() << Describe(i, f) << " faces away from the surface normal (cosine "
                                                 << n.Dot(surfaceNormal) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EdgeLengthsWithin(const CCellQuad& cell, double step, const Limits& limits)
{
    const CellTriangleSet& facets = cell.GetTriangles();
    // With the default limits, a step of 1 and a shortest side of 0.5, the lower limit is min(0.2,
    // 0.1) = 0.1 and the upper one 1.5.
    const double lo = std::min(limits.minEdgeSteps * step, limits.minEdgeSteps * ShortestSide(cell));
    const double hi = limits.maxEdgeSteps * step;
    for (int i = 0; i < facets.GetCount(); ++i) {
        const MeshFacet& f = *facets.GetFacet(i);
        for (int k = 0; k < 3; ++k) {
            const double len = f.GetVertex(k)->Distance(*f.GetVertex((k + 1) % 3));
            if (len < lo || len > hi) {
                return ::testing::AssertionFailure() << Describe(i, f) << " has an edge of " << len << " outside ["
                                                     << lo << ", " << hi << "]";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Adds unsigned areas, so facets facing opposite ways do not cancel out. An empty set gives 0.
double TotalArea(const CellTriangleSet& facets)
{
    double sum = 0.0;
    for (int i = 0; i < facets.GetCount(); ++i) {
        const MeshFacet& f = *facets.GetFacet(i);
        sum += Normal(Pos(f.GetVertex(0)), Pos(f.GetVertex(1)), Pos(f.GetVertex(2))).Norm() / 2;
    }
    return sum;
}

::testing::AssertionResult SideConforms(const CCellQuad& a, const CCellQuad& b, const CCellEdge& edge)
{
    std::vector<SMat> chain;
    // Index 0 and index GetInnerCount() + 1 are the ends of the edge, so 2 inner vertices give a
    // chain of 4 points and 3 segments.
    for (int i = 0; i <= edge.GetInnerCount() + 1; ++i) chain.push_back(Pos(edge.GetVertex(i)));
    auto onChain = [&chain](const SMat& p) {
        return std::any_of(chain.begin(), chain.end(), [&p](const SMat& q) { return Same(p, q); });
    };
    for (const CCellQuad* cell : {&a, &b}) {
        const auto segments = BoundarySegments(cell->GetTriangles());
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const bool found = std::any_of(segments.begin(), segments.end(), [&](const auto& s) {
                // Positions are compared in both directions because a segment's ends are ordered
                // by address, not along the side.
                return (Same(s.first, chain[i]) && Same(s.second, chain[i + 1])) ||
                       (Same(s.second, chain[i]) && Same(s.first, chain[i + 1]));
            });
            if (!found) {
                return ::testing::AssertionFailure()
                       << "the mesh boundary of a cell misses the side's segment " << i << " of " << chain.size() - 1;
            }
        }
        // The loop above finds missing segments; this count finds extra ones, such as a boundary
        // edge that jumps from the chain's first point to its third.
        const auto along = std::count_if(segments.begin(), segments.end(),
                                         [&](const auto& s) { return onChain(s.first) && onChain(s.second); });
        if (static_cast<size_t>(along) != chain.size() - 1) {
            return ::testing::AssertionFailure() << "a cell has " << along << " boundary edges along a side of "
                                                 << chain.size() - 1 << " segments";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Watertight(const std::vector<const CCellQuad*>& cells,
                                      const std::function<bool(const SMat&)>& onRim)
{
    Welder welder;
    std::map<std::pair<int, int>, int> runs;  // directed edge -> facets running it that way
    for (const CCellQuad* cell : cells) {
        const CellTriangleSet& facets = cell->GetTriangles();
        for (int i = 0; i < facets.GetCount(); ++i) {
            const MeshFacet& f = *facets.GetFacet(i);
            int ids[3];
            for (int k = 0; k < 3; ++k) ids[k] = welder.IdOf(Pos(f.GetVertex(k)));
            // The direction is kept, unlike in BoundarySegments, because two neighbours with the
            // same orientation run their common edge in opposite directions.
            for (int k = 0; k < 3; ++k) ++runs[{ids[k], ids[(k + 1) % 3]}];
        }
    }
    for (const auto& [edge, n] : runs) {
        const SMat& a = welder.PointOf(edge.first);
        const SMat& b = welder.PointOf(edge.second);
        // Two facets running an edge the same way means that one is turned over against the other
        // or that facets overlap.
        if (n > 1) {
            return ::testing::AssertionFailure() << n << " facets run the edge " << DescribeEdge(a, b) << " one way";
        }
        if (runs.count({edge.second, edge.first}) != 0) continue;
        // Two rim points can be joined by an edge that cuts across the surface, so the ends alone
        // prove nothing. On a curved rim onRim needs enough tolerance to accept the middle of a
        // chord.
        const SMat middle = 0.5 * (a + b);
        if (!onRim(a) || !onRim(b) || !onRim(middle)) {
            return ::testing::AssertionFailure() << "the edge " << DescribeEdge(a, b)
                                                 << " has a facet on one side only and is not on the rim";
        }
    }
    return ::testing::AssertionSuccess();
}

// Nine values a facet, with shared vertices repeated, so two results are equal only if the facets
// and their corners also come in the same order.
std::vector<double> Coordinates(const CellTriangleSet& facets)
{
    std::vector<double> out;
    for (int i = 0; i < facets.GetCount(); ++i) {
        const MeshFacet& f = *facets.GetFacet(i);
        for (int k = 0; k < 3; ++k) {
            const double* p = f.GetVertex(k)->GetPositionData();
            out.insert(out.end(), p, p + 3);
        }
    }
    return out;
}

}  // namespace mesh_quality
