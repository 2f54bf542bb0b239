/*
 * Builds a swept surface's table of cells, links them to their neighbours and runs the bulk mesh
 * steps over it. Two containers work together: the map finds a column from its outline element,
 * and m_keys keeps the outline order that the map does not, so loops by index go through both.
 * Build comes first, then SetCell fills the slots, and LinkNeighbours needs the cells in place.
 * Changes are gathered in m_bModified and in m_dirtyColumns, which m_bRangeValid marks as already
 * found, so later searches reuse the run until that flag is cleared.
 */
#include "CCellGrid.h"

#include "CAxiBase.h"
#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CPrLine.h"
#include "CPrStrip.h"
#include "CyclicIndex.h"

CCellGrid::~CCellGrid() { RemoveAll(); }

// ---- building ----

void CCellGrid::Build(const CPrStrip& strip)
{
    // A grid is built once per cell rebuild; columns left from before would be orphaned.
    if (GetColumnCount() > 0) RemoveAll();
    const int n = strip.GetSegmentCount();
    m_keys.SetSize(n);
    m_bClosed = strip.IsClosed() ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        CPrLine* element = strip.GetSegment(i);
        // The grid's own axial base takes precedence; an element's axis is asked only when none is
        // set.
        const CAxiBase* axis = m_pAxis != nullptr ? m_pAxis : element->GetAxis();
        auto* column = new CCellColumn;
        // One slot lies between two knots: 5 knots give 4 slots, while a missing axis or a single
        // knot gives an empty column.
        column->SetSize(axis != nullptr && axis->GetKnotCount() > 1 ? axis->GetKnotCount() - 1 : 0);
        column->SetElement(element);
        SetAt(element, column);
        m_keys.SetAt(i, element);
    }
    if (n > 0) m_dirtyColumns.SetSize(n);
}

// The column takes ownership of the cell. For an element without a column nothing is stored, and
// the cell stays with the caller.
void CCellGrid::SetCell(int i, CPrLine* element, CCellQuad* cell)
{
    CCellColumn* column = GetColumnOf(element);
    if (column == nullptr) return;
    CCellQuad* old = column->GetCell(i);
    // Putting the same cell back must not delete it; a null cell just empties the slot.
    if (old != cell) delete old;
    column->SetAt(i, cell);
    if (cell != nullptr) cell->SetEdgeList(&m_edges);
}

void CCellGrid::LinkNeighbours()
{
    const int n = GetColumnCount();
    // Starting from the last column closes the ring: with 3 columns the pairs linked are 2-0, 0-1
    // and 1-2. A single column is never linked to itself.
    CCellColumn* previous = m_bClosed != 0 && n > 1 ? GetColumn(n - 1) : nullptr;
    for (int i = 0; i < n; ++i) {
        CCellColumn* column = GetColumn(i);
        for (int j = 0; j < column->GetSize(); ++j) {
            CCellQuad* cell = column->GetCell(j);
            if (cell == nullptr) continue;
            if (CCellQuad* before = previous != nullptr ? previous->GetCell(j) : nullptr) {
                before->SetNeighbour(CLnLine::kSideEndCurve, cell);
                cell->SetNeighbour(CLnLine::kSideStartCurve, before);
            }
            // Looking only downwards is enough, as each link is set from both cells at once.
            if (CCellQuad* below = j > 0 ? column->GetCell(j - 1) : nullptr) {
                below->SetNeighbour(CLnLine::kSideEnd, cell);
                cell->SetNeighbour(CLnLine::kSideStart, below);
            }
        }
        previous = column;
    }
}

// Each cross element owns its end points, so nothing is shared between cells that a deletion
// would have to let go of first.
void CCellGrid::RemoveAll()
{
    // The list does not own the edges, so it is emptied before the cells that hold them go.
    m_edges.clear();
    for (int i = 0; i < GetColumnCount(); ++i) {
        CCellColumn* column = GetColumn(i);
        column->DeleteCells();
        delete column;
    }
    // The keys and the map go last, because GetColumn needs both to reach the columns in the loop
    // above.
    m_keys.RemoveAll();
    CMapPtrToPtr::RemoveAll();
}

// ---- reading ----

CCellColumn* CCellGrid::GetColumn(int i) const
{
    return i >= 0 && i < GetColumnCount() ? GetColumnOf(static_cast<CPrLine*>(m_keys.GetAt(i))) : nullptr;
}

CCellColumn* CCellGrid::GetColumnOf(const CPrLine* element) const
{
    void* column = nullptr;
    // The map takes non-const keys; the element serves only as a key here and is not changed.
    return Lookup(const_cast<CPrLine*>(element), column) ? static_cast<CCellColumn*>(column) : nullptr;
}

CCellQuad* CCellGrid::GetEndCell(int i, bool first) const
{
    const CCellColumn* column = GetColumn(i);
    if (column == nullptr || column->IsEmpty()) return nullptr;
    return column->GetCell(first ? 0 : column->GetSize() - 1);
}

bool CCellGrid::IsDirtyColumn(int i) const
{
    // The count is tested first, so no cyclic index is made over zero columns.
    return GetColumnCount() > 0 && m_dirtyColumns.Contains(CyclicIndex(GetColumnCount(), i));
}

// ---- the mesh pipeline over every column ----

void CCellGrid::Draw(CRenderDC* dc, const CDrawParams* params) const
{
    for (int i = 0; i < GetColumnCount(); ++i) GetColumn(i)->Draw(dc, params);
}

void CCellGrid::RefreshEndLinks()
{
    const int n = GetColumnCount();
    for (int i = 0; i < n; ++i) GetColumn(i)->BuildSides(i + 1 == n);
}

void CCellGrid::ApplyCreases()
{
    for (int i = 0; i < GetColumnCount(); ++i) GetColumn(i)->ApplyCreases();
}

void CCellGrid::PrepareCornerSlots()
{
    for (int i = 0; i < GetColumnCount(); ++i) GetColumn(i)->PrepareCornerSlots();
}

void CCellGrid::UpdateEndCurves()
{
    for (int i = 0; i < GetColumnCount(); ++i) GetColumn(i)->UpdateEndCurves();
}

void CCellGrid::SetModified(bool flag)
{
    const int n = GetColumnCount();
    for (int i = 0; i < n; ++i) {
        CCellColumn* column = GetColumn(i);
        column->SetModified(flag);
        for (int j = 0; j < column->GetSize(); ++j) {
            const CCellQuad* cell = column->GetCell(j);
            CLnLine* patch = cell != nullptr ? cell->GetSurface() : nullptr;
            if (patch == nullptr) continue;
            if (patch->GetStartCurve() != nullptr) patch->GetStartCurve()->SetModified(flag);
            // Every column marks its patches' start curves, and only the last one its end curves
            // as well.
            if (i + 1 == n && patch->GetEndCurve() != nullptr) patch->GetEndCurve()->SetModified(flag);
        }
    }
    m_bModified = flag ? 1 : 0;
}

bool CCellGrid::MarkModified(int level)
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        CCellColumn* column = GetColumn(i);
        // The flag is only ever raised here, so the result is also true when the grid was already
        // modified before the call.
        if (column->HasModifiedCell() && column->Invalidate(level)) m_bModified = 1;
    }
    m_dirtyColumns.Clear();
    return m_bModified != 0;
}

bool CCellGrid::MarkIntervals(int first, int last)
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (GetColumn(i)->MarkIntervals(first, last)) m_bModified = 1;
    }
    return m_bModified != 0;
}

void CCellGrid::MarkEndSide(bool flag, bool atLast)
{
    const int side = atLast ? CLnLine::kSideEnd : CLnLine::kSideStart;
    for (int i = 0; i < GetColumnCount(); ++i) {
        // The first cell carries the start side and the last cell the end side, hence the negated
        // flag.
        if (CCellQuad* cell = GetEndCell(i, !atLast)) cell->MarkSideChanged(side, flag);
    }
}

// ---- changes ----

void CCellGrid::OnPointChanged(CPrPoint* point)
{
    int index = -1;
    CPrLine* element = FindColumnOfPoint(point, &index);
    if (element == nullptr) return;
    // With 4 columns, indices 0 to 3 mean the point starts that element, and 4 means it ends the
    // last one.
    const bool atStart = index < GetColumnCount();
    // The call stands before the flag test so that the curves are attached even when the grid is
    // already modified.
    if (GetColumnOf(element)->AttachPointCurves(point, atStart) || m_bModified != 0) m_bModified = 1;
}

CPrLine* CCellGrid::FindColumnOfPoint(const CPrPoint* point, int* index) const
{
    const int n = GetColumnCount();
    for (int i = 0; i < n; ++i) {
        auto* element = static_cast<CPrLine*>(m_keys.GetAt(i));
        // Starts are searched first, so a point that both starts the first element and ends the
        // last one gives index 0.
        if (element->GetStartPoint() != point) continue;
        if (index != nullptr) *index = i;
        return element;
    }
    auto* last = n > 0 ? static_cast<CPrLine*>(m_keys.GetAt(n - 1)) : nullptr;
    if (last == nullptr || last->GetEndPoint() != point) return nullptr;
    if (index != nullptr) *index = n;
    return last;
}

bool CCellGrid::FindModifiedRange()
{
    if (m_bRangeValid != 0) return !m_dirtyColumns.IsEmpty();
    int first = -1;
    int last = -1;
    // No early exit: every column has to look for its own range, not just the first modified one.
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (!GetColumn(i)->FindModifiedRange()) continue;
        if (first < 0) first = i;
        last = i;
    }
    // The run includes unmodified columns in between: changes in 2 and 5 give 2 to 5. It is not
    // wrapped across the seam, so changes in the first and last columns cover them all.
    if (first >= 0) m_dirtyColumns.Set(first, last);
    m_bRangeValid = 1;
    return first >= 0;
}

bool CCellGrid::FindModifiedRange(double z, bool invalidate)
{
    // Both overloads share this flag, so a run found by the other one is reused and z is not
    // looked at.
    if (m_bRangeValid != 0) {
        if (m_dirtyColumns.IsEmpty()) return false;
        if (invalidate) {
            for (int i = 0; i < GetColumnCount(); ++i) {
                if (IsDirtyColumn(i)) GetColumn(i)->CheckDirty();
            }
        }
        return true;
    }
    int first = -1;
    int last = -1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (!GetColumn(i)->FindAxialRange(z, invalidate)) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first >= 0) m_dirtyColumns.Set(first, last);
    m_bRangeValid = 1;
    return first >= 0;
}

bool CCellGrid::IsValid(bool all) const
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        // Without all, columns outside the dirty run are passed over and cannot make the result
        // false.
        if (!all && !IsDirtyColumn(i)) continue;
        if (!GetColumn(i)->IsValidRange(all)) return false;
    }
    return true;
}
