#include "MeshEdge2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CGeometryException.h"
#include "MeshTriangle.h"
#include "NumericConstants.h"

namespace {

// A bisector point is kept this fraction of a step short of the step.
constexpr double kBisectorStepFactor = 0.95;
// A front this small is closed by points on its chords.
constexpr int kSmallFront = 4;
// The widest angle at which a cut places its new point.
constexpr double kMaxCutAngleFactor = 0.3333333333333333;
// Every step makes a triangle and a loop of n nodes encloses at most about 0.4 n^2 triangles
// of the step's size; a front that has not closed by five times that never will (its front
// has run over itself). Each step past that costs time and triangles that are thrown away.
constexpr long long kStepLimitBase = 1000;
constexpr long long kStepLimitPerNode2 = 2;

C2DPoint Unit(C2DPoint v)
{
    v.Normalize();
    return v;
}

}  // namespace

void MeshEdge2D::AddPoint(const C2DPoint& p) { m_nodes.Append(std::make_unique<MeshFrontNode2D>(p.x, p.y)); }

void MeshEdge2D::ClearLoop()
{
    m_nodes.FinishAll();
    m_nodes.FinishWaiting();
}

bool MeshEdge2D::Mesh()
{
    if (!InitFront() || m_pTriangles == nullptr) return false;
    // A step that is not a positive length would place points forever.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) {
        throw CGeometryException("Invalid mesh step", "MeshEdge2D", "Mesh()");
    }
    m_pTriangles->Clear();
    // The earlier mesh's triangles were the only users of its finished nodes.
    m_nodes.DeleteFinished();
    const long long n = FrontSize();
    const long long limit = kStepLimitBase + kStepLimitPerNode2 * n * n;
    for (long long steps = 0; MakeStep(); ++steps) {
        if (steps > limit) throw CGeometryException("Front does not close", "MeshEdge2D", "Mesh()");
    }
    return m_pTriangles->GetCount() > 0;
}

// ---- the front ----

bool MeshEdge2D::InitFront()
{
    m_nodes.ClearAngles();
    // Loops left waiting by a mesh that failed.
    m_nodes.FinishWaiting();
    if (FrontSize() < 3) return false;
    StartLoop();
    return true;
}

void MeshEdge2D::InitAngles()
{
    for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) {
        const double angle = LoopAngle(pos);
        (*pos)->SetAngle(angle);
        m_nodes.InsertByAngle(angle, pos);
    }
}

double MeshEdge2D::LoopAngle(MeshFrontPos2D pos)
{
    const MeshFrontNode2D& node = **pos;
    const C2DPoint e1 = node - **m_nodes.Prev(pos);
    const C2DPoint e2 = **m_nodes.Next(pos) - node;
    const double theta = e1.GetAngleOriented(e2);
    return IsCounterclockwise() ? num::kPi - theta : num::kPi + theta;
}

void MeshEdge2D::UpdateAngle(MeshFrontPos2D pos, double estimate)
{
    MeshFrontNode2D& node = **pos;
    const double theta = node.Angle(**m_nodes.Prev(pos), **m_nodes.Next(pos));
    node.SetAngle(estimate >= num::kPi + num::kTolerance ? num::kTwoPi - theta : theta);
}

// ---- the three steps ----

bool MeshEdge2D::MakeStep()
{
    if (FrontSize() < 3) {
        // The front is used up, or a split left a part of it that encloses nothing.
        m_nodes.FinishAll();
        if (!m_nodes.TakeWaiting()) return false;
        if (FrontSize() >= 3) StartLoop();
        return true;
    }
    const MeshFrontPos2D pos = m_nodes.Smallest();
    const double a = (*pos)->GetAngle();
    // The smallest angle of a loop that runs the right way is below pi.
    if (a > num::kPi - num::kTolerance) throw CGeometryException("Invalid loop", "MeshEdge2D", "MakeStep()");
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

void MeshEdge2D::AddTriangle(const MeshFrontNode2D* a, const MeshFrontNode2D* b, const MeshFrontNode2D* c)
{
    if (m_pTriangles != nullptr) m_pTriangles->Add(a, b, c);
}

bool MeshEdge2D::NeighboursClose(MeshFrontPos2D pos)
{
    return (*m_nodes.Prev(pos))->Dist(**m_nodes.Next(pos)) < m_step;
}

void MeshEdge2D::CloseCorner(MeshFrontPos2D pos)
{
    const MeshFrontPos2D prevPos = m_nodes.Prev(pos);
    const MeshFrontPos2D nextPos = m_nodes.Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* p = *prevPos;
    MeshFrontNode2D* q = *nextPos;
    AddTriangle(c, q, p);
    p->SetLink(c);
    if (FrontSize() <= 3) {
        m_nodes.FinishAll();
        return;
    }
    const double b = p->Angle(*q, *c);
    const double estimateP = p->GetAngle() - b;
    const double estimateQ = q->GetAngle() - (num::kPi - c->GetAngle() - b);
    m_nodes.RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    m_nodes.ResortNodes(prevPos, 2);
}

void MeshEdge2D::AdvanceCorner(MeshFrontPos2D pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    const MeshFrontPos2D prevPos = m_nodes.Prev(pos);
    const MeshFrontPos2D nextPos = m_nodes.Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* p = *prevPos;
    MeshFrontNode2D* q = *nextPos;
    const C2DPoint at = PlaceOnBisector(*c, *p, *q);
    const C2DPoint* corners[] = {p, c, q, &at};
    CollectNear(corners, 4);
    if (Overlaps(p, c, q, &at) || Crowded(at, p, c, q)) {
        if (MeshFrontNode2D* joined = FindJoin(at, p, c, q)) {
            AddTriangle(p, c, joined);
            AddTriangle(c, q, joined);
            p->SetLink(c);
            m_nodes.RemoveNode(pos);
            SplitAtJoin(joined, prevPos, nextPos);
            return;
        }
    }
    auto x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    AddTriangle(p, c, x.get());
    AddTriangle(c, q, x.get());
    const double h = c->GetAngle() / 2;
    const double b1 = x->Angle(*c, *p);
    const double b2 = x->Angle(*c, *q);
    const double estimateP = p->GetAngle() - (num::kPi - h - b1);
    const double estimateQ = q->GetAngle() - (num::kPi - h - b2);
    const double estimateX = num::kTwoPi - b1 - b2;
    const MeshFrontPos2D xPos = m_nodes.InsertAfter(pos, std::move(x));
    p->SetLink(c);
    (*xPos)->SetLink(c);
    m_nodes.RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    m_nodes.ResortNodes(prevPos, 3);
    NoteEdge(*p, **xPos);
    NoteEdge(**xPos, *q);
    m_grid.Add(*xPos);
}

void MeshEdge2D::CutAngle(MeshFrontPos2D pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    const MeshFrontPos2D nextPos = m_nodes.Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* q = *nextPos;
    const C2DPoint at = PlaceNewPoint(pos);
    const C2DPoint* corners[] = {c, q, &at};
    CollectNear(corners, 3);
    if (Overlaps(nullptr, c, q, &at) || Crowded(at, nullptr, c, q)) {
        if (MeshFrontNode2D* joined = FindJoin(at, nullptr, c, q)) {
            // The corner keeps its place and its link; the part up to it waits.
            AddTriangle(c, q, joined);
            c->SetLink(q);
            SplitAtJoin(joined, pos, nextPos);
            return;
        }
    }
    auto x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    AddTriangle(c, q, x.get());
    const double h = c->GetAngle() / 2;
    const double b = x->Angle(*c, *q);
    const double estimateQ = q->GetAngle() - (num::kPi - h - b);
    const double estimateX = num::kTwoPi - b;
    const MeshFrontPos2D xPos = m_nodes.InsertAfter(pos, std::move(x));
    c->SetLink(q);
    (*xPos)->SetLink(c);
    UpdateAngle(pos, h);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    m_nodes.ResortNodes(pos, 3);
    NoteEdge(*c, **xPos);
    NoteEdge(**xPos, *q);
    m_grid.Add(*xPos);
}

// ---- placing new points ----

C2DPoint MeshEdge2D::PlaceOnBisector(const C2DPoint& c, const C2DPoint& p, const C2DPoint& q) const
{
    // The bisector at C divides the chord P-Q in the ratio of the sides it faces.
    const double toP = c.Dist(p);
    const double toQ = c.Dist(q);
    const C2DPoint onChord = p + (toP / (toP + toQ)) * (q - p);
    const double d = onChord.Dist(c);
    if (FrontSize() > kSmallFront && d >= num::kTolerance) {
        const double m = std::min({toQ, toP, kBisectorStepFactor * m_step});
        return c + (m / d) * (onChord - c);
    }
    return onChord;
}

C2DPoint MeshEdge2D::PlaceNewPoint(MeshFrontPos2D pos)
{
    const MeshFrontNode2D& c = **pos;
    const C2DPoint edge = **m_nodes.Next(pos) - c;
    const double a = std::min(c.GetAngle() / 2, num::kPi * kMaxCutAngleFactor);
    const double length = edge.Length();
    const double along = length * std::cos(a);
    const double disc = along * along - (length * length - m_step * m_step);
    const double r = disc < -num::kTolerance ? along : std::min(along + std::sqrt(std::max(disc, 0.0)), length);
    const C2DPoint d = Unit(edge);
    // Inside lies to the left of the edge to Q on a counterclockwise loop.
    C2DPoint n;
    n.SetNormalOf(d, IsCounterclockwise());
    return c + (r * std::cos(a)) * d + (r * std::sin(a)) * n;
}
