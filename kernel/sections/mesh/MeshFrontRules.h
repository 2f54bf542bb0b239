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
// The mesher (the Mesher parameter, which derives from this class) supplies the steps' geometry:
//   AddTriangle(a, b, c)   records a triangle of three nodes;
//   UpdateAngle(pos, e)    measures a node's angle with estimate e;
//   RefillFront()          an empty or spent front takes the next waiting loop: false when
//                          none is left;
//   CheckSmallest(a)       refuses a smallest angle that no loop the right way round has;
//   CornerPoint(pos, x)    the new point of an advanced corner, or that the step was
//                          finished another way (pos may move to the node the step took), or
//                          that no new point makes triangles clear of the front;
//   CutPoint(pos, x)       the same for a cut angle;
//   CloseIsClear(pos)      closing the corner makes a triangle turned the front's way, not
//                          flat, that neither crosses the front nor covers a node of it;
//   Refuse(message)        throws the meshing failure;
//   BisectorFoot(c, p, q)  where the bisector at c meets the chord p-q;
//   CutSide(pos, edge)     the unit vector across the edge from pos to its successor, into
//                          the unmeshed region.
#include <algorithm>
#include <cmath>
#include <memory>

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
        if (Self().FrontSpent()) return Self().RefillFront();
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
        if (Self().CloseIsClear(pos)) {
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
            if (Self().CloseIsClear(entry.second)) {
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
        if (!Placed(Self().CornerPoint(pos, x))) return;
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
        if (!Placed(Self().CutPoint(pos, x))) return;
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
    // A placement whose triangles would fold the mesh closes a clear corner instead.
    bool Placed(Placement placement)
    {
        if (placement == Placement::folds) CloseClearCorner();
        return placement == Placement::placed;
    }

    // A bisector point is kept this fraction of a step short of the step.
    static constexpr double kBisectorStepFactor = 0.95;
    // The widest angle at which a cut places its new point.
    static constexpr double kMaxCutAngleFactor = 0.3333333333333333;

    Mesher& Self() { return static_cast<Mesher&>(*this); }
    const Mesher& Self() const { return static_cast<const Mesher&>(*this); }
};
