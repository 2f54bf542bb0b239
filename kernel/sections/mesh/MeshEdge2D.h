#pragma once
// The advancing-front mesher of a flat cover: the surface mesher's rules applied to a closed
// loop of 2D points, without a surface. The loop runs counterclockwise (the region to its left)
// or clockwise (to its right), as the flag says. The node with the smallest interior angle is
// processed first: a sharp corner is closed with one triangle, a moderate one is replaced by a
// new point and two triangles, a wide one is cut by a new point and one triangle.
//
// The triangles go to the triangle list and refer to the mesher's nodes. Nodes taken off the
// front are kept until the list is refilled by the next Mesh or the mesher goes.
#include <memory>

#include "MeshAdvancingFront.h"
#include "MeshFrontNode2D.h"

class MeshTriangleList;

class MeshEdge2D {
public:
    // Angle classes: below the first a corner is closed, up to the second it is advanced,
    // above it the angle is cut.
    static constexpr double kCloseAngleFactor = 0.3333333333333333;
    static constexpr double kAdvanceAngleFactor = 0.7666666666666666;

    MeshEdge2D() = default;
    MeshEdge2D(const MeshEdge2D&) = delete;
    MeshEdge2D& operator=(const MeshEdge2D&) = delete;
    ~MeshEdge2D() = default;

    // The loop is built point by point, in order.
    void AddPoint(const C2DPoint& p);
    // Takes every node off the loop; triangles that still use them keep them alive.
    void ClearLoop();
    void SetCounterclockwise(bool ccw) { m_bCounterclockwise = ccw ? 1 : 0; }
    bool IsCounterclockwise() const { return m_bCounterclockwise != 0; }
    void SetStep(double step) { m_step = step; }
    double GetStep() const { return m_step; }
    void SetTriangleList(MeshTriangleList* list) { m_pTriangles = list; }
    MeshTriangleList* GetTriangleList() const { return m_pTriangles; }

    // Refills the triangle list from the loop; true when triangles were made. Throws
    // CGeometryException "Invalid loop" when the loop runs the wrong way round.
    bool Mesh();
    // False when the loop has fewer than three nodes.
    bool InitFront();
    // One step at the node of smallest angle; false once the front is empty.
    bool MakeStep();

    const MeshFront2D& GetFront() const { return m_nodes.Front(); }
    const MeshAngleList2D& GetAngleList() const { return m_nodes.AngleList(); }
    int GetFinishedCount() const { return m_nodes.FinishedCount(); }

private:
    // ---- the front ----
    void InitAngles();
    void UpdateAngle(MeshFrontPos2D pos, double estimate);
    int FrontSize() const { return m_nodes.Size(); }

    // ---- the three steps ----
    void AddTriangle(const MeshFrontNode2D* a, const MeshFrontNode2D* b, const MeshFrontNode2D* c);
    void CloseCorner(MeshFrontPos2D pos);
    void AdvanceCorner(MeshFrontPos2D pos);
    void CutAngle(MeshFrontPos2D pos);
    // True when the chord between the node's neighbours is shorter than the step.
    bool NeighboursClose(MeshFrontPos2D pos);

    // ---- placing new points ----
    C2DPoint PlaceOnBisector(const C2DPoint& c, const C2DPoint& p, const C2DPoint& q) const;
    C2DPoint PlaceNewPoint(MeshFrontPos2D pos);

    // The loop as a front, its angle list and the finished nodes.
    MeshAdvancingFront<MeshFrontNode2D> m_nodes;
    BYTE m_bCounterclockwise = 1;
    double m_step = -1.0;
    MeshTriangleList* m_pTriangles = nullptr;  // not owned
};
