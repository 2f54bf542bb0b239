// Where the surface mesher puts its new points: on the bisector of a corner or at an angle
// from a wide one, projected onto the patch; or, where that fails, along a straight line of
// the cell's unit square.
#include <algorithm>
#include <cmath>

#include "C2DStraightLine.h"
#include "CCellQuad.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "LineGeod.h"
#include "MeshConstants.h"
#include "MeshEdge.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "UnitSquare.h"
#include "VertexPosition.h"

namespace {

// How far a new point may lie beyond the patch's axial range, in mesh steps, and from the
// surface, in steps, before the placement is given up.
constexpr double kAxialSlackSteps = 0.8;
constexpr double kSurfaceSlackSteps = 0.5;
// The new point must have kept at least half the wanted distance along the wanted direction.
constexpr double kKeptFraction = 0.5;
// Target distances of a point placed in the unit square, as fractions of the chord it faces.
constexpr double kParamTargetFactor = 0.9;
constexpr double kParamTargetSmallFront = 0.7;
constexpr double kParamShortChordFactor = 0.2;
constexpr double kParamLimitFactor = 1.5;
constexpr double kParamRetryFactor = 0.8;
// Caps the half angle at 60 degrees, because the tangent taken of it in PlaceInParam grows without
// bound as a corner nears 180 degrees.
constexpr double kMaxSideAngleFactor = 0.3333333333333333;

}  // namespace

MeshEdge::NodePtr MeshEdge::NewNode()
{
    auto node = std::make_unique<MeshFrontNode>();
    node->SetRecordCount(1);
    node->SetOwnsRecords(true);
    return node;
}

void MeshEdge::EvalNode(const C2DPoint& param, MeshFrontNode& node)
{
    m_pCell->EvalAt(param, node);
    node.SetParam(param.x, param.y);
}

// Finds where the bisector at c meets the line p-q by the law of sines in the triangle c, p, foot:
// beta is the exterior angle at p, so the angle at the foot is beta - h. With c = (0,0), p = (1,0)
// and q = (0,1), h is 45 and beta 135 degrees, toX is 0.707 of a chord of 1.414, and the foot is
// (0.5, 0.5). p must differ from c and q.
SMat MeshEdge::BisectorFoot(const SMat& c, const SMat& p, const SMat& q)
{
    const double h = c.Angle(p, q) / 2;
    const SMat chord = q - p;
    const SMat fromC = p - c;
    const double beta = chord.Angle(fromC);
    const double toX = fromC.Norm() * std::sin(h) / std::sin(beta - h);
    return p + (toX / chord.Norm()) * chord;
}

// False means that the bisector gave no usable point, while a target too far past the axial range
// throws. After false, x may already hold a node, which CreatePointInParam reuses if given it.
bool MeshEdge::CreatePointCorn(MeshFrontPos pos, NodePtr& x)
{
    const SMat c = PositionOf(**pos);
    SMat target;
    const double d = PlaceOnBisector(c, PositionOf(**m_nodes.Prev(pos)), PositionOf(**m_nodes.Next(pos)), target);
    if (!x) x = NewNode();
    if (d < num::kTolerance) return false;
    // The surface's start may lie above its end, and std::clamp needs the lower bound first.
    const double z0 = std::min(Surface()->GetStartZ(), Surface()->GetEndZ());
    const double z1 = std::max(Surface()->GetStartZ(), Surface()->GetEndZ());
    const int passes = std::max(g_currentResolution, 1);
    double r = 0.0;
    double d0 = 0.0;
    // With 4 passes and a first distance d0 of 1.2, a node that keeps landing too far has its
    // target moved to 0.9, 0.6 and 0.3 from the corner. If the last pass is still too far, the
    // target becomes the corner itself, so the closing test fails.
    for (int k = 0; k < passes; ++k) {
        const double z = target(3);
        const double clamped = std::clamp(z, z0, z1);
        if (std::fabs(clamped - z) > kAxialSlackSteps * g_modelContext.meshStep) {
            ++m_misses.beyondKnots;
            throw CGeometryException("New point out of base range", "MeshEdge", "CreatePointCorn");
        }
        target(3) = clamped;
        C2DPoint param;
        r = Surface()->ProjectToSurf(target, &param);
        EvalNode(param, *x);
        const double reached = x->Distance(**pos);
        if (reached < m_step + num::kTolerance) break;
        if (k == 0) d0 = reached;
        // Too far: the target moves back toward the corner.
        target = c + (static_cast<double>(passes - k - 1) * d0 / passes) * SurfaceFrontGeometry::Unit(target - c);
    }
    if (r > kSurfaceSlackSteps * m_step) return false;
    const SMat toX = PositionOf(*x) - c;
    // For d = 1, a target and node both 0.9 out on one line give 0.81 and pass; both 0.6 out give
    // 0.36 and fail, so a target pulled far back is refused too.
    return (target - c).Dot(toX) / d >= kKeptFraction * d;
}

SMat MeshEdge::CutSide(MeshFrontPos pos, const SMat& edge) const
{
    SMat normal;
    GetNodeNormal(**pos, normal);
    SMat side;
    side.CrossProduct(normal, edge);
    return SurfaceFrontGeometry::Unit(side);
}

bool MeshEdge::CreatePointCut(MeshFrontPos pos, NodePtr& x)
{
    SMat target;
    PlaceNewPoint(pos, PositionOf(**pos), PositionOf(**m_nodes.Next(pos)), target);
    x = NewNode();
    C2DPoint param;
    Surface()->ProjectToSurf(target, &param);
    EvalNode(param, *x);
    const MeshFrontNode* w = (*pos)->GetLink();
    if (w == nullptr) return true;
    // A point on the meshed side of the edge would fold the mesh.
    const SMat c = PositionOf(**pos);
    const SMat d = PositionOf(**m_nodes.Next(pos)) - c;
    SMat wd;
    wd.CrossProduct(PositionOf(*w) - c, d);
    SMat side;
    side.CrossProduct(wd, PositionOf(*x) - c);
    // Positive means that the link node and x lie on the same side of the edge's line. With d =
    // (1,0,0), and w at (0,-1,0) and x at (0,1,0) from c, side is (-1,0,0) and the product -1, so
    // x is accepted. A point on the line gives 0 and passes.
    return !(d.Dot(side) > 0.0);
}

void MeshEdge::CreatePointInParam(MeshFrontPos pos, NodePtr& x)
{
    ++m_misses.inSquare;
    if (!x) x = NewNode();
    C2DPoint pc;
    C2DPoint pp;
    C2DPoint pq;
    m_pCell->GetNodeParam(**pos, pc);
    m_pCell->GetNodeParam(**m_nodes.Prev(pos), pp);
    m_pCell->GetNodeParam(**m_nodes.Next(pos), pq);
    C2DPoint param;
    PlaceInParam(pc, pp, pq, param);
    EvalNode(param, *x);
}

void MeshEdge::PlaceInParam(const C2DPoint& pc, const C2DPoint& pp, const C2DPoint& pq, C2DPoint& out)
{
    const C2DPoint d1 = pp - pc;
    const C2DPoint d2 = pq - pc;
    const double h = std::min(d1.Angle(d2) / 2, num::kPi * kMaxSideAngleFactor);
    // The front runs clockwise in the square: inside is to the right of the edge to Q.
    C2DPoint n(d2.y, -d2.x);
    n.Normalize();
    C2DStraightLine line;
    line.origin = pc;
    // Turns d2 by h toward the inside: d2 = (0.2, 0) and h = 45 degrees give (0.2, -0.2) before
    // normalizing.
    line.direction = d2 + (std::tan(h) * d2.Length()) * n;
    line.direction.Normalize();
    SMat s1;
    SMat s2;
    Surface()->EvalSurfPoint(pc, s1);
    Surface()->EvalSurfPoint(pq, s2);
    const double chord = s1.Distance(s2);
    // On a larger front, a chord of 1 with step 2 gives target 0.9 and limit 2; with step 0.5 it
    // gives target 0.5 and limit 1.5.
    double target = (FrontSize() <= kSmallFront ? kParamTargetSmallFront : kParamTargetFactor) * chord;
    if (m_step <= target) target = m_step;
    const double limit = std::max(kParamLimitFactor * chord, m_step);
    C2DPoint exit;
    SquareExitAlong(line, exit);
    LineGeod geodesic;
    geodesic.SetSurface(Surface());
    geodesic.SetEnds(pc, exit);
    try {
        geodesic.GetPointAtDist(target, kParamShortChordFactor * target, m_step, s2, limit, &out);
    } catch (const CGeometryException& e) {
        // Only an exception that carries a value can shorten the target: a value of 0.5 brings 0.9
        // down to 0.4. Others go on to the caller, as does a failure of the second try.
        if (e.m_valueKind != CGeometryException::hasValue) throw;
        ++m_misses.nearerInSquare;
        target = std::min(target, kParamRetryFactor * e.m_value);
        geodesic.GetPointAtDist(target, kParamShortChordFactor * target, m_step, s2, limit, &out);
    }
}

void MeshEdge::SquareExitAlong(const C2DStraightLine& ray, C2DPoint& out)
{
    if (UnitSquareFirstCrossing(ray, out) != 1) {
        throw CGeometryException("Ray along a side of the cell", "MeshEdge", "SquareExitAlong");
    }
}

// Measures the corner in the plane square to the node's normal: with c at the origin and normal
// +z, a neighbour at (1, 0, 0.5) counts as (1, 0, 0). Too small an angle throws.
double MeshEdge::CalcProjectedAngle(MeshFrontPos pos)
{
    SMat n;
    EstimateNodeNormal(pos, n);
    const SMat c = PositionOf(**pos);
    auto project = [&](const SMat& p) {
        const SMat v = p - c;
        return SMat(p - v.Dot(n) * n);
    };
    const SMat p = project(PositionOf(**m_nodes.Prev(pos)));
    const SMat q = project(PositionOf(**m_nodes.Next(pos)));
    const double angle = c.Angle(p, q);
    if (angle < dMeshMinProjectedAngle) {
        throw CGeometryException("Can not calculate meshing angle", "MeshEdge", "CalcProjectedAngle");
    }
    return angle;
}

// Adds up unit normals, so a triangle's size carries no weight. The link of an edge is kept at its
// start node, which is why the incoming edge's link is read from the previous node.
void MeshEdge::EstimateNodeNormal(MeshFrontPos pos, SMat& out)
{
    const MeshFrontNode& cn = **pos;
    const MeshFrontNode& pn = **m_nodes.Prev(pos);
    const MeshFrontNode* pLink = pn.GetLink();
    const MeshFrontNode* cLink = cn.GetLink();
    if (pLink == nullptr && cLink == nullptr) {
        Surface()->GetNormalAt(cn.GetParam().x, cn.GetParam().y, out);
        return;
    }
    const SMat c = PositionOf(cn);
    SMat sum(0.0, 0.0, 0.0);
    SMat v;
    if (pLink != nullptr) {
        v.CrossProduct(PositionOf(*pLink) - c, c - PositionOf(pn));
        sum += SurfaceFrontGeometry::Unit(v);
    }
    if (cLink != nullptr) {
        v.CrossProduct(PositionOf(*cLink) - c, PositionOf(**m_nodes.Next(pos)) - c);
        sum += SurfaceFrontGeometry::Unit(v);
    }
    // The triangle between the two links counts as well; if both edges share one link, the product
    // is zero and adds nothing.
    if (pLink != nullptr && cLink != nullptr) {
        v.CrossProduct(PositionOf(*pLink) - c, PositionOf(*cLink) - c);
        if (v.Normalize()) sum += v;
    }
    sum.Normalize();
    out = sum;
}
