#pragma once
// What the section benchmarks count of a meshed section, and the element types its builders
// create by name.
#include "MeshBenchSupport.h"

class C3DSection;
class CSectSOR;

namespace mesh_bench {

// Registers the outline element types as the module does at start-up (once).
void RegisterOutlineElementTypes();

// The facets of the cells and of the covers in use, measured as the other meshes are.
Quality MeasureSection(C3DSection& section);
// The covers in use that hold triangles: a cover that failed to mesh is given up.
int MeshedCovers(C3DSection& section);
// The revolved bands, each quad as two triangles, and the fans of the caps in use.
long long SectionTriangles(CSectSOR& section);

}  // namespace mesh_bench
