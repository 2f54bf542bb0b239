#pragma once
// A section edge laid with cells, as a section's BuildEdges lays them.
#include "CCellEdge.h"
#include "CEdge.h"

// Adds the given number of cell edges to the edge, each making and owning both its ends; the
// edge keeps them.
inline void FillEdge(CEdge& edge, int cells)
{
    for (int i = 0; i < cells; ++i) {
        auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
        edge.AddCell(cellEdge);
        cellEdge->Release();
    }
}
