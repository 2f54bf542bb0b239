#pragma once
// Everything a mesh is made of: vertices, cell edges and sides, facets, flat triangles, the
// unit-square functions of cell parameters and the meshing constants; the surface cells and
// the advancing-front mesher of a quad cell and the planar one of a cover with its flat
// section, the grid of a swept surface's cells, and the failure a cell reports; the boundary
// loops laid along the cells' sides.
#include "CCell.h"
#include "CCellBase.h"
#include "CCellColumn.h"
#include "CCellEdge.h"
#include "CCellFree.h"
#include "CCellGrid.h"
#include "CCellQuad.h"
#include "CEdge.h"
#include "CornerWalker.h"
#include "CSide.h"
#include "CVertex.h"
#include "EdgeCell.h"
#include "EdgeLoopPos.h"
#include "ExceptMeshing.h"
#include "MeshAdvancingFront.h"
#include "MeshConstants.h"
#include "MeshEdge.h"
#include "MeshEdge2D.h"
#include "MeshFacet.h"
#include "MeshFrontNode.h"
#include "MeshFrontNode2D.h"
#include "MeshTriangle.h"
#include "PlanarCellSection.h"
#include "UnitSquare.h"
