// Where the front comes within a step of another part of itself (a row of new points that
// has crept up to a side of the cell, say), a new point would land on or past that part and
// fold the mesh. The step then joins the node's edge to a front node across the gap instead,
// and the front is split there into two loops that are meshed one after the other.
#include "MeshEdge.h"

void MeshEdge::SplitFront(MeshFrontNode* joined, MeshFrontPos pos, MeshFrontPos nextPos)
{
    // The part from the edge's end up to the joined node waits.
    const MeshFrontPos joinedPos = joined->GetAnglePos()->second;
    if (m_nodes.Next(nextPos) == joinedPos) {
        // The joined node follows the edge: the triangle closes the corner at its end.
        m_nodes.RemoveNode(nextPos);
    } else {
        m_nodes.SplitOff(nextPos, m_nodes.Prev(joinedPos), joined);
    }
    UpdateAngle(pos, -1.0);
    UpdateAngle(joinedPos, -1.0);
    m_nodes.ResortNodes(pos, 2);
}
