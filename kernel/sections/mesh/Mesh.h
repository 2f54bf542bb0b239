#pragma once
// Everything a mesh is made of: vertices, cell edges and sides, facets, flat triangles, the
// unit-square functions of cell parameters and the meshing constants.
#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "MeshConstants.h"
#include "MeshFacet.h"
#include "MeshTriangle.h"
#include "UnitSquare.h"
