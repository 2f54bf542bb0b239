#pragma once
// A cell grid over a real outline strip, built and meshed the way a swept section builds and
// meshes its cells: profile points that stay put along the axis (or move where a test moves
// them), flat or arc segments between them, one quad cell per segment and knot interval. The
// world publishes its axis and mesh step and puts the caller's model context back when it goes.
#include <memory>
#include <optional>
#include <vector>

#include "CCellGrid.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"

class CPrPoint;
class CPrStrip;

namespace grid_test {

struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
    bool corner = false;      // a corner joint: the outline creases along the point's curves
    int creaseKnot = -1;      // the knot at which the point's flag creases the cross-section
};

struct OutlineShape {
    std::vector<double> knots;
    std::vector<OutlinePoint> points;  // segment i runs from point i to point i + 1 (the last back to 0)
    // Per segment: 0 flat, else an arc of that curvature. As many segments as points close the
    // outline; one fewer leaves it open.
    std::vector<double> curvatures;
};

class StripGrid {
public:
    explicit StripGrid(const OutlineShape& shape);
    StripGrid(const StripGrid&) = delete;
    StripGrid& operator=(const StripGrid&) = delete;
    ~StripGrid();

    // RemoveAll, Build, a cell per segment and interval, LinkNeighbours.
    void BuildCells();
    // The full remesh a section runs: everything modified, end links, invalidate, creases,
    // corner slots, every column, end curves.
    void Mesh(double step);

    CCellGrid& Grid() { return grid; }
    CPrStrip& Strip() { return *strip; }
    CSectionAxiBase& Axis() { return *axis; }
    CPrPoint* Point(int i) const;
    int Columns() const { return grid.GetColumnCount(); }
    int Rows() const { return axis->GetKnotCount() - 1; }
    CCellQuad& Cell(int column, int row) const;

private:
    ModelContextScope contextScope;
    std::unique_ptr<CSectionAxiBase> axis;
    std::optional<AxiBaseScope> axisScope;
    CPrStrip* strip = nullptr;  // the world's reference
    CCellGrid grid;
};

}  // namespace grid_test
