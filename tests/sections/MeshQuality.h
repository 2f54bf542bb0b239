#pragma once
// Checks that hold for any good surface mesh, whatever placed its points: facets that are
// proper triangles turned the way of the surface normal, an area that matches the surface,
// edge lengths in proportion to the mesh step, neighbouring cells that meet vertex for vertex
// along their common side, and the same mesh from the same input.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

class CCellEdge;
class CCellQuad;
class CellTriangleSet;
class SMat;

namespace mesh_quality {

struct Limits {
    // Smallest interior angle of a facet, degrees.
    double minAngleDeg = 10.0;
    // Facet edges in units of the mesh step.
    double minEdgeSteps = 0.2;
    double maxEdgeSteps = 1.5;
    // Smallest cosine between a facet's normal and the surface normal at its centre.
    double minNormalCosine = 0.7;
};

// Every facet has three distinct corners, no angle below the limit, and a normal that agrees
// with the patch's normal at the facet's parameter centre.
::testing::AssertionResult FacetsWellFormed(const CCellQuad& cell, const Limits& limits = {});
// Every facet edge within the limits times step; below is allowed down to the shortest side
// of the cell where the cell itself is narrower than the limit.
::testing::AssertionResult EdgeLengthsWithin(const CCellQuad& cell, double step, const Limits& limits = {});
double TotalArea(const CellTriangleSet& facets);
// The edge's vertex chain is the mesh boundary of both cells along the side: each consecutive
// pair is a facet edge used once in each cell, and neither cell has another boundary edge
// between points of the chain.
::testing::AssertionResult SideConforms(const CCellQuad& a, const CCellQuad& b, const CCellEdge& edge);
// The facets of all the cells as one surface, their corners welded by position: every facet
// edge is used by two facets running it in opposite directions, or by one facet when the edge
// lies on the surface's rim (onRim holds for both its ends and its middle). A side divided
// differently by the cells on either side leaves edges used once away from the rim.
::testing::AssertionResult Watertight(const std::vector<const CCellQuad*>& cells,
                                      const std::function<bool(const SMat&)>& onRim);
// The facets' corner coordinates in order, for comparing two meshes exactly.
std::vector<double> Coordinates(const CellTriangleSet& facets);

}  // namespace mesh_quality
