#pragma once
// The four-sided cell that covers the surface patch of one outline element over one knot
// interval. Its unit square has u along the axis (side 0 at the interval's first knot, side 2
// at its last) and v along the element (side 3 through its start point, side 1 through its
// end point). The cell divides its sides for the mesh step, averages the normals at its
// corners with the cells round them, and meshes itself with an advancing front.
#include <memory>

#include "CCell.h"
#include "LineGeod.h"
#include "MeshFacet.h"

class C2DPoint;
class CDrawParams;
class CLnLine;
class CRenderDC;
class MeshEdge;

class CCellQuad : public CCell {
public:
    static constexpr int kSides = 4;

    CCellQuad();
    ~CCellQuad() override;

    // ---- the cell operations overridden ----
    // Corner k takes the patch point there, unless its normal is done or a side at it fixed.
    void UpdateCorner(int k) override;
    // The cell's own flag: its edges are tracked through the patch (CheckModified).
    bool IsModified() const override;
    bool IsEdgeModified(const CCellEdge* edge) const override;
    // The patch normal at side i's inner vertices: set, or added to what the cell across the
    // side gave them (accumulate); on a crease into this cell's record.
    void UpdateSideVertices(int i, bool accumulate) override;
    // The exact patch normal at the corner.
    void GetCornerNormal(int k, Vector3Value& out) override;
    void UpdateCorners() override;

    // ---- set up by the section and the grid ----
    void SetSurface(CLnLine* patch) { m_pSurface = patch; }
    CLnLine* GetSurface() const { return m_pSurface; }
    void SetFrame(const Frame* frame) { m_pPlacement = frame; }
    void SetNeighbour(int i, CCellQuad* cell);
    CCellQuad* GetNeighbourCell(int i) const;
    // Makes the missing corners and edges and shares them with the neighbours.
    void BuildSides(bool lastColumn);

    // ---- rebuilding ----
    // Level 2 evaluates the corners, averages the corner normals and meshes; other levels
    // only refresh the end curves.
    void Update(int level);
    void BuildMesh();
    bool CheckModified();
    bool Invalidate(int level);
    void SetModified(bool flag);
    void UpdateEndCurves();
    void SetSideParams();
    void MarkSideChanged(int side, bool flag);
    void ApplyCreases();
    void PrepareCornerSlots();
    void UpdateAllSideNormals();

    // ---- what the mesher asks ----
    // Places side i's inner vertices for the step when the side needs it; its length. A side
    // that would take more points than the cell's area holds at the step (piece_count::ForArea)
    // or more steps than a few dozen times the published resolution throws ExceptMeshing before
    // its points are laid out.
    double DivideSide(int i, double step);
    // The patch's area, from a coarse grid of flat triangles.
    double EstimateArea();
    // The patch point at param with the normal of the record the cell uses there.
    void EvalAt(const C2DPoint& param, CVertex& vertex);
    // The node's parameter, with a collapsed side's corner taken at the side's middle.
    void GetNodeParam(const CVertex& node, C2DPoint& out) const;

    // The last mesh left the cell without facets although the element has width: the narrow
    // cell is a hole in the surface.
    bool IsLeftOpen() const { return m_leftOpen; }

    CellTriangleSet& GetTriangles() { return m_triangles; }
    const CellTriangleSet& GetTriangles() const { return m_triangles; }
    MeshEdge* GetMesher() const { return m_pMesher.get(); }
    void Draw(CRenderDC* renderDC, const CDrawParams* drawParams) const;

private:
    void CreateSideCurve(int k, bool lastColumn);
    void ShareWithNeighbours();
    void ClearMesh();
    double FacetLength() const;
    static void CornerParam(int k, double& u, double& v);

    CCellQuad* m_neighbours[kSides] = {nullptr, nullptr, nullptr, nullptr};
    CLnLine* m_pSurface = nullptr;  // not owned
    CellTriangleSet m_triangles;
    LineGeod m_geodesic;
    std::unique_ptr<MeshEdge> m_pMesher;
    bool m_leftOpen = false;
};
