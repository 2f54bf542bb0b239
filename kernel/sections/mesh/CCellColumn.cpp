/*
 * Runs the mesh steps over one column of quad cells and tracks which of them need redoing. Change
 * detection raises a column flag that stays up until SetModified(false), while the range finders
 * record a half-open run of dirty cells. A partial update first finds that run, then invalidates
 * it and updates it, so nothing may clear the run in between. Full passes visit each filled slot
 * instead and mostly leave unmodified cells alone.
 */
#include "CCellColumn.h"

#include <algorithm>

#include "CAxiBase.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ModelContext.h"

namespace {

// The sides across which an element's change at a knot reaches a cell: both curve sides,
// then both ends.
constexpr int kKnotSides[] = {CLnLine::kSideEndCurve, CLnLine::kSideStartCurve, CLnLine::kSideEnd,
                              CLnLine::kSideStart};

// What a point hands to a curve when it attaches it; a change in any of it is a change.
struct CurveLink {
    const CAxiLine* x;
    const CAxiLine* y;
    char joint;

    explicit CurveLink(const CLnPoint& c) : x(c.GetXElement()), y(c.GetYElement()), joint(c.GetJointFlag()) {}
    bool operator==(const CurveLink&) const = default;
};

}  // namespace

// The cast is unchecked, so a filled slot must hold a CCellQuad.
CCellQuad* CCellColumn::GetCell(int j) const { return static_cast<CCellQuad*>(GetAt(j)); }

void CCellColumn::DeleteCells()
{
    for (int j = 0; j < GetSize(); ++j) delete GetCell(j);
    // Emptied at once, so that no slot keeps a pointer to a deleted cell.
    RemoveAll();
}

template <class Visit>
void CCellColumn::ForEachCell(Visit visit) const
{
    for (int j = 0; j < GetSize(); ++j) {
        if (CCellQuad* cell = GetCell(j)) visit(*cell);
    }
}

template <class Visit>
void CCellColumn::ForEachDirtyCell(Visit visit) const
{
    // The run is clamped to the column, so a stale end past the last cell does no harm. The
    // cleared state 0 .. -1 gives end = -1 and visits nothing.
    const int end = std::min(m_dirtyEnd, GetSize());
    for (int j = std::max(m_dirtyFirst, 0); j < end; ++j) {
        if (CCellQuad* cell = GetCell(j)) visit(*cell);
    }
}

void CCellColumn::ClearDirty()
{
    m_dirtyFirst = 0;
    m_dirtyEnd = kNoDirtyEnd;
}

// ---- updating ----

void CCellColumn::Update()
{
    ForEachCell([](CCellQuad& c) {
        if (c.IsModified()) c.Update(kMeshLevel);
    });
}

void CCellColumn::UpdateRange(int mode)
{
    ForEachDirtyCell([mode](CCellQuad& c) { c.Update(mode); });
}

bool CCellColumn::Invalidate(int level)
{
    ForEachCell([this, level](CCellQuad& c) {
        // The flag is only raised here, so the result is also true when an earlier step had set
        // it.
        if (c.Invalidate(level)) m_bModified = 1;
    });
    ClearDirty();
    return m_bModified != 0;
}

void CCellColumn::InvalidateDirty()
{
    // Leaves both the dirty run and the column flag as they are, so UpdateRange can follow on the
    // same cells.
    ForEachDirtyCell([](CCellQuad& c) { c.Invalidate(kDirtyLevel); });
}

void CCellColumn::InvalidateCells(int first, int last, int level)
{
    const int end = std::min(last + 1, GetSize());
    for (int j = std::max(first, 0); j < end; ++j) {
        if (CCellQuad* cell = GetCell(j)) cell->Invalidate(level);
    }
}

// ---- what changed ----

bool CCellColumn::CheckDirty()
{
    ForEachDirtyCell([this](CCellQuad& c) {
        if (c.CheckModified()) m_bModified = 1;
    });
    return m_bModified != 0;
}

bool CCellColumn::MarkIntervals(int first, int last)
{
    // With five cells, (-1, 2) covers 0 .. 4 because a negative first overrides last, while (2,
    // -1) and (2, 9) both cover 2 .. 4. An empty column gets last = -1 and the loop does not run.
    if (first < 0) {
        first = 0;
        last = GetSize() - 1;
    } else if (last < 0 || last >= GetSize()) {
        last = GetSize() - 1;
    }
    bool changed = false;
    for (int j = first; j <= last; ++j) {
        CCellQuad* cell = GetCell(j);
        // The loop goes on after a change is found, so each cell in the range gets to look at its
        // patch.
        if (cell != nullptr && cell->CheckModified()) changed = true;
    }
    if (changed) m_bModified = 1;
    return m_bModified != 0;
}

bool CCellColumn::HasModifiedCell() const
{
    for (int j = 0; j < GetSize(); ++j) {
        const CCellQuad* cell = GetCell(j);
        if (cell != nullptr && cell->IsModified()) return true;
    }
    return false;
}

bool CCellColumn::IsCellChanged(int j) const
{
    CCellQuad* cell = GetCell(j);
    if (cell == nullptr) return false;
    if (cell->IsModified()) return true;
    if (m_pElement != nullptr) {
        for (int side : kKnotSides) {
            if (m_pElement->IsKnotModified(j, side)) return true;
        }
    }
    return cell->GetSurface() != nullptr && cell->GetSurface()->IsModified();
}

bool CCellColumn::FindModifiedRange()
{
    int first = -1;
    int last = -1;
    for (int j = 0; j < GetSize(); ++j) {
        if (!IsCellChanged(j)) continue;
        if (first < 0) first = j;
        // The run spans from the first changed cell to the last, including unchanged ones between
        // them: changes in cells 2 and 5 give 2 .. 6 (end exclusive), so 3 and 4 are redone as
        // well.
        last = j;
    }
    if (first < 0) {
        ClearDirty();
        return false;
    }
    m_dirtyFirst = first;
    m_dirtyEnd = last + 1;
    return true;
}

bool CCellColumn::FindAxialRange(double z, bool checkCells)
{
    const CAxiBase* axis = g_modelContext.axiBase;
    if (axis == nullptr) return false;
    const int k = axis->FindInterval(z);
    auto changed = [this, checkCells](int j) {
        CCellQuad* cell = j >= 0 && j < GetSize() ? GetCell(j) : nullptr;
        if (cell == nullptr) return false;
        return checkCells ? cell->CheckModified() : IsCellChanged(j);
    };
    // Grows the run outwards from interval k and stops on each side at the first unchanged or
    // empty cell. With k = 3 and cells 1 .. 4 changed, end becomes 5 and first becomes 1.
    int end = k;
    while (changed(end)) ++end;
    int first = k;
    // Looks below k even when cell k is unchanged, so a change that touches z from the interval
    // before is still found: k = 3 with only cell 2 changed gives 2 .. 3.
    if (k >= 1) {
        int j = k - 1;
        while (changed(j)) --j;
        first = j + 1;
    }
    m_dirtyFirst = first;
    m_dirtyEnd = end;
    InvalidateCells(first, end - 1, kAxialRangeLevel);
    // An empty run has first == end, and a negative interval leaves first negative; both report
    // that there is nothing to update.
    return first >= 0 && first < end;
}

bool CCellColumn::AttachPointCurves(CPrPoint* point, bool atStart)
{
    if (point == nullptr) return m_bModified != 0;
    for (int j = 0; j < GetSize(); ++j) {
        CCellQuad* cell = GetCell(j);
        CLnLine* patch = cell != nullptr ? cell->GetSurface() : nullptr;
        CLnPoint* curve = patch == nullptr ? nullptr : atStart ? patch->GetStartCurve() : patch->GetEndCurve();
        if (curve == nullptr) continue;
        const CurveLink before(*curve);
        point->AttachCurve(j, *curve);
        // Attaching a curve again with the same elements and joint is not a change, so repeated
        // calls do not force a remesh. The column flag is raised, not the cell's own.
        if (!(CurveLink(*curve) == before)) m_bModified = 1;
    }
    return m_bModified != 0;
}

void CCellColumn::SetModified(bool flag)
{
    ForEachCell([flag](CCellQuad& c) { c.SetModified(flag); });
    m_bModified = flag ? 1 : 0;
}

// ---- per cell ----

void CCellColumn::BuildSides(bool last)
{
    ForEachCell([last](CCellQuad& c) { c.BuildSides(last); });
}

void CCellColumn::ApplyCreases()
{
    ForEachCell([](CCellQuad& c) {
        if (c.IsModified()) c.ApplyCreases();
    });
}

void CCellColumn::PrepareCornerSlots()
{
    ForEachCell([](CCellQuad& c) {
        if (c.IsModified()) c.PrepareCornerSlots();
    });
}

void CCellColumn::UpdateEndCurves()
{
    ForEachCell([](CCellQuad& c) { c.UpdateEndCurves(); });
}

void CCellColumn::Draw(CRenderDC* dc, const CDrawParams* params) const
{
    ForEachCell([dc, params](CCellQuad& c) { c.Draw(dc, params); });
}

bool CCellColumn::IsValidRange(bool all) const
{
    bool valid = true;
    auto check = [&valid](CCellQuad& c) {
        // A cell without a patch counts as invalid, but an empty slot is skipped, so an empty
        // range is valid.
        if (c.GetSurface() == nullptr || !c.GetSurface()->IsValid()) valid = false;
    };
    if (all) {
        ForEachCell(check);
    } else {
        ForEachDirtyCell(check);
    }
    return valid;
}
