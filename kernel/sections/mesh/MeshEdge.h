#pragma once
// The advancing-front mesher of a quad cell. The cell's boundary vertices form a closed front
// that runs counterclockwise seen from the surface normal (the unmeshed region on its left).
// The node with the smallest interior angle is processed first: a sharp corner is closed with
// one triangle, a moderate one is replaced by a new point and two triangles, a wide one is cut
// by a new point and one triangle. New points are placed in space and projected onto the
// patch; where that fails they are placed in the cell's unit square instead.
//
// The triangles go to the cell's triangle set and refer to the mesher's nodes, which the
// mesher keeps (in its finished list) until the next mesh replaces them or the mesher goes.
#include <memory>
#include <vector>

#include "C2DPoint.h"
#include "MeshFrontNode.h"
#include "MeshFrontRules.h"
#include "SMat.h"
#include "SurfaceFrontGeometry.h"

class C2DPoint;
class C2DStraightLine;
class CCellQuad;
class CLnLine;

class MeshEdge : public MeshFrontRules<MeshEdge, SurfaceFrontGeometry> {
public:
    explicit MeshEdge(CCellQuad* cell);
    MeshEdge(const MeshEdge&) = delete;
    MeshEdge& operator=(const MeshEdge&) = delete;
    ~MeshEdge();

    // Replaces the cell's facets and the mesher's nodes with a new mesh of the cell.
    void Mesh();
    // Drops the cell's facets and every node they use.
    void Clear();
    // False when the boundary has fewer than three nodes.
    bool InitFront();
    // How often, over the mesher's life, the surface defeated the placement of new points in
    // space.
    struct PlacementMisses {
        long long inSquare = 0;        // points placed in the unit square instead
        long long nearerInSquare = 0;  // of those, placed again nearer: the geodesic ended short
        long long beyondKnots = 0;     // corner points that left the patch's knot range
    };
    const PlacementMisses& GetPlacementMisses() const { return m_misses; }

    // Where a ray from a point inside or on the unit square leaves it. A ray that the side
    // crossings find lying on a side line has no exit of its own: the placement fails with a
    // geometry exception, which the cell's failure handling takes over.
    static void SquareExitAlong(const C2DStraightLine& ray, C2DPoint& out);

private:
    friend class MeshFrontRules<MeshEdge, SurfaceFrontGeometry>;

    // ---- the front ----
    void AddSideNodes(int side);
    // The interior angle, oriented by the surface's normal at the node.
    double LoopAngle(MeshFrontPos pos);
    void UpdateAngle(MeshFrontPos pos, double estimate);
    static void CheckSmallest(double) {}

    // ---- the steps' geometry ----
    void AddTriangle(MeshFrontNode* a, MeshFrontNode* b, MeshFrontNode* c);
    Placement CornerPoint(MeshFrontPos& pos, NodePtr& x);
    Placement CutPoint(MeshFrontPos pos, NodePtr& x);
    // A point that crossed the front, placed in the unit square instead.
    bool PlaceAgain(MeshFrontPos pos, NodePtr& x);
    // The triangle (a, b, c), as the mesh turns it, faces the way of its corners' normals and
    // is not flat.
    bool FacesSurface(const MeshFrontNode& a, const MeshFrontNode& b, const MeshFrontNode& c) const;
    [[noreturn]] static void Refuse(LPCSTR message);
    // At least the area the front encloses.
    double AreaBound();
    static SMat BisectorFoot(const SMat& c, const SMat& p, const SMat& q);
    SMat CutSide(MeshFrontPos pos, const SMat& edge) const;

    // ---- joining the front across a gap ----
    // A join closes the corner's edge to its successor with a front node across the gap
    // within reach of both its ends, nearest first, wherever the new point was.
    static constexpr bool kJoinsCorner = false;
    void JoinCandidates(const MeshFrontNode&, MeshFrontNode*, MeshFrontNode& c, MeshFrontNode& q,
                        std::vector<MeshFrontNode*>& out)
    {
        m_guard.EdgeJoinCandidates(c, q, out);
    }
    // Where a join splits the front, the loop from the edge's end round to the joined node
    // waits; nodes given new neighbours take the angle the surface's normal says.
    static constexpr bool kCornerSideWaits = false;
    void RemeasureAngle(MeshFrontPos pos) { UpdateAngle(pos, -1.0); }

    // ---- placing new points ----
    bool CreatePointCorn(MeshFrontPos pos, NodePtr& x);
    bool CreatePointCut(MeshFrontPos pos, NodePtr& x);
    void CreatePointInParam(MeshFrontPos pos, NodePtr& x);
    void PlaceInParam(const C2DPoint& pc, const C2DPoint& pp, const C2DPoint& pq, C2DPoint& out);
    double CalcProjectedAngle(MeshFrontPos pos);
    void EstimateNodeNormal(MeshFrontPos pos, SMat& out);
    int GetNodeSlot(const MeshFrontNode& node) const;
    // The slots of a facet's three corners, as the facet reads their normals.
    void GetNodeSlots(const MeshFrontNode& a, const MeshFrontNode& b, const MeshFrontNode& c, BYTE out[3]) const;
    void GetNodeNormal(const MeshFrontNode& node, SMat& out) const;
    // A node the mesher makes: one normal record of its own.
    static NodePtr NewNode();
    // The node takes the patch point at param.
    void EvalNode(const C2DPoint& param, MeshFrontNode& node);

    CLnLine* Surface() const;

    CCellQuad* m_pCell;
    PlacementMisses m_misses;
};
