#pragma once
// The advancing-front mesher of a flat cover: the surface mesher's rules applied to a closed
// loop of 2D points, without a surface. The loop runs counterclockwise (the region to its left)
// or clockwise (to its right), as the flag says. The node with the smallest interior angle is
// processed first: a sharp corner is closed with one triangle, a moderate one is replaced by a
// new point and two triangles, a wide one is cut by a new point and one triangle.
//
// The triangles go to the triangle list and refer to the mesher's nodes. Nodes taken off the
// front are kept until the list is refilled by the next Mesh or the mesher goes.
//
// Nothing in those rules sees the front beyond a node's two neighbours, so where two parts of
// the front come within a step of each other a new point can land across the other part and
// the front runs over itself. A step whose triangles would overlap the front joins a front
// node near the new point instead when that makes proper triangles; the front then touches
// itself there and is split into two loops, meshed one after the other.
#include <memory>
#include <vector>

#include "MeshAdvancingFront.h"
#include "MeshFrontGrid2D.h"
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

    // ---- a front that meets itself ----
    // Angles and buckets for a loop the front starts on.
    void StartLoop();
    // The interior angle from the node's position between its neighbours.
    double LoopAngle(MeshFrontPos2D pos);
    // The front nodes bucketed near the points, as far out as the longest front edge reaches.
    void CollectNear(const C2DPoint* const* points, int count);
    // True when a triangle of the corner's step, (p, c, x) (unless p is null) or (c, q, x), is
    // turned against the loop or meets a front node collected near or a front edge from one.
    bool Overlaps(const C2DPoint* p, const C2DPoint* c, const C2DPoint* q, const C2DPoint* x);
    // The front edge u-v or the node u meets the triangle (a, b, c) away from their shared nodes.
    static bool MeetsTriangle(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c, const C2DPoint* u,
                              const C2DPoint* v, double sense, double touch);
    // True when x comes so close to a front node other than p, c, q, or to a front edge away
    // from them, that the front would be left with a gap narrower than the rules can close.
    bool Crowded(const C2DPoint& x, const C2DPoint* p, const C2DPoint* c, const C2DPoint* q);
    // A front node near x that makes proper triangles, not overlapping the front, in its place:
    // (p, c, node) and (c, q, node), or only the second when p is null. Null when none does.
    MeshFrontNode2D* FindJoin(const C2DPoint& x, MeshFrontNode2D* p, MeshFrontNode2D* c, MeshFrontNode2D* q);
    bool ProperJoin(MeshFrontNode2D* node, MeshFrontNode2D* p, MeshFrontNode2D* c, MeshFrontNode2D* q);
    // The corner's triangles go to the joined node; the front is split there. keep is the last
    // node of the part that waits (the corner's predecessor, or the corner itself on a cut).
    void SplitAtJoin(MeshFrontNode2D* joined, MeshFrontPos2D keep, MeshFrontPos2D nextPos);
    void NoteEdge(const C2DPoint& a, const C2DPoint& b);

    // The loop as a front, its angle list and the finished nodes.
    MeshAdvancingFront<MeshFrontNode2D> m_nodes;
    BYTE m_bCounterclockwise = 1;
    double m_step = -1.0;
    MeshTriangleList* m_pTriangles = nullptr;  // not owned
    MeshFrontGrid2D m_grid;
    double m_longestEdge = 0.0;  // of every front edge so far
    std::vector<MeshFrontNode2D*> m_near;
};
