#pragma once
// The guard of an advancing front against running over itself, shared by the surface front and
// the planar front. Nothing in the front rules sees beyond a node's two neighbours, so where two
// parts of the front come within a step of each other a new point can land across the other
// part. Before a step makes its triangles the guard checks them against the front near them:
// turned the front's way, not meeting a front edge, not covering a front node, and not so close
// to another part of the front that a gap narrower than the rules can close is left.
//
// The front's edges are bucketed in space (MeshFrontGrid), each in every bucket its box meets,
// so a check costs what the front near the step holds and reads only the buckets of its own
// box and the crowding distance, however long an edge is. The guard must be told of every
// edge the front gains (Reset, Added, NoteEdge); edges the front loses drop out by themselves.
// Orientation and crossing are decided in a plane: the planar front's own plane, or the
// surface front's unit square, where the surface cannot fold the test; distances are measured
// in space. What the guard cannot decide (a point that is not a number, a front it could not
// bucket) it takes for a crossing.
//
// The space (the Space parameter) supplies:
//   Node, kDim, Point       the node type and a position in space (std::array of kDim doubles);
//   At(node)                the node's position in space;
//   InPlane(node)           where the node is in the plane of the orientation tests;
//   Sense()                 1 when the unmeshed region lies left of the front in that plane,
//                           -1 when it lies right;
//   kPlaneIsSpace           the plane is measured in space's units, so orientations within a
//                           small fraction of a step squared count as on the line; otherwise
//                           (the unit square) only exact ones do;
//   CellFor(cell, low, high, count)  the grid's cell for a front of count nodes within the
//                           box, at least the given cell.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "C2DPoint.h"
#include "MeshAdvancingFront.h"
#include "MeshFrontGrid.h"
#include "PlaneOrientation.h"

template <class Space>
class MeshFrontGuard {
public:
    using Node = typename Space::Node;
    using Point = typename Space::Point;
    using Nodes = MeshAdvancingFront<Node>;
    static constexpr int kDim = Space::kDim;

    // What a new point's triangles come to: clear; crowding the front (a proper mesh, but poor
    // triangles); or crossing it (a fold).
    enum class Clearance { clear, crowded, crossing };

    // A node joined to an edge in place of a new point lies at most this many steps from both
    // of the edge's ends; one joined to a corner at most this many steps from the new point.
    static constexpr double kEdgeJoinReachSteps = 1.5;
    static constexpr double kPointJoinReachSteps = 1.0;

    MeshFrontGuard(Nodes& nodes, Space space) : m_nodes(nodes), m_space(space) {}

    Space& GetSpace() { return m_space; }
    const Space& GetSpace() const { return m_space; }

    // Buckets the front as it stands, for a loop the front starts on.
    void Reset(double step)
    {
        m_step = step;
        Point low{};
        Point high{};
        bool first = true;
        for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) {
            const Point at = m_space.At(**pos);
            for (int k = 0; k < kDim; ++k) {
                low[k] = first ? at[k] : std::min(low[k], at[k]);
                high[k] = first ? at[k] : std::max(high[k], at[k]);
            }
            first = false;
        }
        m_grid.Reset(low, m_space.CellFor(kBucketSteps * step, low, high, m_nodes.Size()));
        for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) NoteEdge(**pos, **m_nodes.Next(pos));
    }

    // A new node on the front, between p and q.
    void Added(Node& x, Node& p, const Node& q)
    {
        NoteEdge(p, x);
        NoteEdge(x, q);
    }

    // A front edge made by a step, from a to b. Every change of the front must be told, or the
    // guard does not see the edges it made.
    void NoteEdge(Node& a, const Node& b)
    {
        Point low = m_space.At(a);
        Point high = low;
        Widen(m_space.At(b), low, high);
        Grow(BendSlack(low, high), low, high);
        m_grid.Add(&a, &b, low, high);
    }

    // The triangles (p, c, x), unless p is null, and (c, q, x) of a step at the corner c with
    // the new point x, where p and q are c's neighbours on the front.
    Clearance NewPointIsClear(const Node* p, const Node& c, const Node& q, const Node& x)
    {
        if (Crosses(p, c, q, x)) return Clearance::crossing;
        return Crowded(x, p, &c, &q) ? Clearance::crowded : Clearance::clear;
    }

    // The front node b in place of a new point: its triangles are proper (turned the front's
    // way, not slivers) and clear of the front.
    bool JoinIsClear(const Node* p, const Node& c, const Node& q, const Node& b)
    {
        if (p != nullptr && !Proper(*p, c, b)) return false;
        if (!Proper(c, q, b)) return false;
        return !Crosses(p, c, q, b);
    }

    // True when a triangle (p, c, x) (unless p is null) or (c, q, x) is turned against the
    // front, or meets a front edge or a front node away from its own corners; or when that
    // cannot be told (a corner that is not a number, or a front the grid could not bucket).
    bool Crosses(const Node* p, const Node& c, const Node& q, const Node& x)
    {
        const double touch = Touch();
        const double sense = m_space.Sense();
        const C2DPoint cp = m_space.InPlane(c);
        const C2DPoint qp = m_space.InPlane(q);
        const C2DPoint xp = m_space.InPlane(x);
        const C2DPoint pp = p != nullptr ? m_space.InPlane(*p) : qp;
        if ((p != nullptr && !TurnsFrontsWay(pp, cp, xp)) || !TurnsFrontsWay(cp, qp, xp)) return true;
        if (!CollectNear(p, c, q, x)) return true;
        const double x0 = std::min({pp.x, cp.x, qp.x, xp.x}) - touch;
        const double x1 = std::max({pp.x, cp.x, qp.x, xp.x}) + touch;
        const double y0 = std::min({pp.y, cp.y, qp.y, xp.y}) - touch;
        const double y1 = std::max({pp.y, cp.y, qp.y, xp.y}) + touch;
        const Corner cc{&c, cp};
        const Corner qc{&q, qp};
        const Corner xc{&x, xp};
        const Corner pc{p, pp};
        for (Node* u : m_near) {
            const Node* v = NextOf(u);
            const Corner uc{u, m_space.InPlane(*u)};
            const Corner vc{v, m_space.InPlane(*v)};
            // An edge beside the box of the triangles meets neither.
            if (std::max(uc.at.x, vc.at.x) < x0 || std::min(uc.at.x, vc.at.x) > x1 ||
                std::max(uc.at.y, vc.at.y) < y0 || std::min(uc.at.y, vc.at.y) > y1) {
                continue;
            }
            if ((p != nullptr && MeetsTriangle(pc, cc, xc, uc, vc, sense, touch)) ||
                MeetsTriangle(cc, qc, xc, uc, vc, sense, touch)) {
                return true;
            }
        }
        return false;
    }

    // Front nodes other than p, c and q within reach of x, nearest first.
    void PointJoinCandidates(const Node& x, const Node* p, const Node* c, const Node* q, std::vector<Node*>& out)
    {
        out.clear();
        const double reach = kPointJoinReachSteps * m_step;
        Point low = m_space.At(x);
        Point high = low;
        Grow(reach, low, high);
        if (!Collect(low, high)) return;
        for (Node* u : m_near) {
            if (u != p && u != c && u != q && Distance(*u, x) <= reach) out.push_back(u);
        }
        std::stable_sort(out.begin(), out.end(),
                         [&](const Node* a, const Node* b) { return Distance(*a, x) < Distance(*b, x); });
    }

    // Front nodes other than the edge's ends and c's predecessor that could close the front
    // edge c-q with one triangle: within reach of both ends, nearest (by the two distances'
    // sum) first.
    void EdgeJoinCandidates(const Node& c, const Node& q, std::vector<Node*>& out)
    {
        out.clear();
        const double reach = kEdgeJoinReachSteps * m_step;
        Point low = m_space.At(c);
        Point high = low;
        Widen(m_space.At(q), low, high);
        Grow(reach, low, high);
        if (!Collect(low, high)) return;
        const Node* before = PrevOf(&c);
        m_sums.clear();
        for (Node* b : m_near) {
            if (b == &c || b == &q || b == before) continue;
            const double toC = Distance(*b, c);
            const double toQ = Distance(*b, q);
            if (toC <= reach && toQ <= reach) m_sums.push_back({b, toC + toQ});
        }
        std::stable_sort(m_sums.begin(), m_sums.end(), [](const Sum& a, const Sum& b) { return a.sum < b.sum; });
        for (const Sum& s : m_sums) out.push_back(s.node);
    }

private:
    // Buckets are at least this many steps wide.
    static constexpr double kBucketSteps = 2.0;
    // Where the plane is not space (the surface's unit square), a segment in the plane is a
    // curve in space that bows out of the box of its ends: the boxes of edges and triangles
    // are grown by this fraction of their size.
    static constexpr double kBendFactor = 0.25;
    // A point this fraction of a step squared (twice an area over a step) from a segment in
    // the plane counts as on it.
    static constexpr double kTouchFactor = 1e-9;
    // A new point closer than this many steps to a front node other than its corner's, or to a
    // front edge away from them, would leave a gap the rules cannot close.
    static constexpr double kCrowdNodeSteps = 0.25;
    static constexpr double kCrowdEdgeSteps = 0.125;
    // The triangles of a join are at least this fraction of a step squared (twice their area):
    // no slivers where the front closes up.
    static constexpr double kLeastJoinAreaFactor = 0.05;

    struct Corner {
        const Node* node;
        C2DPoint at;
    };
    struct Sum {
        Node* node;
        double sum;
    };

    double Touch() const { return Space::kPlaneIsSpace ? kTouchFactor * m_step * m_step : 0.0; }

    const Node* NextOf(const Node* u) { return *m_nodes.Next(u->GetAnglePos()->second); }
    const Node* PrevOf(const Node* u) { return *m_nodes.Prev(u->GetAnglePos()->second); }

    double Distance(const Node& a, const Node& b) const { return Length(Difference(m_space.At(a), m_space.At(b))); }

    static Point Difference(const Point& a, const Point& b)
    {
        Point d{};
        for (int k = 0; k < kDim; ++k) d[k] = a[k] - b[k];
        return d;
    }
    static double Dot(const Point& a, const Point& b)
    {
        double s = 0.0;
        for (int k = 0; k < kDim; ++k) s += a[k] * b[k];
        return s;
    }
    static double Length(const Point& a) { return std::sqrt(Dot(a, a)); }

    static double DistanceToSegment(const Point& x, const Point& a, const Point& b)
    {
        const Point ab = Difference(b, a);
        const double length2 = Dot(ab, ab);
        const double t = length2 > 0.0 ? std::clamp(Dot(Difference(x, a), ab) / length2, 0.0, 1.0) : 0.0;
        Point foot = a;
        for (int k = 0; k < kDim; ++k) foot[k] += t * ab[k];
        return Length(Difference(x, foot));
    }

    // Twice the area of the triangle in space.
    static double TwiceArea(const Point& a, const Point& b, const Point& c)
    {
        const Point e = Difference(b, a);
        const Point f = Difference(c, a);
        if constexpr (kDim == 2) {
            return std::fabs(e[0] * f[1] - e[1] * f[0]);
        } else {
            const double x = e[1] * f[2] - e[2] * f[1];
            const double y = e[2] * f[0] - e[0] * f[2];
            const double z = e[0] * f[1] - e[1] * f[0];
            return std::sqrt(x * x + y * y + z * z);
        }
    }

    // Turned the front's way in the plane and no sliver in space.
    bool Proper(const Node& a, const Node& b, const Node& c) const
    {
        const double least = kLeastJoinAreaFactor * m_step * m_step;
        if (!TurnsFrontsWay(m_space.InPlane(a), m_space.InPlane(b), m_space.InPlane(c))) return false;
        return TwiceArea(m_space.At(a), m_space.At(b), m_space.At(c)) >= least;
    }

    // The starts of the front edges that come near the corners: into the box of the corners
    // grown by what is crowding. False when the grid cannot tell.
    bool CollectNear(const Node* p, const Node& c, const Node& q, const Node& x)
    {
        Point low = m_space.At(c);
        Point high = low;
        for (const Node* corner : {p, &q, &x}) {
            if (corner != nullptr) Widen(m_space.At(*corner), low, high);
        }
        const double crowding = std::max(kCrowdNodeSteps, kCrowdEdgeSteps) * m_step;
        Grow(crowding + Touch() + BendSlack(low, high), low, high);
        return Collect(low, high);
    }

    bool Collect(const Point& low, const Point& high)
    {
        return m_grid.Collect(low, high, m_near, [this](const Node* from, const Node* to) {
            return from->HasAnglePos() && NextOf(from) == to;
        });
    }

    // The corners of a triangle in the plane turn the front's way, not within touch of a line;
    // a corner that is not a number does not.
    bool TurnsFrontsWay(const C2DPoint& a, const C2DPoint& b, const C2DPoint& c) const
    {
        return m_space.Sense() * Orient(a, b, c) > Touch();
    }

    static double BendSlack(const Point& low, const Point& high)
    {
        if constexpr (Space::kPlaneIsSpace) {
            return 0.0;
        } else {
            return kBendFactor * Length(Difference(high, low));
        }
    }

    static void Widen(const Point& at, Point& low, Point& high)
    {
        for (int k = 0; k < kDim; ++k) {
            low[k] = std::min(low[k], at[k]);
            high[k] = std::max(high[k], at[k]);
        }
    }

    static void Grow(double by, Point& low, Point& high)
    {
        for (int k = 0; k < kDim; ++k) {
            low[k] -= by;
            high[k] += by;
        }
    }

    // The front edge u-v or the node u meets the triangle (a, b, c) away from their shared nodes.
    static bool MeetsTriangle(const Corner& a, const Corner& b, const Corner& c, const Corner& u, const Corner& v,
                              double sense, double touch)
    {
        const bool corner = u.node == a.node || u.node == b.node || u.node == c.node;
        if (!corner && sense * Orient(a.at, b.at, u.at) > -touch && sense * Orient(b.at, c.at, u.at) > -touch &&
            sense * Orient(c.at, a.at, u.at) > -touch) {
            return true;
        }
        const Corner* corners[] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k) {
            const Corner& s0 = *corners[k];
            const Corner& s1 = *corners[(k + 1) % 3];
            if (s0.node == u.node || s0.node == v.node || s1.node == u.node || s1.node == v.node) continue;
            if (SegmentsMeet(s0.at, s1.at, u.at, v.at, touch)) return true;
        }
        return false;
    }

    // x comes so close to a front node other than p, c, q, or to a front edge away from them,
    // that the front would be left with a gap narrower than the rules can close. Reads the
    // nodes the last crossing check collected.
    bool Crowded(const Node& x, const Node* p, const Node* c, const Node* q)
    {
        const double nearNode = kCrowdNodeSteps * m_step;
        const double nearEdge = kCrowdEdgeSteps * m_step;
        const Point xa = m_space.At(x);
        for (Node* u : m_near) {
            if (u == p || u == c || u == q) continue;
            const Point ua = m_space.At(*u);
            const double toU = Length(Difference(ua, xa));
            if (toU < nearNode) return true;
            const Node* v = NextOf(u);
            if (v == p || v == c || v == q) continue;
            if (DistanceToSegment(xa, ua, m_space.At(*v)) < nearEdge) return true;
        }
        return false;
    }

    Nodes& m_nodes;
    Space m_space;
    MeshFrontGrid<Node, kDim> m_grid;
    double m_step = -1.0;
    std::vector<Node*> m_near;
    std::vector<Sum> m_sums;
};
