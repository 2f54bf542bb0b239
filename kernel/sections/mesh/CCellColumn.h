#pragma once
// The quad cells of one outline element, in axial order: cell i covers knot interval i. The
// cells belong to the cell grid, which deletes them; the column only runs the per-cell steps
// of the mesh pipeline over them and keeps the run of cells a partial update has to redo
// (first .. end - 1). Slots stay null until the section fills them.
#include "CObArray.h"

class CCellQuad;
class CDrawParams;
class CPrLine;
class CPrPoint;
class CRenderDC;

class CCellColumn : public CObArray {
public:
    CCellColumn() = default;
    CCellColumn(const CCellColumn&) = delete;
    CCellColumn& operator=(const CCellColumn&) = delete;
    ~CCellColumn() override = default;

    CCellQuad* GetCell(int j) const;
    CPrLine* GetElement() const { return m_pElement; }
    void SetElement(CPrLine* element) { m_pElement = element; }
    bool IsModified() const { return m_bModified != 0; }
    int GetDirtyFirst() const { return m_dirtyFirst; }
    int GetDirtyEnd() const { return m_dirtyEnd; }
    bool HasDirtyCells() const { return m_dirtyFirst < m_dirtyEnd; }
    // Deletes every cell and empties the column.
    void DeleteCells();

    // ---- updating ----
    // Remeshes every cell that is modified.
    void Update();
    // Runs every dirty cell's update at the level.
    void UpdateRange(int mode);
    bool Invalidate(int level);
    void InvalidateDirty();
    void InvalidateCells(int first, int last, int level);

    // ---- what changed ----
    bool CheckDirty();
    // Cells first .. last (last < 0: to the end; first < 0: every cell) look at their patches.
    bool MarkIntervals(int first, int last);
    bool HasModifiedCell() const;
    // The cell, its element at the cell's knots or the cell's patch has changed.
    bool IsCellChanged(int j) const;
    bool FindModifiedRange();
    // The run of changed cells round the knot interval of z, invalidated for an update. With
    // checkCells the cells look at their patches; otherwise the flags are only read.
    bool FindAxialRange(double z, bool checkCells);
    // The point's curves over every interval are hung on the patches' start (or end) curves.
    bool AttachPointCurves(CPrPoint* point, bool atStart);
    void SetModified(bool flag);

    // ---- per cell ----
    void BuildSides(bool last);
    void ApplyCreases();
    void PrepareCornerSlots();
    void UpdateEndCurves();
    void Draw(CRenderDC* dc, const CDrawParams* params) const;
    // Whether every cell (all) or every dirty cell has a valid patch.
    bool IsValidRange(bool all) const;

private:
    static constexpr int kNoDirtyEnd = -1;
    // The level at which a run found round an axial position is invalidated.
    static constexpr int kAxialRangeLevel = 4;
    // The level at which dirty cells are invalidated before they are updated.
    static constexpr int kDirtyLevel = 3;
    // The level at which a modified cell remeshes.
    static constexpr int kMeshLevel = 2;

    void ClearDirty();
    template <class Visit>
    void ForEachCell(Visit visit) const;
    template <class Visit>
    void ForEachDirtyCell(Visit visit) const;

    BYTE m_bModified = 0;
    int m_dirtyFirst = 0;
    int m_dirtyEnd = kNoDirtyEnd;
    CPrLine* m_pElement = nullptr;  // not owned
};
