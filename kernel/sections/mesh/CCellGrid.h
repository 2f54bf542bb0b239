#pragma once
// The quad cells that cover a swept section's surface: one column (CCellColumn) per outline
// element, keyed by the element, with one cell per knot interval. The grid owns the columns
// and their cells; the elements, the axial base and the edges in its edge list belong to
// others (the edges to the cells). It runs the mesh pipeline's bulk steps over all columns and
// keeps the run of columns a change touched, so that a partial update redoes only those.
//
// A cell whose corner normals fold throws ExceptMeshing out of an update; the grid names the
// profile point at that corner in the exception and makes it a corner joint, so that the
// remesh the section then runs splits the normals there along a crease.
#include "CCell.h"
#include "CMapPtrToPtr.h"
#include "CObArray.h"
#include "CyclicRange.h"

class CAxiBase;
class CCellColumn;
class CCellQuad;
class CDrawParams;
class CPrLine;
class CPrPoint;
class CPrStrip;
class CRenderDC;
class ExceptMeshing;

class CCellGrid : public CMapPtrToPtr {
public:
    CCellGrid() = default;
    CCellGrid(const CCellGrid&) = delete;
    CCellGrid& operator=(const CCellGrid&) = delete;
    ~CCellGrid() override;

    // ---- building ----
    void SetAxialBase(CAxiBase* axis) { m_pAxis = axis; }
    CAxiBase* GetAxialBase() const { return m_pAxis; }
    // One column of empty cell slots per element of the strip, in the strip's order.
    void Build(const CPrStrip& strip);
    void SetCell(int i, CPrLine* element, CCellQuad* cell);
    // Cell j of each column meets cell j of the next across its side 1, and cell j + 1 of its
    // own column across side 2; a closed outline closes the ring.
    void LinkNeighbours();
    void RemoveAll();

    // ---- reading ----
    int GetColumnCount() const { return m_keys.GetSize(); }
    CCellColumn* GetColumn(int i) const;
    CCellColumn* GetColumnOf(const CPrLine* element) const;
    CCellQuad* GetEndCell(int i, bool first) const;
    CellEdgeList& GetEdgeList() { return m_edges; }
    bool IsClosed() const { return m_bClosed != 0; }
    bool IsModified() const { return m_bModified != 0; }
    const CyclicRange& GetDirtyColumns() const { return m_dirtyColumns; }
    bool IsRangeValid() const { return m_bRangeValid != 0; }
    bool IsAxialRangeSet() const { return m_bAxialRangeSet != 0; }

    // ---- the mesh pipeline over every column ----
    void Draw(CRenderDC* dc, const CDrawParams* params) const;
    void RefreshEndLinks();
    void ApplyCreases();
    void PrepareCornerSlots();
    void UpdateEndCurves();
    void SetModified(bool flag);
    bool MarkModified(int level);
    bool MarkIntervals(int first, int last);
    // Side 0 (or side 2 with atLast) of every column's end cell is marked changed or not.
    void MarkEndSide(bool flag, bool atLast);

    // ---- changes ----
    void OnPointChanged(CPrPoint* point);
    // The element that starts at the point, else the last element when it ends there (index =
    // the key count); null when none.
    CPrLine* FindColumnOfPoint(const CPrPoint* point, int* index) const;
    bool FindModifiedRange();
    bool FindModifiedRange(double z, bool invalidate);
    bool IsValid(bool all) const;

    // ---- updating ----
    void UpdateModified(int mode);
    void UpdateAll();
    void UpdateRange(double z, int mode);
    void SetRangeValid(bool valid) { m_bRangeValid = valid ? 1 : 0; }
    void SetAxialRangeSet(bool set) { m_bAxialRangeSet = set ? 1 : 0; }

private:
    // The update mode after which the found ranges are used up.
    static constexpr int kFinalMode = 2;

    bool IsDirtyColumn(int i) const;
    // Names the point at the failed corner and makes it a corner joint.
    void Blame(int i, ExceptMeshing& failure);
    template <class Run>
    void RunBlaming(Run run);

    BYTE m_bModified = 0;
    CellEdgeList m_edges;      // the cells' edges, not owned
    CAxiBase* m_pAxis = nullptr;  // not owned
    BYTE m_bClosed = 0;
    BYTE m_bRangeValid = 0;
    CyclicRange m_dirtyColumns;
    CObArray m_keys;  // the elements (CPrLine) in outline order, not owned
    BYTE m_bAxialRangeSet = 0;
};
