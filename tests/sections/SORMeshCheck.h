#pragma once
// The revolved surface of a surface of revolution as a triangle mesh: the facets it draws,
// welded by position.
#include <gtest/gtest.h>

#include <array>
#include <vector>

class CSectSOR;

namespace sor_mesh {

using Point = std::array<double, 3>;

struct Mesh {
    std::vector<Point> points;
    std::vector<std::array<int, 3>> triangles;
};

// With caps: the caps of the edges whose covering is wanted and set.
Mesh RevolvedMesh(const CSectSOR& section, bool withCaps);

// Every edge is used by exactly two triangles, once in each direction.
::testing::AssertionResult ClosedAndOriented(const Mesh& mesh);
// No triangle with an angle below minDeg or an area near zero.
::testing::AssertionResult NonDegenerate(const Mesh& mesh, double minDeg);
// The signed volume enclosed (positive when the triangles face outwards).
double Volume(const Mesh& mesh);

}  // namespace sor_mesh
