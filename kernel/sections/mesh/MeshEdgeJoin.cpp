// Where the front comes within a step of another part of itself (a row of new points that
// has crept up to a side of the cell, say), a new point would land on or past that part and
// fold the mesh. The step then joins the node's edge to a front node across the gap instead,
// and the front is split there into two loops that are meshed one after the other.
#include <algorithm>
#include <vector>

#include "C2DPoint.h"
#include "CCellQuad.h"
#include "MeshEdge.h"
#include "PlaneOrientation.h"
#include "SMat.h"
#include "VertexPosition.h"

namespace {

// A joined node lies at most this many steps from both ends of the edge it closes.
constexpr double kJoinReachSteps = 1.5;
// The triangle of a join is at least this fraction of a step squared (twice its area).
constexpr double kLeastJoinAreaFactor = 0.01;
// Front edges are shorter than this many steps.
constexpr double kNearEdgeSteps = 2.0;
// A new point this close to another front node, in steps, would leave a sliver.
constexpr double kCrowdSteps = 0.25;

// u lies strictly inside the triangle (a, b, c), which runs clockwise in the square.
bool InsideClockwise(const C2DPoint& a, const C2DPoint& b, const C2DPoint& c, const C2DPoint& u)
{
    return Orient(a, b, u) < 0.0 && Orient(b, c, u) < 0.0 && Orient(c, a, u) < 0.0;
}

}  // namespace

bool MeshEdge::JoinAcross(MeshFrontPos pos)
{
    const MeshFrontPos prevPos = m_nodes.Prev(pos);
    const MeshFrontPos nextPos = m_nodes.Next(pos);
    MeshFrontNode* c = *pos;
    MeshFrontNode* q = *nextPos;
    const SMat c3 = PositionOf(*c);
    const SMat q3 = PositionOf(*q);
    C2DPoint cp;
    C2DPoint qp;
    m_pCell->GetNodeParam(*c, cp);
    m_pCell->GetNodeParam(*q, qp);
    const double reach = kJoinReachSteps * m_step;
    const double least = kLeastJoinAreaFactor * m_step * m_step;
    struct Candidate {
        MeshFrontPos pos;
        double length;
    };
    std::vector<Candidate> candidates;
    for (auto b = m_nodes.Begin(); b != m_nodes.End(); ++b) {
        if (b == pos || b == nextPos || b == prevPos) continue;
        const SMat b3 = PositionOf(**b);
        const double toC = b3.Distance(c3);
        const double toQ = b3.Distance(q3);
        if (toC > reach || toQ > reach) continue;
        SMat cross;
        cross.CrossProduct(q3 - c3, b3 - c3);
        if (cross.Norm() < least) continue;
        C2DPoint bp;
        m_pCell->GetNodeParam(**b, bp);
        // The front runs clockwise in the square: the unmeshed side of C-Q is on its right.
        if (!(Orient(cp, qp, bp) < 0.0)) continue;
        candidates.push_back({b, toC + toQ});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.length < b.length; });
    for (const Candidate& candidate : candidates) {
        if (JoinIsClear(pos, candidate.pos)) {
            Join(pos, candidate.pos);
            return true;
        }
    }
    return false;
}

MeshEdge::Clearance MeshEdge::NewPointIsClear(MeshFrontPos pos, const MeshFrontNode& x, bool withPrev)
{
    const MeshFrontPos prevPos = m_nodes.Prev(pos);
    const MeshFrontPos nextPos = m_nodes.Next(pos);
    C2DPoint cp;
    C2DPoint qp;
    C2DPoint pp;
    C2DPoint xp;
    m_pCell->GetNodeParam(**pos, cp);
    m_pCell->GetNodeParam(**nextPos, qp);
    m_pCell->GetNodeParam(**prevPos, pp);
    m_pCell->GetNodeParam(x, xp);
    // The front runs clockwise in the square: the new point must lie right of its edges.
    if (!(Orient(cp, qp, xp) < 0.0) || (withPrev && !(Orient(pp, cp, xp) < 0.0))) return Clearance::crossing;
    // Only front edges that start near the new triangles can meet them: the front's edges are
    // about a step long.
    SMat low = PositionOf(x);
    SMat high = low;
    for (MeshFrontPos corner : {pos, nextPos, prevPos}) {
        const SMat p = PositionOf(**corner);
        for (int k = 1; k <= 3; ++k) {
            low(k) = std::min(low(k), p(k));
            high(k) = std::max(high(k), p(k));
        }
    }
    const double margin = kNearEdgeSteps * m_step;
    bool crowded = false;
    for (int k = 1; k <= 3; ++k) {
        low(k) -= margin;
        high(k) += margin;
    }
    for (auto u = m_nodes.Begin(); u != m_nodes.End(); ++u) {
        const double* at = (*u)->GetPositionData();
        if (at[0] < low(1) || at[0] > high(1) || at[1] < low(2) || at[1] > high(2) || at[2] < low(3) || at[2] > high(3)) {
            continue;
        }
        const MeshFrontPos v = m_nodes.Next(u);
        C2DPoint up;
        C2DPoint vp;
        m_pCell->GetNodeParam(**u, up);
        m_pCell->GetNodeParam(**v, vp);
        const bool touchesC = u == pos || v == pos;
        const bool touchesQ = u == nextPos || v == nextPos;
        const bool touchesP = u == prevPos || v == prevPos;
        if (!touchesC && SegmentsMeet(cp, xp, up, vp, 0.0)) return Clearance::crossing;
        if (!touchesQ && SegmentsMeet(qp, xp, up, vp, 0.0)) return Clearance::crossing;
        if (withPrev && !touchesP && SegmentsMeet(pp, xp, up, vp, 0.0)) return Clearance::crossing;
        if (u == pos || u == nextPos || (withPrev && u == prevPos)) continue;
        if (InsideClockwise(cp, qp, xp, up)) return Clearance::crossing;
        if (withPrev && InsideClockwise(pp, cp, xp, up)) return Clearance::crossing;
        if ((*u)->Distance(x) < kCrowdSteps * m_step) crowded = true;
    }
    return crowded ? Clearance::crowded : Clearance::clear;
}

bool MeshEdge::JoinIsClear(MeshFrontPos pos, MeshFrontPos joined)
{
    const MeshFrontPos nextPos = m_nodes.Next(pos);
    C2DPoint cp;
    C2DPoint qp;
    C2DPoint bp;
    m_pCell->GetNodeParam(**pos, cp);
    m_pCell->GetNodeParam(**nextPos, qp);
    m_pCell->GetNodeParam(**joined, bp);
    for (auto u = m_nodes.Begin(); u != m_nodes.End(); ++u) {
        const MeshFrontPos v = m_nodes.Next(u);
        C2DPoint up;
        C2DPoint vp;
        m_pCell->GetNodeParam(**u, up);
        m_pCell->GetNodeParam(**v, vp);
        const bool corner = u == pos || u == nextPos || u == joined;
        // A front node inside the triangle (turned clockwise) would be cut off.
        if (!corner && InsideClockwise(cp, qp, bp, up)) return false;
        const bool touchesC = u == pos || v == pos;
        const bool touchesQ = u == nextPos || v == nextPos;
        const bool touchesB = u == joined || v == joined;
        if (!touchesC && !touchesB && SegmentsMeet(cp, bp, up, vp, 0.0)) return false;
        if (!touchesQ && !touchesB && SegmentsMeet(qp, bp, up, vp, 0.0)) return false;
    }
    return true;
}

void MeshEdge::Join(MeshFrontPos pos, MeshFrontPos joined)
{
    const MeshFrontPos nextPos = m_nodes.Next(pos);
    MeshFrontNode* c = *pos;
    MeshFrontNode* q = *nextPos;
    AddTriangle(c, q, *joined);
    c->SetLink(q);
    if (m_nodes.Next(nextPos) == joined) {
        // The joined node follows the edge: the triangle closes the corner at its end.
        m_nodes.RemoveNode(nextPos);
    } else {
        m_nodes.SplitOff(nextPos, m_nodes.Prev(joined), *joined);
    }
    UpdateAngle(pos, -1.0);
    UpdateAngle(joined, -1.0);
    m_nodes.ResortNodes(pos, 2);
}
