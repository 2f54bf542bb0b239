#pragma once
// A sheet of quad cells for the mesher tests: outline joints that move linearly along the axis
// between knots, straight (CLnLine) or arc (CLnArc, constant curvature) elements between
// neighbouring joints, and one cell per element and knot interval, wired to its neighbours as
// a section's cell grid wires them. Mesh runs the remesh a section runs. The sheet publishes
// its axis and mesh step and puts the caller's model context back when it goes.
#include <memory>
#include <optional>
#include <vector>

#include "CCellQuad.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"

class CAxiLine;

namespace cell_test {

struct Joint {
    double x = 0.0;
    double y = 0.0;
};

class CellSheet {
public:
    CellSheet() = default;
    CellSheet(const CellSheet&) = delete;
    CellSheet& operator=(const CellSheet&) = delete;
    ~CellSheet();

    // joints[i][j]: joint j at knot i. curvatures[j]: element j (joint j to j + 1); 0 makes a
    // straight element, k an arc of curvature k (positive: counterclockwise).
    void Build(const std::vector<double>& knots, const std::vector<std::vector<Joint>>& joints,
               const std::vector<double>& curvatures);
    // Publishes the step and meshes every cell.
    void Mesh(double step);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    CCellQuad& Cell(int column, int row) { return *cells[static_cast<size_t>(column * rows + row)]; }
    CLnLine& Patch(int column, int row) { return *patches[static_cast<size_t>(column * rows + row)]; }
    CLnPoint& Curve(int joint, int row) { return *curves[static_cast<size_t>(joint * rows + row)]; }
    const CellEdgeList& Edges() const { return edges; }

private:
    ModelContextScope contextScope;
    std::unique_ptr<CSectionAxiBase> axis;
    std::optional<AxiBaseScope> axisScope;
    std::vector<std::unique_ptr<CLnPoint>> curves;
    std::vector<std::unique_ptr<CAxiLine>> curvatureElements;
    std::vector<std::unique_ptr<CLnLine>> patches;
    std::vector<std::unique_ptr<CCellQuad>> cells;
    CellEdgeList edges;
    int columns = 0;
    int rows = 0;
};

}  // namespace cell_test
