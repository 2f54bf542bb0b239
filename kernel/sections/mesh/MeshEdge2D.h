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

#include "MeshFrontNode2D.h"
#include "MeshFrontRules.h"
#include "PlaneFrontGeometry.h"

class MeshTriangleList;

class MeshEdge2D : public MeshFrontRules<MeshEdge2D, PlaneFrontGeometry> {
public:
    MeshEdge2D() : MeshFrontRules(PlaneFrontGeometry{&m_bCounterclockwise}) {}
    MeshEdge2D(const MeshEdge2D&) = delete;
    MeshEdge2D& operator=(const MeshEdge2D&) = delete;
    ~MeshEdge2D() = default;

    // The loop is built point by point, in order.
    void AddPoint(const C2DPoint& p);
    // Takes every node off the loop; triangles that still use them keep them alive.
    void ClearLoop();
    void SetCounterclockwise(bool ccw) { m_bCounterclockwise = ccw ? 1 : 0; }
    bool IsCounterclockwise() const { return m_bCounterclockwise != 0; }
    void SetTriangleList(MeshTriangleList* list) { m_pTriangles = list; }
    MeshTriangleList* GetTriangleList() const { return m_pTriangles; }

    // Refills the triangle list from the loop; true when triangles were made. Throws
    // CGeometryException "Invalid loop" when the loop runs the wrong way round; ExceptMeshing
    // "Corner too sharp to mesh", before the first step, when a corner of the loop is sharper
    // than the front's angles measure; and ExceptMeshing when no step makes proper triangles
    // or the front does not close.
    bool Mesh();
    // False when the loop has fewer than three nodes.
    bool InitFront();

private:
    friend class MeshFrontRules<MeshEdge2D, PlaneFrontGeometry>;

    // ---- the front ----
    // The interior angle from the node's position between its neighbours.
    double LoopAngle(MeshFrontPos2D pos);
    void UpdateAngle(MeshFrontPos2D pos, double estimate);
    static void CheckSmallest(double angle);

    // ---- the steps' geometry ----
    void AddTriangle(const MeshFrontNode2D* a, const MeshFrontNode2D* b, const MeshFrontNode2D* c);
    Placement CornerPoint(MeshFrontPos2D& pos, NodePtr& x);
    Placement CutPoint(MeshFrontPos2D pos, NodePtr& x);
    // The plane cannot twist: the guard's orientation tests are the whole check.
    static bool FacesSurface(const MeshFrontNode2D&, const MeshFrontNode2D&, const MeshFrontNode2D&) { return true; }
    // A point crossing the front has no other place in the plane.
    static bool PlaceAgain(MeshFrontPos2D, NodePtr&) { return false; }
    [[noreturn]] static void Refuse(LPCSTR message);
    // Signed: positive for a counterclockwise front.
    double LoopArea();
    // A corner of the loop whose interior angle is too small for the front's angles to
    // measure: a spike, its two sides nearly along each other.
    bool HasUnresolvedSpike();
    static C2DPoint BisectorFoot(const C2DPoint& c, const C2DPoint& p, const C2DPoint& q);
    C2DPoint CutSide(MeshFrontPos2D pos, const C2DPoint& edge) const;

    // ---- a front that meets itself ----
    // A join closes the corner, or on a cut its edge to the successor, with the front node
    // nearest the new point x.
    static constexpr bool kJoinsCorner = true;
    void JoinCandidates(const MeshFrontNode2D& x, MeshFrontNode2D* p, MeshFrontNode2D& c, MeshFrontNode2D& q,
                        std::vector<MeshFrontNode2D*>& out)
    {
        m_guard.PointJoinCandidates(x, p, &c, &q, out);
    }
    // The joined node's loop round to the corner waits, and nodes whose neighbours a split
    // changed take their angles from the loop as it starts.
    static constexpr bool kCornerSideWaits = true;
    void RemeasureAngle(MeshFrontPos2D pos) { (*pos)->SetAngle(LoopAngle(pos)); }

    BYTE m_bCounterclockwise = 1;
    MeshTriangleList* m_pTriangles = nullptr;  // not owned
};
