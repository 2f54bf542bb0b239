/*
 * Reads a front node's plane coordinates from the cell's parameters.
 */
#include "SurfaceFrontGeometry.h"

#include "CCellQuad.h"

C2DPoint SurfaceFrontGeometry::InPlane(const MeshFrontNode& node) const
{
    C2DPoint at;
    cell->GetNodeParam(node, at);
    return at;
}
