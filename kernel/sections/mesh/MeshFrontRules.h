#pragma once
// The rules of an advancing front, shared by the surface mesher and the planar mesher. The node
// with the smallest interior angle is processed first: a sharp corner is closed with one
// triangle, a moderate one is replaced by a new point and two triangles, a wide one is cut by a
// new point and one triangle. After each step the angles of the nodes next to the change are
// estimated from the step's own angles and then measured by the mesher.
//
// The Geometry parameter is the front's geometry: the node type (Node), a position (Vec:
// SMat in space, C2DPoint in the plane) with Dist, Length and Unit, and what the front's guard
// (MeshFrontGuard) needs of a space. The rules keep the guard and tell it of every edge a step
// makes.
//
// The mesher (the Mesher parameter, which derives from this class) supplies the steps' geometry
// and its choices of join:
//   AddTriangle(a, b, c)   records a triangle of three nodes;
//   LoopAngle(pos)         measures a node's angle on a loop the front starts on;
//   UpdateAngle(pos, e)    measures a node's angle with estimate e;
//   CheckSmallest(a)       refuses a smallest angle that no loop the right way round has;
//   CornerPoint(pos, x)    the new point of an advanced corner, or that the step was
//                          finished another way (pos may move to the node the step took), or
//                          that no new point makes proper triangles;
//   CutPoint(pos, x)       the same for a cut angle;
//   FacesSurface(a, b, c)  the triangle, as the mesh turns it, faces the way of the surface
//                          and is not flat (always, in the plane);
//   kJoinsCorner           a join in place of a corner's new point closes the whole corner;
//                          else only the corner's edge to its successor;
//   JoinCandidates(x, p, c, q, out)  the front nodes that may take the place of the new
//                          point x of a step at c (p null unless the join closes the corner),
//                          the likeliest first;
//   PlaceAgain(pos, x)     places a new point that crossed the front another way: false when
//                          the mesher has no other way;
//   kCornerSideWaits       where a join splits the front, the loop on the corner's side waits
//                          and the one beyond the corner's edge stays the front; else the
//                          reverse;
//   RemeasureAngle(pos)    measures afresh, without an estimate, the angle of a node a split
//                          has given a new neighbour;
//   Refuse(message)        throws the meshing failure;
//   BisectorFoot(c, p, q)  where the bisector at c meets the chord p-q;
//   CutSide(pos, edge)     the unit vector across the edge from pos to its successor, into
//                          the unmeshed region.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "MeshAdvancingFront.h"
#include "MeshFrontGuard.h"
#include "NumericConstants.h"
#include "PieceCount.h"

template <class Mesher, class Geometry>
class MeshFrontRules {
public:
    // Angle classes: below the first a corner is closed, up to the second it is advanced,
    // above it the angle is cut.
    static constexpr double kCloseAngleFactor = 0.3333333333333333;
    static constexpr double kAdvanceAngleFactor = 0.7666666666666666;

    using Node = typename Geometry::Node;
    using Nodes = MeshAdvancingFront<Node>;
    using Pos = typename Nodes::Pos;
    using NodePtr = std::unique_ptr<Node>;
    using Vec = typename Geometry::Vec;
    using Guard = MeshFrontGuard<Geometry>;
    using Clearance = typename Guard::Clearance;

    // What a step's point placement came to.
    enum class Placement { placed, stepDone, folds };

    void SetStep(double step) { m_step = step; }
    double GetStep() const { return m_step; }

    const typename Nodes::List& GetFront() const { return m_nodes.Front(); }
    const typename Nodes::Angles& GetAngleList() const { return m_nodes.AngleList(); }
    int GetFinishedCount() const { return m_nodes.FinishedCount(); }

    // One step at the node of smallest angle; false once the front is empty.
    bool MakeStep()
    {
        if (FrontSize() < 3) return RefillFront();
        const Pos pos = m_nodes.Smallest();
        const double a = (*pos)->GetAngle();
        Self().CheckSmallest(a);
        // Three nodes are one triangle whatever their angles: a new point would lie on it.
        if (FrontSize() <= 3 || a < num::kPi * kCloseAngleFactor - num::kTolerance) {
            CloseCorner(pos);
        } else if (a <= num::kPi * kAdvanceAngleFactor + num::kTolerance) {
            AdvanceCorner(pos);
        } else {
            CutAngle(pos);
        }
        return true;
    }

protected:
    explicit MeshFrontRules(Geometry geometry) : m_guard(m_nodes, geometry) {}
    ~MeshFrontRules() = default;

    int FrontSize() const { return m_nodes.Size(); }

    // The angle theta measured between a node's neighbours, taken as the reflex angle where
    // the step's estimate is past pi.
    static double FromEstimate(double theta, double estimate)
    {
        return estimate >= num::kPi + num::kTolerance ? num::kTwoPi - theta : theta;
    }

    // Angles and the guard's buckets for a loop the front starts on.
    void StartLoop()
    {
        for (Pos pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) {
            const double angle = Self().LoopAngle(pos);
            (*pos)->SetAngle(angle);
            m_nodes.InsertByAngle(angle, pos);
        }
        m_guard.Reset(m_step);
    }

    // The front is used up, or a split left a part of it that encloses nothing: the next
    // waiting loop takes its place. False when none is left.
    bool RefillFront()
    {
        m_nodes.FinishAll();
        if (!m_nodes.TakeWaiting()) return false;
        if (FrontSize() >= 3) StartLoop();
        return true;
    }

    // Steps until the front is used up. A front encloses about 2.3 triangles of the step's size
    // per step squared of its area, one per step; one that has not closed long after that has
    // run over itself and never will.
    void RunSteps(double area)
    {
        const double limit = piece_count::ForArea(area, m_step);
        if (!std::isfinite(limit)) Self().Refuse("Front does not close");
        for (double steps = 0; MakeStep(); ++steps) {
            if (steps > limit) Self().Refuse("Front does not close");
        }
    }

    // True when the chord between the node's neighbours is shorter than the step.
    bool NeighboursClose(Pos pos) { return Geometry::Dist(**m_nodes.Prev(pos), **m_nodes.Next(pos)) < m_step; }

    // A close that is not clear gives way to the first corner, by angle, whose close is.
    void CloseCorner(Pos pos)
    {
        if (CloseIsClear(pos)) {
            Close(pos);
        } else {
            CloseClearCorner();
        }
    }

    // Where no step at the smallest angle is clear, any corner that can be cut off is: a loop
    // that is not crossed has at least two.
    void CloseClearCorner()
    {
        for (const auto& entry : m_nodes.AngleList()) {
            if (CloseIsClear(entry.second)) {
                Close(entry.second);
                return;
            }
        }
        Self().Refuse("No clear step");
    }

    void Close(Pos pos)
    {
        Node* c = *pos;
        const Pos prevPos = m_nodes.Prev(pos);
        const Pos nextPos = m_nodes.Next(pos);
        Node* p = *prevPos;
        Node* q = *nextPos;
        Self().AddTriangle(c, q, p);
        p->SetLink(c);
        if (FrontSize() <= 3) {
            m_nodes.FinishAll();
            return;
        }
        const double b = p->Angle(*q, *c);
        const double estimateP = p->GetFrontAngle() - b;
        const double estimateQ = q->GetFrontAngle() - (num::kPi - c->GetFrontAngle() - b);
        m_nodes.RemoveNode(pos);
        Self().UpdateAngle(prevPos, estimateP);
        Self().UpdateAngle(nextPos, estimateQ);
        m_nodes.ResortNodes(prevPos, 2);
        m_guard.NoteEdge(*p, *q);
    }

    void AdvanceCorner(Pos pos)
    {
        if (NeighboursClose(pos)) {
            CloseCorner(pos);
            return;
        }
        NodePtr x;
        if (!Placed(Checked(Self().CornerPoint(pos, x), pos, x, true))) return;
        const Pos prevPos = m_nodes.Prev(pos);
        const Pos nextPos = m_nodes.Next(pos);
        Node* c = *pos;
        Node* p = *prevPos;
        Node* q = *nextPos;
        Self().AddTriangle(p, c, x.get());
        Self().AddTriangle(c, q, x.get());
        const double h = c->GetFrontAngle() / 2;
        const double b1 = x->Angle(*c, *p);
        const double b2 = x->Angle(*c, *q);
        const double estimateP = p->GetFrontAngle() - (num::kPi - h - b1);
        const double estimateQ = q->GetFrontAngle() - (num::kPi - h - b2);
        const double estimateX = num::kTwoPi - b1 - b2;
        const Pos xPos = m_nodes.InsertAfter(pos, std::move(x));
        p->SetLink(c);
        (*xPos)->SetLink(c);
        m_nodes.RemoveNode(pos);
        Self().UpdateAngle(prevPos, estimateP);
        Self().UpdateAngle(nextPos, estimateQ);
        Self().UpdateAngle(xPos, estimateX);
        m_nodes.ResortNodes(prevPos, 3);
        m_guard.Added(**xPos, *p, *q);
    }

    void CutAngle(Pos pos)
    {
        if (NeighboursClose(pos)) {
            CloseCorner(pos);
            return;
        }
        NodePtr x;
        if (!Placed(Checked(Self().CutPoint(pos, x), pos, x, false))) return;
        const Pos nextPos = m_nodes.Next(pos);
        Node* c = *pos;
        Node* q = *nextPos;
        Self().AddTriangle(c, q, x.get());
        const double h = c->GetFrontAngle() / 2;
        const double b = x->Angle(*c, *q);
        const double estimateQ = q->GetFrontAngle() - (num::kPi - h - b);
        const double estimateX = num::kTwoPi - b;
        const Pos xPos = m_nodes.InsertAfter(pos, std::move(x));
        c->SetLink(q);
        (*xPos)->SetLink(c);
        Self().UpdateAngle(pos, h);
        Self().UpdateAngle(nextPos, estimateQ);
        Self().UpdateAngle(xPos, estimateX);
        m_nodes.ResortNodes(pos, 3);
        m_guard.Added(**xPos, *c, *q);
    }

    // The point on the bisector at c: with a front of more than a few nodes as far from c as
    // its nearer neighbour and a little short of the step, else where the bisector meets the
    // chord. The result is the point's distance from c.
    double PlaceOnBisector(const Vec& c, const Vec& p, const Vec& q, Vec& out) const
    {
        const Vec foot = Self().BisectorFoot(c, p, q);
        const double d = Geometry::Dist(foot, c);
        if (FrontSize() > kSmallFront && d >= num::kTolerance) {
            const double m = std::min({Geometry::Dist(q, c), Geometry::Dist(p, c), kBisectorStepFactor * m_step});
            out = c + (m / d) * (foot - c);
            return m;
        }
        out = foot;
        return d;
    }

    // The point of a cut: at an angle from the edge to the successor, at most a third of pi,
    // whose distance to the successor is the step where that is possible. The result is the
    // edge's length.
    double PlaceNewPoint(Pos pos, const Vec& c, const Vec& q, Vec& out)
    {
        const Vec edge = q - c;
        const double a = std::min((*pos)->GetFrontAngle() / 2, num::kPi * kMaxCutAngleFactor);
        const double length = Geometry::Length(edge);
        const double along = length * std::cos(a);
        const double disc = along * along - (length * length - m_step * m_step);
        const double r = disc < -num::kTolerance ? along : std::min(along + std::sqrt(std::max(disc, 0.0)), length);
        const Vec d = Geometry::Unit(edge);
        out = c + (r * std::cos(a)) * d + (r * std::sin(a)) * Self().CutSide(pos, edge);
        return length;
    }

    // A front this small is closed by points on its chords.
    static constexpr int kSmallFront = 4;

    Nodes m_nodes;
    Guard m_guard;
    double m_step = -1.0;

private:
    // Closing the corner joins c's edge to p: the triangle must face the surface, be turned the
    // front's way and not meet the front elsewhere. A close may be narrower than a join, whose
    // least area keeps slivers out of the middle of a cell: a cell narrower than the step has
    // nothing else to close with.
    bool CloseIsClear(Pos pos)
    {
        const Node& c = **pos;
        const Node& q = **m_nodes.Next(pos);
        const Node& p = **m_nodes.Prev(pos);
        return Self().FacesSurface(c, q, p) && !m_guard.Crosses(nullptr, c, q, p);
    }

    // The mesher's new point, once placed, checked against the front.
    Placement Checked(Placement placement, Pos pos, NodePtr& x, bool withPrev)
    {
        return placement == Placement::placed ? CheckPlacement(pos, x, withPrev) : placement;
    }

    // A new point whose triangles would cross or crowd the front gives way to a join across
    // the gap where the mesher finds one clear. Failing that, a crowding point is kept (poor
    // triangles, but a proper mesh), and a crossing one is placed again where the mesher can,
    // folding where that crosses too.
    Placement CheckPlacement(Pos pos, NodePtr& x, bool withPrev)
    {
        const Clearance clearance = NewPointIsClear(pos, *x, withPrev);
        if (clearance == Clearance::clear) return Placement::placed;
        if (JoinInstead(pos, *x, withPrev)) return Placement::stepDone;
        if (clearance == Clearance::crowded) return Placement::placed;
        if (!Self().PlaceAgain(pos, x)) return Placement::folds;
        return NewPointIsClear(pos, *x, withPrev) == Clearance::crossing ? Placement::folds : Placement::placed;
    }

    // The new point's triangles (with the corner's predecessor too when withPrev) face the
    // surface, which a plane of the guard need not show (the unit square sees no twist of the
    // patch), and are checked against the front by its guard.
    Clearance NewPointIsClear(Pos pos, const Node& x, bool withPrev)
    {
        const Node* p = withPrev ? *m_nodes.Prev(pos) : nullptr;
        const Node& c = **pos;
        const Node& q = **m_nodes.Next(pos);
        if ((p != nullptr && !Self().FacesSurface(*p, c, x)) || !Self().FacesSurface(c, q, x)) {
            return Clearance::crossing;
        }
        return m_guard.NewPointIsClear(p, c, q, x);
    }

    // A placement whose triangles would fold the mesh closes a clear corner instead.
    bool Placed(Placement placement)
    {
        if (placement == Placement::folds) CloseClearCorner();
        return placement == Placement::placed;
    }

    // The first front node the mesher offers in place of the new point x whose triangles are
    // clear closes the step; false when none is.
    bool JoinInstead(Pos pos, const Node& x, bool withPrev)
    {
        const bool corner = withPrev && Mesher::kJoinsCorner;
        Node* p = corner ? *m_nodes.Prev(pos) : nullptr;
        Node* c = *pos;
        Node* q = *m_nodes.Next(pos);
        Self().JoinCandidates(x, p, *c, *q, m_joinCandidates);
        Node* u = FirstClearJoin(p, *c, *q);
        if (u == nullptr) return false;
        JoinAt(pos, u, corner);
        return true;
    }

    // The step's triangles close on the front node u in place of a new point: closing the
    // corner, (p, c, u) and (c, q, u) with its predecessor p, the corner leaving the front;
    // else (c, q, u) alone. The front then touches itself at u and is split there.
    void JoinAt(Pos pos, Node* u, bool corner)
    {
        const Pos prevPos = m_nodes.Prev(pos);
        const Pos nextPos = m_nodes.Next(pos);
        Node* c = *pos;
        Node* q = *nextPos;
        const Pos before = corner ? prevPos : pos;
        if (corner) {
            Node* p = *prevPos;
            Self().AddTriangle(p, c, u);
            Self().AddTriangle(c, q, u);
            p->SetLink(c);
            m_nodes.RemoveNode(pos);
        } else {
            Self().AddTriangle(c, q, u);
            c->SetLink(q);
        }
        m_guard.NoteEdge(**before, *u);
        m_guard.NoteEdge(*u, *q);
        SplitFront(u->GetAnglePos()->second, before, nextPos);
    }

    // A join has made the front node at uPos the successor of a and the predecessor of b: the
    // front touches itself there and is split into two loops, one of which waits. The two
    // nodes on either side of the new edge of the loop that stays are measured afresh.
    void SplitFront(Pos uPos, Pos a, Pos b)
    {
        const Pos first = Mesher::kCornerSideWaits ? SplitOffCornerSide(uPos, a) : SplitOffEdgeSide(uPos, a, b);
        if (FrontSize() < 3) return;
        Self().RemeasureAngle(first);
        Self().RemeasureAngle(m_nodes.Next(first));
        m_nodes.ResortNodes(first, 2);
    }

    // The loop from u round to a waits; the front goes on from u to b. The first node of the
    // front's new edge u-b.
    Pos SplitOffCornerSide(Pos uPos, Pos a)
    {
        m_nodes.SplitOff(m_nodes.Next(uPos), a, *uPos);
        return uPos;
    }

    // The loop from b round to u waits; the front goes on from a to u. One that would be only
    // b and u is no loop: b, whose corner the join's triangle has closed, leaves the front. The
    // first node of the front's new edge a-u.
    Pos SplitOffEdgeSide(Pos uPos, Pos a, Pos b)
    {
        if (m_nodes.Next(b) == uPos) {
            m_nodes.RemoveNode(b);
        } else {
            m_nodes.SplitOff(b, m_nodes.Prev(uPos), *uPos);
        }
        return a;
    }

    // The first of the join candidates that makes, in place of a new point at c, triangles
    // facing the surface, proper and clear of the front: (p, c, u) unless p is null, and
    // (c, q, u). Null when none does.
    Node* FirstClearJoin(Node* p, Node& c, Node& q)
    {
        for (Node* u : m_joinCandidates) {
            if (p != nullptr && !Self().FacesSurface(*p, c, *u)) continue;
            if (Self().FacesSurface(c, q, *u) && m_guard.JoinIsClear(p, c, q, *u)) return u;
        }
        return nullptr;
    }

    // A bisector point is kept this fraction of a step short of the step.
    static constexpr double kBisectorStepFactor = 0.95;
    // The widest angle at which a cut places its new point.
    static constexpr double kMaxCutAngleFactor = 0.3333333333333333;

    std::vector<Node*> m_joinCandidates;

    Mesher& Self() { return static_cast<Mesher&>(*this); }
    const Mesher& Self() const { return static_cast<const Mesher&>(*this); }
};
