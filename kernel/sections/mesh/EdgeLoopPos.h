#pragma once
// A vertex position on a boundary loop: a node of its cell list and a vertex index on that
// cell's side. Each side contributes its start and inner vertices; a side's end is the next
// side's start, so only the last side of an open loop has a position for its end vertex. On a
// closed loop the walk wraps round; on an open one it runs off the ends. A walk may be bounded
// by an end position: reaching it leaves the position invalid.
#include "AfxTypes.h"

class CEdge;
class EdgeCell;
class LineSegment;
class SMat;

class EdgeLoopPos {
public:
    // At the loop's first vertex.
    explicit EdgeLoopPos(const CEdge& edge);
    EdgeLoopPos(const CEdge& edge, const EdgeLoopPos& end);

    // Back to the first vertex.
    void Reset();
    void Set(POSITION node, int index);
    void SetEnd(const EdgeLoopPos& end);
    bool operator==(const EdgeLoopPos& o) const { return m_node == o.m_node && m_index == o.m_index; }
    bool operator!=(const EdgeLoopPos& o) const { return !(*this == o); }
    bool IsValid() const { return m_node != nullptr && m_index >= 0; }

    POSITION GetNode() const { return m_node; }
    int GetIndex() const { return m_index; }
    const EdgeCell* GetCell() const;
    int GetOrdinal() const;

    // One vertex on along the loop (backward when not forward); false once invalid.
    bool Next(bool forward = true);
    bool Prev() { return Next(false); }
    // The vertex here in section coordinates, then one step on.
    bool GetPoint(bool forward, SMat& out);
    bool GetPoint(SMat& out) const;
    // Steps from here to `to`; -1 when the walk does not reach it.
    int Count(const EdgeLoopPos& to, bool forward) const;
    // The straight piece from here to the next vertex; false at the end of the walk.
    bool GetSegment(bool forward, LineSegment& segment) const;

private:
    // The index of the last vertex of the cell at node that has a position of its own.
    int LastIndexAt(POSITION node) const;
    void Invalidate();

    const CEdge* m_edge;
    POSITION m_node = nullptr;
    int m_index = -1;
    POSITION m_endNode = nullptr;
    int m_endIndex = -1;
};
