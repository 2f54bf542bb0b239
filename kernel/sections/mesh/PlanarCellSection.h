#pragma once
// The flat section of a cover cell: it holds the planar mesher and the triangles it makes, and
// its local frame places the cover's plane (the loop's 2D points are coordinates in that
// plane). It is never stored and never counts as an invalid element.
#include "CSection.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"

class PlanarCellSection : public CSection {
public:
    PlanarCellSection();

    bool IsValid() override { return true; }
    // The flat triangles in the section's frame, all with the plane's normal.
    void Draw(CRenderDC* dc, CDrawParams* params) override;
    // Meshes the loop with the current mesh step; the cover always reports success.
    bool UpdateSurface() override;

    void ClearTriangles() { m_triangles.Clear(); }
    MeshEdge2D& GetMesher() { return m_mesher; }
    const MeshEdge2D& GetMesher() const { return m_mesher; }
    const MeshTriangleList& GetTriangles() const { return m_triangles; }

private:
    MeshEdge2D m_mesher;
    MeshTriangleList m_triangles;
};
