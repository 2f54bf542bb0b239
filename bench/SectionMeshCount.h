#pragma once
// What the meshing benchmarks count of meshed cells and sections, and the element types the
// section builders create by name.
#include "MeshBenchSupport.h"

class C3DSection;
class CCellQuad;
class CSectSOR;

namespace mesh_bench {

// Registers the outline element types as the module does at start-up (once).
void RegisterOutlineElementTypes();

// A mesh of quad cells: its quality, and the points the cells' meshers placed in the unit
// square because the placement in space failed.
struct CellsMeasure {
    Quality quality;
    long long fallbacks = 0;
};

// Adds the cell's facets to the meter and its mesher's fallbacks to the count.
void AddCell(const CCellQuad& cell, QualityMeter& meter, long long& fallbacks);
// The facets of the cells and of the covers in use, measured as the other meshes are, and the
// cells' fallbacks.
CellsMeasure MeasureSection(C3DSection& section);
// The covers in use that hold triangles: a cover that failed to mesh is given up.
int MeshedCovers(C3DSection& section);
// The revolved bands, each quad as two triangles, and the fans of the caps in use.
long long SectionTriangles(CSectSOR& section);

}  // namespace mesh_bench
