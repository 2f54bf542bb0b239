#pragma once
// What the Gmsh benchmarks share (built only when Gmsh is linked): the session, one model per
// case, and the mesh measured as the kernel's meshes are.
#include <string>

#include "MeshBenchSupport.h"

namespace mesh_bench {

constexpr int kTriangleType = 2;
constexpr double kFrontalDelaunay = 6;

// Starts the single-threaded Frontal-Delaunay session once; FinishGmsh ends it.
void StartGmsh();

// A model of its own for one case with the target size, removed when the case ends.
class GmshModel {
public:
    GmshModel(const std::string& name, double step);
    GmshModel(const GmshModel&) = delete;
    GmshModel& operator=(const GmshModel&) = delete;
    ~GmshModel();
};

// The current model's triangles.
Quality MeasureGmshMesh();
// Clears the current model's mesh and meshes its surfaces again: the thread's CPU seconds.
double GmshMeshSeconds();

}  // namespace mesh_bench
