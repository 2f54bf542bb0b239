#include "MeshEdge2D.h"

#include <algorithm>
#include <cmath>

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
// of the step's size; a front that has not closed long after that never will (a loop that
// crosses itself).
constexpr long long kStepLimitBase = 1000;
constexpr long long kStepLimitPerNode2 = 100;

C2DPoint Unit(C2DPoint v)
{
    v.Normalize();
    return v;
}

}  // namespace

MeshEdge2D::~MeshEdge2D()
{
    for (MeshFrontNode2D* node : m_front) delete node;
    DeleteFinished();
}

void MeshEdge2D::AddPoint(const C2DPoint& p) { m_front.push_back(new MeshFrontNode2D(p.x, p.y)); }

void MeshEdge2D::ClearLoop()
{
    FinishAll();
}

bool MeshEdge2D::Mesh()
{
    if (!InitFront() || m_pTriangles == nullptr) return false;
    // A step that is not a positive length would place points forever.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) throw CGeometryException("Invalid mesh step", "MeshEdge2D", "Mesh()");
    m_pTriangles->Clear();
    // The earlier mesh's triangles were the only users of its finished nodes.
    DeleteFinished();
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
    m_angles.clear();
    for (MeshFrontNode2D* node : m_front) node->ClearAnglePos();
    if (FrontSize() < 3) return false;
    InitAngles();
    return true;
}

void MeshEdge2D::InitAngles()
{
    for (auto pos = m_front.begin(); pos != m_front.end(); ++pos) {
        MeshFrontNode2D& node = **pos;
        const C2DPoint e1 = node - **Prev(pos);
        const C2DPoint e2 = **Next(pos) - node;
        const double theta = e1.GetAngleOriented(e2);
        const double angle = IsCounterclockwise() ? num::kPi - theta : num::kPi + theta;
        node.SetAngle(angle);
        InsertByAngle(angle, pos);
    }
}

void MeshEdge2D::InsertByAngle(double angle, MeshFrontPos2D pos)
{
    (*pos)->SetAnglePos(m_angles.insert(angle, pos));
}

void MeshEdge2D::RemoveFromAngles(MeshFrontNode2D* node)
{
    if (!node->HasAnglePos()) return;
    m_angles.erase(node->GetAnglePos());
    node->ClearAnglePos();
}

void MeshEdge2D::ResortNodes(MeshFrontPos2D pos, int n)
{
    MeshFrontPos2D p = pos;
    for (int i = 0; i < n; ++i, p = Next(p)) RemoveFromAngles(*p);
    p = pos;
    for (int i = 0; i < n; ++i, p = Next(p)) InsertByAngle((*p)->GetAngle(), p);
}

void MeshEdge2D::UpdateAngle(MeshFrontPos2D pos, double estimate)
{
    MeshFrontNode2D& node = **pos;
    const double theta = node.Angle(**Prev(pos), **Next(pos));
    node.SetAngle(estimate >= num::kPi + num::kTolerance ? num::kTwoPi - theta : theta);
}

void MeshEdge2D::RemoveNode(MeshFrontPos2D pos)
{
    MeshFrontNode2D* node = *pos;
    RemoveFromAngles(node);
    m_front.erase(pos);
    m_finished.push_back(node);
}

void MeshEdge2D::FinishAll()
{
    m_angles.clear();
    for (MeshFrontNode2D* node : m_front) {
        node->ClearAnglePos();
        m_finished.push_back(node);
    }
    m_front.clear();
}

void MeshEdge2D::DeleteFinished()
{
    for (MeshFrontNode2D* node : m_finished) delete node;
    m_finished.clear();
}

MeshFrontPos2D MeshEdge2D::Next(MeshFrontPos2D pos)
{
    ++pos;
    return pos == m_front.end() ? m_front.begin() : pos;
}

MeshFrontPos2D MeshEdge2D::Prev(MeshFrontPos2D pos)
{
    if (pos == m_front.begin()) pos = m_front.end();
    return --pos;
}

MeshFrontPos2D MeshEdge2D::InsertAfter(MeshFrontPos2D pos, NodePtr node)
{
    node->ClearAnglePos();
    return m_front.insert(std::next(pos), node.release());
}

// ---- the three steps ----

bool MeshEdge2D::MakeStep()
{
    if (m_front.empty()) return false;
    const MeshFrontPos2D pos = m_angles.front();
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

bool MeshEdge2D::NeighboursClose(MeshFrontPos2D pos) { return (*Prev(pos))->Dist(**Next(pos)) < m_step; }

void MeshEdge2D::CloseCorner(MeshFrontPos2D pos)
{
    const MeshFrontPos2D prevPos = Prev(pos);
    const MeshFrontPos2D nextPos = Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* p = *prevPos;
    MeshFrontNode2D* q = *nextPos;
    AddTriangle(c, q, p);
    p->SetLink(c);
    if (FrontSize() <= 3) {
        FinishAll();
        return;
    }
    const double b = p->Angle(*q, *c);
    const double estimateP = p->GetAngle() - b;
    const double estimateQ = q->GetAngle() - (num::kPi - c->GetAngle() - b);
    RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    ResortNodes(prevPos, 2);
}

void MeshEdge2D::AdvanceCorner(MeshFrontPos2D pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    const MeshFrontPos2D prevPos = Prev(pos);
    const MeshFrontPos2D nextPos = Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* p = *prevPos;
    MeshFrontNode2D* q = *nextPos;
    const C2DPoint at = PlaceOnBisector(*c, *p, *q);
    auto x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    AddTriangle(p, c, x.get());
    AddTriangle(c, q, x.get());
    const double h = c->GetAngle() / 2;
    const double b1 = x->Angle(*c, *p);
    const double b2 = x->Angle(*c, *q);
    const double estimateP = p->GetAngle() - (num::kPi - h - b1);
    const double estimateQ = q->GetAngle() - (num::kPi - h - b2);
    const double estimateX = num::kTwoPi - b1 - b2;
    const MeshFrontPos2D xPos = InsertAfter(pos, std::move(x));
    p->SetLink(c);
    (*xPos)->SetLink(c);
    RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    ResortNodes(prevPos, 3);
}

void MeshEdge2D::CutAngle(MeshFrontPos2D pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    const MeshFrontPos2D nextPos = Next(pos);
    MeshFrontNode2D* c = *pos;
    MeshFrontNode2D* q = *nextPos;
    const C2DPoint at = PlaceNewPoint(pos);
    auto x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    AddTriangle(c, q, x.get());
    const double h = c->GetAngle() / 2;
    const double b = x->Angle(*c, *q);
    const double estimateQ = q->GetAngle() - (num::kPi - h - b);
    const double estimateX = num::kTwoPi - b;
    const MeshFrontPos2D xPos = InsertAfter(pos, std::move(x));
    c->SetLink(q);
    (*xPos)->SetLink(c);
    UpdateAngle(pos, h);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    ResortNodes(pos, 3);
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
    const C2DPoint edge = **Next(pos) - c;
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
