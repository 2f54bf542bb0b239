// Where the front comes within a step of another part of itself (a row of new points that
// has crept up to a side of the cell, say), a new point would land on or past that part and
// fold the mesh. The step then joins the node's edge to a front node across the gap instead,
// and the front is split there into two loops that are meshed one after the other.
#include "MeshEdge.h"

bool MeshEdge::JoinAcross(MeshFrontPos pos)
{
    m_guard.EdgeJoinCandidates(**pos, **m_nodes.Next(pos), m_joinCandidates);
    for (MeshFrontNode* b : m_joinCandidates) {
        const MeshFrontPos joined = b->GetAnglePos()->second;
        if (JoinIsClear(pos, joined)) {
            Join(pos, joined);
            return true;
        }
    }
    return false;
}

MeshEdge::Clearance MeshEdge::NewPointIsClear(MeshFrontPos pos, const MeshFrontNode& x, bool withPrev)
{
    const MeshFrontNode* p = withPrev ? *m_nodes.Prev(pos) : nullptr;
    const MeshFrontNode& c = **pos;
    const MeshFrontNode& q = **m_nodes.Next(pos);
    // The unit square sees no twist of the patch: a triangle turned the front's way there may
    // still face against the surface.
    if ((p != nullptr && !FacesNormals(*p, c, x)) || !FacesNormals(c, q, x)) return Clearance::crossing;
    return m_guard.NewPointIsClear(p, c, q, x);
}

bool MeshEdge::JoinIsClear(MeshFrontPos pos, MeshFrontPos joined)
{
    const MeshFrontNode& c = **pos;
    const MeshFrontNode& q = **m_nodes.Next(pos);
    return FacesNormals(c, q, **joined) && m_guard.JoinIsClear(nullptr, c, q, **joined);
}

void MeshEdge::Join(MeshFrontPos pos, MeshFrontPos joined)
{
    const MeshFrontPos nextPos = m_nodes.Next(pos);
    MeshFrontNode* c = *pos;
    MeshFrontNode* q = *nextPos;
    AddTriangle(c, q, *joined);
    c->SetLink(q);
    m_guard.NoteEdge(*c, **joined);
    m_guard.NoteEdge(**joined, *q);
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
