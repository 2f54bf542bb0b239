#include "MeshEdge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CMatrExeption.h"
#include "CSide.h"
#include "ExceptMeshing.h"
#include "MeshFacet.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "UnitSquare.h"
#include "VertexPosition.h"

namespace {

// An estimate within this of the measured angle, in units of pi, is trusted.
constexpr double kEstimateSpread = 0.48;
constexpr double kOneThird = 0.333333333333;
// A triangle whose height across its corners' normals is below this fraction of its longest
// edge is flat.
constexpr double kFlatHeightFactor = 1e-6;

}  // namespace

MeshEdge::MeshEdge(CCellQuad* cell) : MeshFrontRules(SurfaceFrontGeometry{cell}), m_pCell(cell) {}

MeshEdge::~MeshEdge() = default;

CLnLine* MeshEdge::Surface() const { return m_pCell->GetSurface(); }

void MeshEdge::Clear()
{
    // The facets go first: they are the only users of the finished nodes.
    m_pCell->GetTriangles().Clear();
    // Loops split off the front share their joined nodes with it: every node goes to the
    // finished ones, where repeats are dropped, before any is deleted.
    m_nodes.FinishAll();
    m_nodes.FinishWaiting();
    m_nodes.DeleteFinished();
}

void MeshEdge::Mesh()
{
    Clear();
    // A step that is not a positive length would place points forever.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) throw CGeometryException("Invalid mesh step", "MeshEdge", "Mesh");
    if (!InitFront()) return;
    RunSteps(AreaBound());
}

double MeshEdge::AreaBound()
{
    // No loop of a given length encloses more than a circle of that length: on a surface that
    // bends, the front's length in space still bounds the cell within the steps' slack.
    double length = 0.0;
    for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) length += (*pos)->Distance(**m_nodes.Next(pos));
    return length * length / (4 * num::kPi);
}

void MeshEdge::Refuse(LPCSTR message) { throw ExceptMeshing(message, "MeshEdge", "Mesh"); }

// ---- the front ----

bool MeshEdge::InitFront()
{
    m_nodes.ClearFront();
    for (int i = 0; i < CCellQuad::kSides; ++i) m_pCell->DivideSide(i, m_step);
    for (int i = 0; i < CCellQuad::kSides; ++i) AddSideNodes(i);
    if (FrontSize() < 3) return false;
    StartLoop();
    return true;
}

void MeshEdge::AddSideNodes(int side)
{
    const CSide* s = m_pCell->GetSide(side);
    const CCellEdge* edge = s->GetEdge();
    if (edge == nullptr) return;
    // Only an end side can collapse: the element has no length at that knot. A side that is
    // merely short stays: its corners are on the neighbouring cells' sides and the cover's loop,
    // and a front without them would leave a crack beside it.
    const bool endSide = side == 0 || side == 2;
    if (endSide && m_pCell->IsSideCollapsed(side)) return;
    for (int k = 0; k <= edge->GetInnerCount(); ++k) {
        auto node = std::make_unique<MeshFrontNode>(*s->GetEdgeVertex(k));
        node->SetBoundary(true);
        m_nodes.Append(std::move(node));
    }
}

double MeshEdge::LoopAngle(MeshFrontPos pos)
{
    const MeshFrontNode& node = **pos;
    const SMat c = PositionOf(node);
    const SMat e1 = c - PositionOf(**m_nodes.Prev(pos));
    const SMat e2 = PositionOf(**m_nodes.Next(pos)) - c;
    SMat normal;
    Surface()->GetNormalAt(node.GetParam().x, node.GetParam().y, normal);
    try {
        return num::kPi - e1.GetAngleOrientedNormalized(e2, normal);
    } catch (const CMatrExeption&) {
        return num::kPi - e1.Angle(e2);
    }
}

void MeshEdge::UpdateAngle(MeshFrontPos pos, double estimate)
{
    MeshFrontNode& node = **pos;
    const MeshFrontNode& prev = **m_nodes.Prev(pos);
    const MeshFrontNode& next = **m_nodes.Next(pos);
    const SMat c = PositionOf(node);
    const SMat p = PositionOf(prev);
    const SMat q = PositionOf(next);
    const double theta = c.Angle(p, q);
    double a = FromEstimate(theta, estimate);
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

// ---- the steps' geometry ----

void MeshEdge::GetNodeSlots(const MeshFrontNode& a, const MeshFrontNode& b, const MeshFrontNode& c, BYTE out[3]) const
{
    out[0] = static_cast<BYTE>(GetNodeSlot(a));
    out[1] = static_cast<BYTE>(GetNodeSlot(b));
    out[2] = static_cast<BYTE>(GetNodeSlot(c));
}

void MeshEdge::AddTriangle(MeshFrontNode* a, MeshFrontNode* b, MeshFrontNode* c)
{
    BYTE slots[3];
    GetNodeSlots(*a, *b, *c, slots);
    m_pCell->GetTriangles().AddFacet(a, b, c, slots);
}

bool MeshEdge::FacesSurface(const MeshFrontNode& a, const MeshFrontNode& b, const MeshFrontNode& c) const
{
    // The facet is drawn with its corners' normals at the slots AddTriangle gives them: it must
    // face their way, by more than the flat facets' least height on its longest edge.
    BYTE slots[3];
    GetNodeSlots(a, b, c, slots);
    const SMat at = PositionOf(a);
    const SMat toB = PositionOf(b) - at;
    const SMat toC = PositionOf(c) - at;
    const double longest = std::max({toB.Norm(), toC.Norm(), (toC - toB).Norm()});
    return FacingArea(a, b, c, slots) > kFlatHeightFactor * longest * longest;
}

MeshEdge::Placement MeshEdge::CornerPoint(MeshFrontPos& pos, NodePtr& x)
{
    try {
        if (!CreatePointCorn(pos, x)) {
            (*pos)->SetProjectedAngle(CalcProjectedAngle(pos));
            m_nodes.ResortNodes(pos, 1);
            pos = m_nodes.Smallest();
            if (NeighboursClose(pos)) {
                CloseCorner(pos);
                return Placement::stepDone;
            }
            if (!CreatePointCorn(pos, x)) CreatePointInParam(pos, x);
        }
    } catch (const CGeometryException&) {
        CreatePointInParam(pos, x);
    }
    return Placement::placed;
}

bool MeshEdge::PlaceAgain(MeshFrontPos pos, NodePtr& x)
{
    // A point across the front: the unit square may place one that is clear of it.
    try {
        CreatePointInParam(pos, x);
    } catch (const CGeometryException&) {
        return false;
    }
    return true;
}

MeshEdge::Placement MeshEdge::CutPoint(MeshFrontPos pos, NodePtr& x)
{
    try {
        if (!CreatePointCut(pos, x)) CreatePointInParam(pos, x);
    } catch (const CGeometryException&) {
        CreatePointInParam(pos, x);
    }
    return Placement::placed;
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
