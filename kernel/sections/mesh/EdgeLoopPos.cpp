/*
 * Steps through the vertices of a boundary loop as pairs of list node and vertex index, so that a
 * vertex shared by two sides is visited once. Next does all the moving; point reading, counting
 * and segments work on top of it, the last two on copies so that the caller's position stays put.
 * The loop is held by pointer and must outlive the position.
 */
#include "EdgeLoopPos.h"

#include "CEdge.h"
#include "EdgeCell.h"
#include "LineSegment.h"
#include "SMat.h"

EdgeLoopPos::EdgeLoopPos(const CEdge& edge) : m_edge(&edge)
{
    Reset();
}

EdgeLoopPos::EdgeLoopPos(const CEdge& edge, const EdgeLoopPos& end) : EdgeLoopPos(edge)
{
    SetEnd(end);
}

void EdgeLoopPos::Reset()
{
    m_node = m_edge->GetHeadPosition();
    m_index = m_node != nullptr ? 0 : -1;
}

void EdgeLoopPos::Set(POSITION node, int index)
{
    m_node = node;
    m_index = index;
}

// Only the place is copied, not any bound that end itself carries.
void EdgeLoopPos::SetEnd(const EdgeLoopPos& end)
{
    m_endNode = end.m_node;
    m_endIndex = end.m_index;
}

void EdgeLoopPos::Invalidate()
{
    m_node = nullptr;
    m_index = -1;
}

const EdgeCell* EdgeLoopPos::GetCell() const
{
    return m_node != nullptr ? m_edge->GetCellAt(m_node) : nullptr;
}

int EdgeLoopPos::GetOrdinal() const
{
    return m_edge->GetOrdinal(m_node);
}

// A side with two inner vertices has last index 3. It yields positions 0 to 2, and 3 as well when
// it is the tail of an open loop, where no next side supplies that vertex.
int EdgeLoopPos::LastIndexAt(POSITION node) const
{
    const int last = m_edge->GetCellAt(node)->GetLastIndex();
    const bool ownsEnd = node == m_edge->GetTailPosition() && !m_edge->IsClosed();
    return ownsEnd ? last : last - 1;
}

bool EdgeLoopPos::Next(bool forward)
{
    if (!IsValid()) return false;
    if (forward) {
        if (m_index < LastIndexAt(m_node)) {
            ++m_index;
        } else {
            POSITION next = m_node;
            m_edge->GetNext(next);
            if (next == nullptr && m_edge->IsClosed()) next = m_edge->GetHeadPosition();
            Set(next, next != nullptr ? 0 : -1);
        }
    } else if (m_index > 0) {
        --m_index;
    } else {
        POSITION prev = m_node;
        m_edge->GetPrev(prev);
        if (prev == nullptr && m_edge->IsClosed()) prev = m_edge->GetTailPosition();
        Set(prev, prev != nullptr ? LastIndexAt(prev) : -1);
    }
    // The end is tested only after a move, so a walk starting on its own end position can still go
    // once round a closed loop before it becomes invalid.
    if (m_endNode != nullptr && m_node == m_endNode && m_index == m_endIndex) Invalidate();
    return IsValid();
}

bool EdgeLoopPos::GetPoint(SMat& out) const
{
    const EdgeCell* cell = GetCell();
    if (cell == nullptr || m_index < 0 || !cell->GetVertex(m_index, out)) return false;
    // The cell's frame is the loop's once the loop placed its cells; a cell not yet placed is
    // put where the loop would put it.
    if (cell->GetFrame() == nullptr) m_edge->GetFrame().PointToGlobal(out);
    return true;
}

// The result tells whether the vertex before the step was read, so the last vertex still returns
// true although the position is invalid afterwards.
bool EdgeLoopPos::GetPoint(bool forward, SMat& out)
{
    const bool found = GetPoint(out);
    Next(forward);
    return found;
}

int EdgeLoopPos::Count(const EdgeLoopPos& to, bool forward) const
{
    EdgeLoopPos walk(*this);
    // The copy drops the end bound, which could otherwise stop the walk before it reaches the
    // target. Equal positions give 0, and coming back to the first one gives -1.
    walk.m_endNode = nullptr;
    walk.m_endIndex = -1;
    const EdgeLoopPos first(*this);
    for (int steps = 0; walk.IsValid(); ++steps) {
        if (walk == to) return steps;
        walk.Next(forward);
        if (walk == first) return -1;
    }
    return -1;
}

bool EdgeLoopPos::GetSegment(bool forward, LineSegment& segment) const
{
    // This copy keeps the bound, so a piece whose far vertex is the end position is refused.
    EdgeLoopPos next(*this);
    SMat a;
    SMat b;
    if (!GetPoint(a) || !next.Next(forward) || !next.GetPoint(b)) return false;
    segment.point = a;
    segment.SetEndPoint(b);
    return true;
}
