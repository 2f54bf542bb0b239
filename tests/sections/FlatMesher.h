#pragma once
// A planar mesher set up on one loop, as the flat-mesh tests use it.
#include <vector>

#include "C2DPoint.h"
#include "FlatMeshCheck.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"

namespace flat_mesh {

inline void Load(MeshEdge2D& mesher, const std::vector<Pt>& loop)
{
    for (const Pt& p : loop) mesher.AddPoint(C2DPoint(p.x, p.y));
}

struct Mesh2D {
    MeshTriangleList triangles;
    MeshEdge2D mesher;

    Mesh2D(const std::vector<Pt>& loop, bool ccw, double step)
    {
        mesher.SetTriangleList(&triangles);
        mesher.SetCounterclockwise(ccw);
        mesher.SetStep(step);
        Load(mesher, loop);
    }
};

}  // namespace flat_mesh
