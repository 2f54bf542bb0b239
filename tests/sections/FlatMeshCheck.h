#pragma once
// Checks that hold for any good flat cover of a closed loop, whatever placed its points:
// proper triangles turned the way of the loop, an area that matches the loop's, no triangle
// outside the loop, the loop's own edges in the mesh and every inner edge shared by exactly
// two triangles (no overlap, no gap).
#include <gtest/gtest.h>

#include <vector>

class MeshTriangleList;

namespace flat_mesh {

struct Pt {
    double x;
    double y;
};

// The corners, with points added on every side so that no piece is longer than step.
std::vector<Pt> Divide(const std::vector<Pt>& corners, double step);
std::vector<Pt> Reversed(std::vector<Pt> loop);
std::vector<Pt> Moved(std::vector<Pt> loop, double dx, double dy);
// Signed: positive for a counterclockwise loop.
double LoopArea(const std::vector<Pt>& loop);

// counterclockwise: the loop's sense in the plane, which every triangle must share. Triangles
// whose smallest angle is below minAngleDeg count as degenerate.
::testing::AssertionResult CoversLoop(const MeshTriangleList& triangles, const std::vector<Pt>& loop,
                                      bool counterclockwise, double minAngleDeg);
// No speck: every triangle's twice area above 1e-12 of the square of the loop's box diagonal,
// and no side shorter than 1e-3 of the step but between two points of the loop.
::testing::AssertionResult HasNoSpecks(const MeshTriangleList& triangles, const std::vector<Pt>& loop, double step);
// Every triangle edge, inner ones included, at most maxLength long.
::testing::AssertionResult EdgesAtMost(const MeshTriangleList& triangles, double maxLength);
// The triangles' corner coordinates in order, for comparing two meshes exactly.
std::vector<double> Coordinates(const MeshTriangleList& triangles);

}  // namespace flat_mesh
