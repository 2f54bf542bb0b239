/*
 * Keeps a mesh cell as a ring of sides, each holding an edge and the corner vertex where the side
 * begins; the next side's corner ends it. Edges and vertices are counted and may be shared with
 * neighbouring cells, so a change to one shows in every cell that holds it, and crossing an edge
 * leads to the neighbour. An edge may run against the cell's direction, and the side's reversed
 * flag translates between the two. Sides are filled by MakeSide or AttachEdge before lengths,
 * neighbours and normals can be asked for, and Invalidate later discards what a modified edge has
 * made stale.
 */
#include "CCellBase.h"

#include <algorithm>

#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "Vector3Value.h"

namespace {

// Invalidation levels: at or below kLevelClearCorners the corners of reset sides lose their
// normals; above kLevelClearSlots every corner forgets its own averaged normal.
constexpr int kLevelClearCorners = 2;
// Corners this close are taken as one point.
constexpr double kCornerNear = 1e5 * num::kTolerance;

// Two nulls count as the same vertex, one null never matches, and separate vertices closer than
// the tolerance do.
bool SameOrCoincident(const CVertex* a, const CVertex* b)
{
    if (a == b) return true;
    return a != nullptr && b != nullptr && a->Distance(*b) < num::kTolerance;
}

}  // namespace

CCellBase::CCellBase(int n)
    : m_sideCount(n), m_cornerCount(n), m_sides(n > 0 ? std::make_unique<CSide[]>(static_cast<size_t>(n)) : nullptr)
{
}

// Defined here because destroying the array of sides needs the complete CSide type.
CCellBase::~CCellBase() = default;

int CCellBase::Wrap(int i) const
{
    if (m_sideCount <= 0) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: with 4 sides,
    // -1 gives -1, then 3.
    return ((i % m_sideCount) + m_sideCount) % m_sideCount;
}

// ---- the cell operations ----

void CCellBase::UpdateCorner(int) {}

// The index is used unchecked and must name an existing side. Whatever the side already holds is
// reused; only a missing edge or corner is created.
CSide* CCellBase::MakeSide(int i)
{
    CSide& side = m_sides[static_cast<size_t>(i)];
    if (side.GetEdge() == nullptr) {
        auto* edge = new CCellEdge;
        side.SetEdge(edge);
        edge->Release();  // the side holds the one reference
    }
    const int j = Wrap(i + 1);
    for (int k : {i, j}) {
        CSide& s = m_sides[static_cast<size_t>(k)];
        if (s.GetCornerVertex() != nullptr) continue;
        auto* vertex = new CVertex;
        // The new vertex starts with a count of 1 and the side adds its own, so the Release leaves
        // one. Releasing first would delete it.
        s.SetCornerVertex(vertex);
        vertex->Release();
        s.SetCornerSlot(0);
    }
    side.GetEdge()->SetStart(side.GetCornerVertex());
    side.GetEdge()->SetEnd(m_sides[static_cast<size_t>(j)].GetCornerVertex());
    // The corners are updated last, so that an override finds both vertices in place and linked to
    // the edge.
    UpdateCorner(i);
    UpdateCorner(j);
    return &side;
}

bool CCellBase::IsModified() const
{
    for (int i = 0; i < GetSideCount(); ++i) {
        if (IsSideModified(i)) return true;
    }
    return m_bModified != 0;
}

bool CCellBase::IsSideModified(int i) const
{
    const CCellEdge* edge = GetSideEdge(i);
    return edge != nullptr && edge->IsModified();
}

bool CCellBase::IsEdgeModified(const CCellEdge* edge) const { return edge != nullptr && edge->IsModified(); }

int CCellBase::GetCornerSlot(int k) const
{
    const CSide* side = GetSide(k);
    return side != nullptr ? side->GetCornerSlot() : CSide::kNoSlot;
}

void CCellBase::UpdateSideVertices(int, bool) {}

bool CCellBase::IsSideReversed(int i) const
{
    const CSide* side = GetSide(i);
    return side != nullptr && side->IsReversed();
}

bool CCellBase::IsValid(int level) const
{
    if (m_sideCount == 0) return true;
    if (m_sideCount < 0) return false;
    const int n = GetSideCount();
    // A closed cell must end where it began; an open one has no such joint.
    if (!IsOpen() && !SameOrCoincident(GetSideVertex(n - 1, 1), GetSideVertex(0, 0))) return false;
    for (int i = 0; i < n; ++i) {
        const CSide& side = m_sides[static_cast<size_t>(i)];
        if (side.GetEdge() == nullptr || !side.GetEdge()->IsValid(level)) return false;
        if (side.GetCornerVertex() == nullptr) return false;
        // Edge ends and corners are stored separately, so both are compared. A distinct vertex at
        // the same place passes.
        if (!SameOrCoincident(GetSideVertex(i, 0), GetCornerVertex(i))) return false;
        if (!SameOrCoincident(GetSideVertex(i, 1), GetCornerVertex(Wrap(i + 1)))) return false;
    }
    return true;
}

// ---- sides and corners ----

CSide* CCellBase::GetSide(int i) const
{
    return i >= 0 && i < m_sideCount ? &m_sides[static_cast<size_t>(i)] : nullptr;
}

CCellEdge* CCellBase::GetSideEdge(int i) const
{
    const CSide* side = GetSide(i);
    return side != nullptr ? side->GetEdge() : nullptr;
}

CVertex* CCellBase::GetCornerVertex(int k) const
{
    const CSide* side = GetSide(k);
    return side != nullptr ? side->GetCornerVertex() : nullptr;
}

// Changes only the side's corner; the edges keep their old end vertices until LinkCornerToEdges is
// called.
void CCellBase::SetCornerVertex(int k, CVertex* vertex, bool releaseOld)
{
    CSide* side = GetSide(k);
    if (side == nullptr) return;
    CVertex* old = side->GetCornerVertex();
    // The count must be taken before the swap, which gives up the side's own reference and could
    // otherwise delete the old vertex.
    if (old != nullptr && !releaseOld) old->AddRef();  // the caller keeps the reference it had
    side->SetCornerVertex(vertex);
}

void CCellBase::CopySide(int i, const CSide& side)
{
    if (CSide* own = GetSide(i)) own->CopyFrom(side, false);
}

// Takes over an edge for an empty side; an occupied side is left alone. It is marked reversed
// because two neighbours going round the same way pass along their common edge in opposite
// directions.
void CCellBase::AttachEdge(int i, CCellEdge* edge)
{
    CSide* side = GetSide(i);
    if (side == nullptr || side->GetEdge() != nullptr || edge == nullptr) return;
    side->SetEdge(edge);
    edge->SetCell(this, true);
    side->SetReversed(true);
}

// An open chain has one corner more than it has sides: 3 corners give 2 sides.
int CCellBase::GetSideCount() const { return IsOpen() ? m_cornerCount - 1 : m_sideCount; }

// Despite the name, n counts sides: for an open cell, 2 stores 3 corners and GetSideCount answers
// 2 again.
void CCellBase::SetCornerCount(int n) { m_cornerCount = n + 1; }

CVertex* CCellBase::GetSideVertex(int i, int end) const
{
    if (i < 0 || i >= GetSideCount()) return nullptr;
    const CSide& side = m_sides[static_cast<size_t>(i)];
    const CCellEdge* edge = side.GetEdge();
    if (edge == nullptr) return nullptr;
    // End 0 is the edge's start on a forward side and its end on a reversed one; end 1 is the
    // opposite.
    const bool atEdgeStart = (end == 0) != side.IsReversed();
    return atEdgeStart ? edge->GetStart() : edge->GetEnd();
}

double CCellBase::GetSideLength(int i) const
{
    // Negative indices count from the last side, so -1 means side 3 of four.
    const CCellEdge* edge = GetSideEdge(i < 0 ? i + GetSideCount() : i);
    return edge != nullptr ? edge->GetCachedLength() : -1.0;
}

// A side without an edge has length -1 and therefore counts as collapsed too.
bool CCellBase::IsSideCollapsed(int i) const { return GetSideLength(i) < kCornerNear; }

bool CCellBase::SideNeedsLength(int i) const
{
    const CCellEdge* edge = GetSideEdge(i);
    return edge == nullptr || edge->GetInnerVertex(0, false) == nullptr || edge->GetCachedLength() < 0.0;
}

// ---- neighbours ----

CCellBase* CCellBase::GetNeighbour(int i, int* sideOut) const
{
    const CCellEdge* edge = GetSideEdge(i);
    CCellBase* other = edge != nullptr ? edge->OtherCell(this) : nullptr;
    // The neighbour numbers its sides by itself, so the shared edge is looked up there; -1 means
    // there is no neighbour.
    if (sideOut != nullptr) *sideOut = other != nullptr ? other->FindSideOfEdge(edge) : -1;
    return other;
}

CCellBase* CCellBase::GetNeighbourAtCorner(int k, bool stopAtCrease, bool backward, int* cornerOut) const
{
    if (cornerOut != nullptr) *cornerOut = -1;
    // Sides k and k - 1 meet at corner k, and the direction chooses which one to cross. For corner
    // 0 of a quad, backward crosses side 3. Passing the returned corner to the next cell continues
    // the walk around the vertex.
    const CCellEdge* edge = GetSideEdge(backward ? Wrap(k - 1) : k);
    if (edge == nullptr || (stopAtCrease && edge->IsCrease())) return nullptr;
    CCellBase* other = edge->OtherCell(this);
    if (other != nullptr && cornerOut != nullptr) *cornerOut = other->FindCornerOfVertex(GetCornerVertex(k));
    return other;
}

int CCellBase::FindCornerOfVertex(const CVertex* vertex) const
{
    if (vertex == nullptr) return -1;
    // The stored corner count can exceed the sides by one, so the smaller number bounds the
    // search.
    for (int k = 0; k < std::min(m_cornerCount, m_sideCount); ++k) {
        if (GetCornerVertex(k) == vertex) return k;
    }
    return -1;
}

int CCellBase::FindSideOfEdge(const CCellEdge* edge) const
{
    if (edge == nullptr) return -1;
    for (int i = 0; i < m_sideCount; ++i) {
        if (GetSideEdge(i) == edge) return i;
    }
    return -1;
}

int CCellBase::FindCornerNear(const CVertex& vertex) const
{
    for (int k = 0; k < std::min(m_cornerCount, m_sideCount); ++k) {
        const CVertex* corner = GetCornerVertex(k);
        // Compares positions, not pointers, and answers the first corner that is near enough
        // rather than the nearest.
        if (corner != nullptr && corner->Distance(vertex) < kCornerNear) return k;
    }
    return -1;
}

double CCellBase::GetDiameter() const
{
    const int n = std::min(m_cornerCount, m_sideCount);
    const CVertex* first = GetCornerVertex(0);
    if (n <= 0 || first == nullptr) return -1.0;
    double d = 0.0;
    for (int k = 1; k < n; ++k) {
        // Distances are taken from corner 0 only, so a quad's other diagonal is not measured.
        if (const CVertex* v = GetCornerVertex(k)) d = std::max(d, first->Distance(*v));
    }
    return d;
}

// ---- corner normals ----

bool CCellBase::IsCornerDone(int k) const
{
    // Corners outside the range or without a vertex report done, as there is no normal to compute
    // for them.
    if (k < 0 || k >= GetSideCount()) return true;
    const CVertex* v = GetCornerVertex(k);
    return v == nullptr || v->GetRecordFlag(GetCornerSlot(k)) != 0;
}

void CCellBase::SetCornerDone(int k, BYTE flag)
{
    // The flag lives in the vertex, so cells sharing the vertex and the slot see it as well.
    if (CVertex* v = GetCornerVertex(k)) v->SetRecordFlag(GetCornerSlot(k), flag);
}

bool CCellBase::IsCornerFixed(int k) const
{
    const CSide* a = GetSide(Wrap(k));
    const CSide* b = GetSide(Wrap(k - 1));
    return (a != nullptr && a->IsFixed()) || (b != nullptr && b->IsFixed());
}

void CCellBase::SetCornerNormal(int k, const SMat& normal)
{
    if (CVertex* v = GetCornerVertex(k)) v->SetNormal(GetCornerSlot(k), normal);
}

void CCellBase::GetCornerPosition(int k, SMat& out) const
{
    if (const CVertex* v = GetCornerVertex(k)) v->GetPosition(out);
}

// ---- edges ----

void CCellBase::SetSideEdgeVertex(int i, int end, CVertex* vertex)
{
    const CSide* side = GetSide(i);
    if (side == nullptr || side->GetEdge() == nullptr) return;
    if ((end == 0) != side->IsReversed()) {
        side->GetEdge()->SetStart(vertex);
    } else {
        side->GetEdge()->SetEnd(vertex);
    }
}

void CCellBase::LinkCornerToEdges(int k)
{
    CVertex* v = GetCornerVertex(k);
    SetSideEdgeVertex(k, 0, v);
    // Corner k begins side k and ends the side before it, so both edges need the vertex.
    SetSideEdgeVertex(Wrap(k - 1), 1, v);
}

int CCellBase::NextNonZeroSide(int i) const
{
    if (IsOpen() && i >= m_cornerCount - 1) return -1;
    for (int j = std::max(i, 0); j < GetSideCount(); ++j) {
        // This limit is far smaller than the one in IsSideCollapsed, so a side called collapsed
        // there can still be returned here. Missing edges, at -1, are skipped, and the search does
        // not wrap.
        if (GetSideLength(j) > num::kTolerance) return j;
    }
    return -1;
}

// ---- state ----

void CCellBase::SetModified(bool flag)
{
    for (int i = 0; i < m_sideCount; ++i) {
        CSide& side = m_sides[static_cast<size_t>(i)];
        if (side.GetEdge() != nullptr) side.GetEdge()->SetModified(flag);
        // Clearing the flag also unfixes the sides; setting it leaves fixed sides fixed.
        if (!flag) side.SetFixed(false);
    }
    m_bModified = flag ? 1 : 0;
}

bool CCellBase::Invalidate(int level)
{
    for (int i = 0; i < m_sideCount; ++i) m_sides[static_cast<size_t>(i)].SetResetMark(CSide::kResetMarked);
    for (int i = 0; i < GetSideCount(); ++i) {
        CSide& side = m_sides[static_cast<size_t>(i)];
        if (side.GetEdge() == nullptr) continue;
        // A fixed side keeps its edge even when that edge is modified.
        if (IsSideModified(i) && !side.IsFixed()) {
            side.GetEdge()->Reset(level);
            side.SetResetMark(CSide::kResetClearCorner);
            // Both ends of the edge are marked, and the clearing waits for the next loop:
            // resetting side 3 of a quad marks corner 0, which this loop has already passed.
            m_sides[static_cast<size_t>(Wrap(i + 1))].SetResetMark(CSide::kResetClearCorner);
            m_bModified = 1;
        }
        const int slot = GetCornerSlot(i);
        if (level > kLevelClearCorners && slot >= 0 && side.GetCornerVertex() != nullptr) {
            side.GetCornerVertex()->ClearNormal(slot);
        }
    }
    for (int i = 0; i < m_sideCount; ++i) {
        CSide& side = m_sides[static_cast<size_t>(i)];
        if (level <= kLevelClearCorners && side.GetResetMark() == CSide::kResetClearCorner) {
            if (side.GetCornerVertex() != nullptr) side.GetCornerVertex()->ClearNormals(level);
            // ClearNormals emptied all the vertex's records, not just this cell's, so the old slot
            // number no longer refers to anything.
            side.SetCornerSlot(CSide::kNoSlot);
            side.SetFlag(true);
        }
        side.SetResetMark(CSide::kResetAtRest);
    }
    // The flag is not lowered here, so the answer stays true on later calls until
    // SetModified(false).
    return m_bModified != 0;
}

void CCellBase::ReleaseCornerVertices()
{
    // Gives up this cell's references only; the edges keep their end vertices.
    for (int i = 0; i < m_sideCount; ++i) m_sides[static_cast<size_t>(i)].SetCornerVertex(nullptr);
}
