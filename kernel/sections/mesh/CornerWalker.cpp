/*
 * Gives each corner of a cell a normal record by walking from cell to cell round the shared
 * vertex. The walks are built on CCellCornerRef::Step, which crosses one edge; WalkToRegionEdge
 * repeats it until a crease or boundary refuses it, and the slot search and the region count
 * combine such walks. The vertex needs its record count before slots are assigned, because
 * FindFreeSlot chooses only among the records it already has.
 */
#include "CornerWalker.h"

#include <array>

#include "CCellBase.h"
#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"

namespace {

// A corner whose regions cannot be counted is treated as smooth.
constexpr int kUncountedRegions = 1;
constexpr BYTE kCreaseSideSlot = 1;

}  // namespace

// ---- CCellCornerRef ----

int CCellCornerRef::GetSlot() const { return m_pCell != nullptr ? m_pCell->GetCornerSlot(m_corner) : -1; }

// Side k starts at corner k, so the side ending there is k - 1. The double modulo keeps the index
// in range: with four sides, corner 0 backward gives -1, then -1 % 4 + 4 = 3, the last side.
CCellEdge* CCellCornerRef::GetEdge(bool backward) const
{
    if (m_pCell == nullptr || m_pCell->GetSideCount() <= 0) return nullptr;
    const int n = m_pCell->GetSideCount();
    const int i = backward ? m_corner - 1 : m_corner;
    return m_pCell->GetSideEdge(((i % n) + n) % n);
}

bool CCellCornerRef::Step(int direction, bool stopAtCrease, const CVertex* vertex)
{
    const CCellEdge* edge = GetEdge(direction == kAcrossPrevious);
    if (edge == nullptr || (stopAtCrease && edge->IsCrease())) return false;
    CCellBase* other = edge->OtherCell(m_pCell);
    if (other == nullptr) return false;
    // Corner numbers belong to one cell, so the vertex is looked up again in the neighbour. Both
    // members change only after this check, so a refused step leaves ref on the last cell reached.
    const int corner = other->FindCornerOfVertex(vertex);
    if (corner < 0) return false;
    m_pCell = other;
    m_corner = corner;
    return true;
}

// ---- CornerWalker ----

void CornerWalker::Set(int corner, CCellBase* cell, CVertex* vertex)
{
    m_corner = corner;
    m_pCell = cell;
    m_pVertex = vertex;
}

// True means a step was refused. False means the walk came back to its start, as on the fourth
// step in a crease-free ring of four cells, or used up its steps.
bool CornerWalker::WalkToRegionEdge(CCellCornerRef& ref, int direction) const
{
    const CCellCornerRef start = ref;
    for (int i = 0; i < kMaxSteps; ++i) {
        if (!ref.Step(direction, true, m_pVertex)) return true;
        if (ref == start) return false;
    }
    return false;
}

int CornerWalker::FindSharedSlot(const CCellCornerRef& from) const
{
    CCellCornerRef ref = from;
    // Without a region edge the whole corner counts as one region, which uses record 0.
    if (!WalkToRegionEdge(ref, CCellCornerRef::kAcrossSide)) return 0;
    const CCellCornerRef edge = ref;
    // Searching back from the far edge covers the region whichever cell asks. The first slot found
    // wins; -1 sends GetSlot on to FindFreeSlot.
    for (int i = 0; i < kMaxSteps; ++i) {
        const int slot = ref.GetSlot();
        if (slot >= 0) return slot;
        if (!ref.Step(CCellCornerRef::kAcrossPrevious, true, m_pVertex) || ref == edge) return -1;
    }
    return -1;
}

int CornerWalker::FindFreeSlot() const
{
    const int records = m_pVertex != nullptr ? m_pVertex->GetRecordCount() : 0;
    if (records <= 0) return -1;
    std::array<bool, CVertex::kMaxRecords> used{};
    auto mark = [&used](int slot) {
        if (slot >= 0 && slot < CVertex::kMaxRecords) used[static_cast<size_t>(slot)] = true;
    };
    int taken = 0;
    CCellCornerRef ref = Own();
    // Creases do not stop these steps, since the slots of other regions are the ones to avoid.
    // Both directions share one budget of five: if a boundary ends this walk after two steps, the
    // next may take three.
    while (taken < kMaxMarkSteps && ref.Step(CCellCornerRef::kAcrossPrevious, false, m_pVertex) &&
           ref.m_pCell != m_pCell) {
        mark(ref.GetSlot());
        ++taken;
    }
    ref = Own();
    for (int i = 0; i < kMaxMarkSteps - taken; ++i) {
        if (!ref.Step(CCellCornerRef::kAcrossSide, false, m_pVertex) || ref.m_pCell == m_pCell) break;
        mark(ref.GetSlot());
    }
    // The lowest unmarked record wins. The index into used relies on the vertex never having more
    // than kMaxRecords records.
    for (int slot = 0; slot < records; ++slot) {
        if (!used[static_cast<size_t>(slot)]) return slot;
    }
    return -1;
}

int CornerWalker::GetSlot() const
{
    const int slot = FindSharedSlot();
    return slot != -1 ? slot : FindFreeSlot();
}

bool CornerWalker::CrossRegionBackward(CCellCornerRef& ref) const
{
    return WalkToRegionEdge(ref, CCellCornerRef::kAcrossPrevious) &&
           ref.Step(CCellCornerRef::kAcrossPrevious, false, m_pVertex);
}

bool CornerWalker::CrossRegionForward(CCellCornerRef& ref) const
{
    return WalkToRegionEdge(ref, CCellCornerRef::kAcrossSide) &&
           ref.Step(CCellCornerRef::kAcrossSide, false, m_pVertex) &&
           WalkToRegionEdge(ref, CCellCornerRef::kAcrossSide);
}

int CornerWalker::CountRegions() const
{
    CCellCornerRef ref = Own();
    if (!WalkToRegionEdge(ref, CCellCornerRef::kAcrossSide)) return 1;
    const CCellBase* start = ref.m_pCell;
    int count = 1;
    // Each crossing lands on the cell just beyond the crease, the forward end of the next region,
    // so meeting start again closes the circle. With two creases the first crossing raises count
    // to 2 and the second returns to start.
    for (int i = 0; i < kMaxSteps; ++i) {
        if (!CrossRegionBackward(ref)) break;
        if (ref.m_pCell == start) return count;
        ++count;
    }
    for (int i = 0; i < kMaxSteps; ++i) {
        if (!CrossRegionForward(ref) || ref.m_pCell == m_pCell) return count;
        ++count;
    }
    return -1;
}

// ---- the cell's use of the walker ----

void CCellBase::AssignSideAndCornerSlots()
{
    for (int k = 0; k < GetSideCount(); ++k) {
        CSide* side = GetSide(k);
        const CCellEdge* edge = side->GetEdge();
        side->SetSideSlot(edge != nullptr && edge->IsCrease() && side->IsReversed() ? kCreaseSideSlot : 0);
    }
    // Each slot is stored at once, so that a cell of the same region assigned later finds it
    // through FindSharedSlot. Slot 0 stands in when no record is free.
    for (int k = 0; k < GetSideCount(); ++k) {
        const int slot = CornerWalker(k, this, GetCornerVertex(k)).GetSlot();
        GetSide(k)->SetCornerSlot(slot < 0 ? 0 : slot);
    }
}

void CCellBase::SetCornerRecordCount(int k)
{
    CVertex* vertex = GetCornerVertex(k);
    if (vertex == nullptr) return;
    const int regions = CornerWalker(k, this, vertex).CountRegions();
    vertex->SetRecordCount(regions > 0 ? regions : kUncountedRegions);
}
