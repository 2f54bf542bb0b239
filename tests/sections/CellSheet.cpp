/*
 * Builds a small grid of surface patches with a quad cell on each, then meshes it. Build works in
 * layers that point to one another: axis, joint curves, patches between neighbouring curves, cells
 * on the patches. Curves, patches and cells are appended column by column, the order the header's
 * column * rows + row lookups rely on. Build has to run on a fresh sheet before Mesh.
 */
#include "CellSheet.h"

#include "CLnArc.h"
#include "PatchWorld.h"

namespace cell_test {

// Members are destroyed in reverse order of declaration, so without the explicit clear the edge
// list would go before the cells that point to it.
CellSheet::~CellSheet()
{
    // The cells go before the patches they were meshed on.
    cells.clear();
    patches.clear();
}

void CellSheet::Build(const std::vector<double>& knots, const std::vector<std::vector<Joint>>& joints,
                      const std::vector<double>& curvatures)
{
    axis = std::make_unique<CSectionAxiBase>();
    for (size_t i = 0; i < knots.size(); ++i) axis->PutKnot(static_cast<int>(i), knots[i]);
    axisScope.emplace(axis.get());
    axis->Activate();
    // Rows are knot intervals: knots 0, 1, 2 give 2 rows.
    rows = static_cast<int>(knots.size()) - 1;
    columns = static_cast<int>(curvatures.size());
    // One more joint line than elements, hence <=.
    for (int j = 0; j <= columns; ++j) {
        for (int i = 0; i < rows; ++i) {
            const Joint& a = joints[static_cast<size_t>(i)][static_cast<size_t>(j)];
            const Joint& b = joints[static_cast<size_t>(i) + 1][static_cast<size_t>(j)];
            curves.push_back(patch_test::MakeCurve(i, patch_test::CurveShape{{a.x, b.x}, {a.y, b.y}}));
        }
    }
    for (int j = 0; j < columns; ++j) {
        const double k = curvatures[static_cast<size_t>(j)];
        for (int i = 0; i < rows; ++i) {
            std::unique_ptr<CLnLine> patch;
            if (k != 0.0) {
                auto arc = std::make_unique<CLnArc>();
                curvatureElements.emplace_back(patch_test::MakeAxialElement(i, {k, k}, false));
                // The patch gets a raw pointer; it stays good when the vector grows, since only
                // the owning pointers move.
                arc->SetCurvatureElement(curvatureElements.back().get());
                patch = std::move(arc);
            } else {
                patch = std::make_unique<CLnLine>();
            }
            patch->SetAxis(axis.get());
            patch->SetStartCurve(&Curve(j, i));
            patch->SetEndCurve(&Curve(j + 1, i));
            patches.push_back(std::move(patch));
        }
    }
    axis->SetModified(false);
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) {
            cells.push_back(std::make_unique<CCellQuad>());
            cells.back()->SetSurface(&Patch(j, i));
            cells.back()->SetEdgeList(&edges);
        }
    }
    // A separate pass, because a cell's neighbours in the next row and column must already exist.
    // Sides 0 and 2 face the previous and next knot, 1 and 3 the next and previous column; rim
    // sides get no neighbour.
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) {
            CCellQuad& c = Cell(j, i);
            if (i > 0) c.SetNeighbour(0, &Cell(j, i - 1));
            if (j + 1 < columns) c.SetNeighbour(1, &Cell(j + 1, i));
            if (i + 1 < rows) c.SetNeighbour(2, &Cell(j, i + 1));
            if (j > 0) c.SetNeighbour(3, &Cell(j - 1, i));
        }
    }
}

void CellSheet::Mesh(double step)
{
    g_modelContext.meshStep = step;
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) Cell(j, i).BuildSides(j + 1 == columns);
    }
    // Each phase for every cell before the next: corner regions are counted across the
    // creases of all the cells round a corner.
    for (auto& c : cells) c->Invalidate(2);
    for (auto& c : cells) c->ApplyCreases();
    for (auto& c : cells) c->PrepareCornerSlots();
    for (auto& c : cells) c->Update(2);
}

}  // namespace cell_test
