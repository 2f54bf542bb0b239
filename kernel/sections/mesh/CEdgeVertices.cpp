// A boundary loop's vertex polyline, and the laying of another loop's side onto it.
#include "AttachTolerance.h"
#include "CBundleMorphism.h"
#include "CCellEdge.h"
#include "CEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "EdgeCell.h"
#include "EdgeLoopPos.h"
#include "LineSegment.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

// A copy of v as the polyline holds it: morphed when a morphism is current, then placed.
CVertex* PlacedCopy(const CVertex& v, bool fullCopy, const Frame& frame)
{
    auto* copy = new CVertex;
    copy->Copy(v, fullCopy ? 1 : 0);
    MorphPoint p{v.GetX(), v.GetY(), v.GetZ()};
    if (g_modelContext.morphism != nullptr) g_modelContext.morphism->TransformPoint(p);
    // Only the position is placed: a full copy shares its original's normal records.
    SMat position(p.x, p.y, p.z);
    frame.PointToGlobal(position);
    copy->SetPosition(position);
    return copy;
}

void AppendSide(CObList& list, const EdgeCell& cell, int from, int to, bool fullCopy, const Frame& frame)
{
    const CSide* side = cell.GetSide();
    if (side == nullptr) return;
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        const CVertex* v = side->GetEdgeVertex(i);
        if (v != nullptr) list.AddTail(PlacedCopy(*v, fullCopy, frame));
        if (i == to) break;
    }
}

}  // namespace

void CEdge::BuildVertices(CObList& list, bool fullCopy) const
{
    DeleteVertices(list);
    if (IsEmpty()) return;
    if (m_mode == 0) {
        for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
            const auto* cell = static_cast<const EdgeCell*>(GetNext(pos));
            const int inner = cell->GetLastIndex() - 1;
            AppendSide(list, *cell, 0, pos == nullptr ? inner + 1 : inner, false, m_frame);
        }
        return;
    }
    for (POSITION pos = GetTailPosition(); pos != nullptr;) {
        const auto* cell = static_cast<const EdgeCell*>(GetPrev(pos));
        const int last = cell->GetLastIndex();
        AppendSide(list, *cell, last, pos == nullptr ? 0 : 1, fullCopy, m_frame);
    }
}

namespace {

// Walks the segments forward from pos and stops at the first that passes within the attach
// tolerance of p: pos is then the segment's start, or its end when the foot lies there
// (onVertex). A closed loop is walked round once.
bool FindNearestPosition(EdgeLoopPos& pos, const SMat& p, SMat& foot, bool& onVertex, int maxSteps)
{
    for (int step = 0; step < maxSteps && pos.IsValid(); ++step) {
        LineSegment segment;
        if (!pos.GetSegment(true, segment)) return false;
        if (segment.GetDistance(p, &foot) < g_attachTolerance) {
            SMat end;
            segment.GetEndPoint(end);
            onVertex = foot.Distance(end) < num::kTolerance;
            if (onVertex) pos.Next(true);
            return pos.IsValid();
        }
        pos.Next(true);
    }
    return false;
}

int VertexCount(const CEdge& edge)
{
    int n = 1;
    for (POSITION pos = edge.GetHeadPosition(); pos != nullptr;) n += static_cast<const EdgeCell*>(edge.GetNext(pos))->GetLastIndex();
    return n;
}

}  // namespace

bool CEdge::AttachSide(EdgeCell* cell, const EdgeLoopPos& start)
{
    const int last = cell->GetLastIndex();
    SMat first;
    SMat end;
    if (last < 1 || !cell->GetVertex(0, first) || !cell->GetVertex(last, end) ||
        first.Distance(end) < g_attachTolerance) {
        cell->Detach();
        return false;
    }
    const int maxSteps = VertexCount(*this);
    EdgeLoopPos endPos(start);
    SMat foot;
    bool onVertex = false;
    if (!FindNearestPosition(endPos, end, foot, onVertex, maxSteps)) {
        cell->Detach();
        return false;
    }
    cell->SetVertex(last, foot);
    cell->Link(this, endPos.GetOrdinal(), endPos.GetIndex());
    EdgeLoopPos startPos(endPos);
    if (!FindNearestPosition(startPos, first, foot, onVertex, maxSteps)) {
        cell->Detach();
        return false;
    }
    cell->SetVertex(0, foot);
    int inner = endPos.Count(startPos, true);
    if (onVertex) --inner;
    if (inner < 0) inner = 0;
    cell->GetCellEdge()->SetInnerCount(inner);
    EdgeLoopPos walk(endPos);
    for (int i = inner; i >= 1; --i) {
        walk.Next(true);
        SMat p;
        if (walk.GetPoint(p)) cell->SetVertex(i, p);
    }
    cell->SetFlag(true);
    m_registered = 1;
    return true;
}
