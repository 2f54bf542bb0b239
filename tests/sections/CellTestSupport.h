#pragma once
// Cells laid out by hand: a closed or open polygon of corner positions, its sides made one by
// one and their lengths measured.
#include <array>
#include <memory>
#include <vector>

#include "CCellBase.h"
#include "CCellEdge.h"
#include "CVertex.h"

namespace cell_test {

using Point3 = std::array<double, 3>;

// The sides 0 .. points - 1 of the cell (all of a closed cell, those of an open one), with
// corner k at points[k].
template <class Cell>
void LayOut(Cell& cell, const std::vector<Point3>& points)
{
    const int n = static_cast<int>(points.size());
    const int sides = cell.IsOpen() ? n - 1 : n;
    for (int i = 0; i < sides; ++i) cell.MakeSide(i);
    for (int k = 0; k < n; ++k) cell.GetCornerVertex(k)->SetPosition(points[k][0], points[k][1], points[k][2]);
    for (int i = 0; i < sides; ++i) cell.GetSideEdge(i)->GetLength(true);
}

inline std::unique_ptr<CCellBase> Polygon(const std::vector<Point3>& points)
{
    auto cell = std::make_unique<CCellBase>(static_cast<int>(points.size()));
    LayOut(*cell, points);
    return cell;
}

}  // namespace cell_test
