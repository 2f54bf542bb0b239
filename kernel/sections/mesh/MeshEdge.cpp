#include "MeshEdge.h"

#include <algorithm>
#include <cmath>

#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CMatrExeption.h"
#include "CSide.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "UnitSquare.h"

namespace {

// Degeneracy tolerance of a side: a fraction of the step, or of the longest side when the
// cell is smaller than two steps.
constexpr double kStepTolFactor = 0.008;
constexpr double kLengthTolFactor = 0.005;
// An estimate within this of the measured angle, in units of pi, is trusted.
constexpr double kEstimateSpread = 0.48;
constexpr double kOneThird = 0.333333333333;
// Every step makes a facet and a front of n nodes encloses at most about 0.4 n^2 facets of
// the step's size; a front that has not closed long after that never will.
constexpr long long kStepLimitBase = 1000;
constexpr long long kStepLimitPerNode2 = 100;

SMat PositionOf(const CVertex& v)
{
    SMat p;
    v.GetPosition(p);
    return p;
}

}  // namespace

MeshEdge::MeshEdge(CCellQuad* cell) : m_pCell(cell) {}

MeshEdge::~MeshEdge()
{
    ClearFront();
    DeleteFinished();
}

CLnLine* MeshEdge::Surface() const { return m_pCell->GetSurface(); }

void MeshEdge::Clear()
{
    // The facets go first: they are the only users of the finished nodes.
    m_pCell->GetTriangles().Clear();
    ClearFront();
    DeleteFinished();
}

void MeshEdge::Mesh()
{
    Clear();
    // A step that is not a positive length would place points forever.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) throw CGeometryException("Invalid mesh step", "MeshEdge", "Mesh");
    if (!InitFront()) return;
    const long long n = FrontSize();
    const long long limit = kStepLimitBase + kStepLimitPerNode2 * n * n;
    for (long long steps = 0; MakeStep(); ++steps) {
        if (steps > limit) throw CGeometryException("Front does not close", "MeshEdge", "Mesh");
    }
}

// ---- the front ----

void MeshEdge::ClearFront()
{
    for (MeshFrontNode* node : m_front) delete node;
    m_front.clear();
    m_angles.clear();
}

bool MeshEdge::InitFront()
{
    ClearFront();
    double longest = -1.0;
    for (int i = 0; i < CCellQuad::kSides; ++i) longest = std::max(longest, m_pCell->DivideSide(i, m_step));
    const double tol = 2 * m_step < longest ? kStepTolFactor * m_step : kLengthTolFactor * longest;
    for (int i = 0; i < CCellQuad::kSides; ++i) AddSideNodes(i, tol);
    if (FrontSize() < 3) return false;
    InitAngles();
    return true;
}

void MeshEdge::AddSideNodes(int side, double tol)
{
    const CSide* s = m_pCell->GetSide(side);
    const CCellEdge* edge = s->GetEdge();
    if (edge == nullptr) return;
    // Only an end side can collapse: the element has no length at that knot.
    const bool endSide = side == 0 || side == 2;
    if (endSide && edge->GetCachedLength() < tol) return;
    for (int k = 0; k <= edge->GetInnerCount(); ++k) {
        auto* node = new MeshFrontNode(*s->GetEdgeVertex(k));
        node->SetBoundary(true);
        m_front.push_back(node);
    }
}

void MeshEdge::InitAngles()
{
    for (auto pos = m_front.begin(); pos != m_front.end(); ++pos) {
        MeshFrontNode& node = **pos;
        const SMat c = PositionOf(node);
        const SMat e1 = c - PositionOf(**Prev(pos));
        const SMat e2 = PositionOf(**Next(pos)) - c;
        SMat normal;
        Surface()->GetNormalAt(node.GetParam().x, node.GetParam().y, normal);
        double angle = 0.0;
        try {
            angle = num::kPi - e1.GetAngleOrientedNormalized(e2, normal);
        } catch (const CMatrExeption&) {
            angle = num::kPi - e1.Angle(e2);
        }
        node.SetAngle(angle);
        InsertByAngle(angle, pos);
    }
}

void MeshEdge::InsertByAngle(double angle, MeshFrontPos pos)
{
    (*pos)->SetAnglePos(m_angles.insert(angle, pos));
}

void MeshEdge::RemoveFromAngles(MeshFrontNode* node)
{
    if (!node->HasAnglePos()) return;
    m_angles.erase(node->GetAnglePos());
    node->ClearAnglePos();
}

void MeshEdge::ResortNodes(MeshFrontPos pos, int n)
{
    MeshFrontPos p = pos;
    for (int i = 0; i < n; ++i, p = Next(p)) RemoveFromAngles(*p);
    p = pos;
    for (int i = 0; i < n; ++i, p = Next(p)) InsertByAngle((*p)->GetAngle(), p);
}

void MeshEdge::UpdateAngle(MeshFrontPos pos, double estimate)
{
    MeshFrontNode& node = **pos;
    const MeshFrontNode& prev = **Prev(pos);
    const MeshFrontNode& next = **Next(pos);
    const SMat c = PositionOf(node);
    const SMat p = PositionOf(prev);
    const SMat q = PositionOf(next);
    const double theta = c.Angle(p, q);
    double a = estimate >= num::kPi + num::kTolerance ? num::kTwoPi - theta : theta;
    const bool trusted = estimate >= 0.0 && std::fabs(estimate - a) <= kEstimateSpread * num::kPi - num::kTolerance &&
                         a <= num::kPi - num::kTolerance;
    if (!trusted) {
        // Which side of the turn is inside, as the surface sees it.
        C2DPoint centroid = node.GetParam() + prev.GetParam() + next.GetParam();
        centroid *= kOneThird;
        SMat normal;
        Surface()->GetNormalAt(centroid.x, centroid.y, normal);
        SMat across;
        across.CrossProduct(p - c, normal);
        const SMat toNext = q - c;
        a = toNext.Dot(across) < 0.0 ? num::kTwoPi - theta : theta;
    }
    node.SetAngle(a);
}

void MeshEdge::RemoveNode(MeshFrontPos pos)
{
    MeshFrontNode* node = *pos;
    RemoveFromAngles(node);
    m_front.erase(pos);
    m_finished.push_back(node);
}

void MeshEdge::FinishAll()
{
    m_angles.clear();
    for (MeshFrontNode* node : m_front) {
        node->ClearAnglePos();
        m_finished.push_back(node);
    }
    m_front.clear();
}

void MeshEdge::DeleteFinished()
{
    for (MeshFrontNode* node : m_finished) delete node;
    m_finished.clear();
}

MeshFrontPos MeshEdge::Next(MeshFrontPos pos)
{
    ++pos;
    return pos == m_front.end() ? m_front.begin() : pos;
}

MeshFrontPos MeshEdge::Prev(MeshFrontPos pos)
{
    if (pos == m_front.begin()) pos = m_front.end();
    return --pos;
}

MeshFrontPos MeshEdge::InsertAfter(MeshFrontPos pos, NodePtr node)
{
    node->ClearAnglePos();
    return m_front.insert(std::next(pos), node.release());
}

// ---- the three steps ----

bool MeshEdge::MakeStep()
{
    if (m_front.empty()) return false;
    const MeshFrontPos pos = m_angles.front();
    const double a = (*pos)->GetAngle();
    // Three nodes are one facet whatever their angles: a new point would lie on the triangle.
    if (FrontSize() <= 3 || a < num::kPi * kCloseAngleFactor - num::kTolerance) {
        CloseCorner(pos);
    } else if (a <= num::kPi * kAdvanceAngleFactor + num::kTolerance) {
        AdvanceCorner(pos);
    } else {
        CutAngle(pos);
    }
    return true;
}

void MeshEdge::AddFacet(MeshFrontNode* a, MeshFrontNode* b, MeshFrontNode* c)
{
    const BYTE slots[3] = {static_cast<BYTE>(GetNodeSlot(*a)), static_cast<BYTE>(GetNodeSlot(*b)),
                           static_cast<BYTE>(GetNodeSlot(*c))};
    m_pCell->GetTriangles().AddFacet(a, b, c, slots);
}

bool MeshEdge::NeighboursClose(MeshFrontPos pos) { return (*Prev(pos))->Distance(**Next(pos)) < m_step; }

void MeshEdge::CloseCorner(MeshFrontPos pos)
{
    MeshFrontNode* c = *pos;
    const MeshFrontPos prevPos = Prev(pos);
    const MeshFrontPos nextPos = Next(pos);
    MeshFrontNode* p = *prevPos;
    MeshFrontNode* q = *nextPos;
    AddFacet(c, q, p);
    p->SetLink(c);
    if (FrontSize() <= 3) {
        FinishAll();
        return;
    }
    const double b = p->Angle(*q, *c);
    const double estimateP = p->GetFrontAngle() - b;
    const double estimateQ = q->GetFrontAngle() - (num::kPi - c->GetFrontAngle() - b);
    RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    ResortNodes(prevPos, 2);
}

void MeshEdge::AdvanceCorner(MeshFrontPos pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    NodePtr x;
    try {
        if (!CreatePointCorn(pos, x)) {
            (*pos)->SetProjectedAngle(CalcProjectedAngle(pos));
            ResortNodes(pos, 1);
            pos = m_angles.front();
            if (NeighboursClose(pos)) {
                CloseCorner(pos);
                return;
            }
            if (!CreatePointCorn(pos, x)) CreatePointInParam(pos, x);
        }
    } catch (const CGeometryException&) {
        CreatePointInParam(pos, x);
    }
    const MeshFrontPos prevPos = Prev(pos);
    const MeshFrontPos nextPos = Next(pos);
    MeshFrontNode* c = *pos;
    MeshFrontNode* p = *prevPos;
    MeshFrontNode* q = *nextPos;
    AddFacet(p, c, x.get());
    AddFacet(c, q, x.get());
    const double h = c->GetFrontAngle() / 2;
    const double b1 = x->Angle(*c, *p);
    const double b2 = x->Angle(*c, *q);
    const double estimateP = p->GetFrontAngle() - (num::kPi - h - b1);
    const double estimateQ = q->GetFrontAngle() - (num::kPi - h - b2);
    const double estimateX = num::kTwoPi - b1 - b2;
    const MeshFrontPos xPos = InsertAfter(pos, std::move(x));
    p->SetLink(c);
    (*xPos)->SetLink(c);
    RemoveNode(pos);
    UpdateAngle(prevPos, estimateP);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    ResortNodes(prevPos, 3);
}

void MeshEdge::CutAngle(MeshFrontPos pos)
{
    if (NeighboursClose(pos)) {
        CloseCorner(pos);
        return;
    }
    NodePtr x;
    try {
        if (!CreatePointCut(pos, x)) CreatePointInParam(pos, x);
    } catch (const CGeometryException&) {
        CreatePointInParam(pos, x);
    }
    const MeshFrontPos nextPos = Next(pos);
    MeshFrontNode* c = *pos;
    MeshFrontNode* q = *nextPos;
    AddFacet(c, q, x.get());
    const double h = c->GetFrontAngle() / 2;
    const double b = x->Angle(*c, *q);
    const double estimateQ = q->GetFrontAngle() - (num::kPi - h - b);
    const double estimateX = num::kTwoPi - b;
    const MeshFrontPos xPos = InsertAfter(pos, std::move(x));
    c->SetLink(q);
    (*xPos)->SetLink(c);
    UpdateAngle(pos, h);
    UpdateAngle(nextPos, estimateQ);
    UpdateAngle(xPos, estimateX);
    ResortNodes(pos, 3);
}

// ---- slots ----

int MeshEdge::GetNodeSlot(const MeshFrontNode& node) const
{
    if (!node.IsBoundary()) return 0;
    const int corner = UnitSquareCornerOf(node.GetParam());
    if (corner != unit_square::kNoCorner) return std::max(m_pCell->GetCornerSlot(corner), 0);
    const int side = UnitSquareSideOf(node.GetParam());
    if (side >= 0 && side < CCellQuad::kSides) return m_pCell->GetSide(side)->GetSideSlot();
    return 0;
}

void MeshEdge::GetNodeNormal(const MeshFrontNode& node, SMat& out) const { node.GetNormal(GetNodeSlot(node), out); }
