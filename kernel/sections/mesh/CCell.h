#pragma once
// A cell of a section's cell grid: it registers its new edges in the grid's edge list (drawn
// as the wire frame) and can be switched off (the section does so with its cover cells).
#include <vector>

#include "CCellBase.h"

using CellEdgeList = std::vector<CCellEdge*>;

class CCell : public CCellBase {
public:
    explicit CCell(int n) : CCellBase(n) {}

    // Every free corner of the cell takes its position.
    virtual void UpdateCorners() {}

    void SetEnabled(bool enabled) { m_bEnabled = enabled ? 1 : 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetEdgeList(CellEdgeList* list) { m_pEdgeList = list; }
    CellEdgeList* GetEdgeList() const { return m_pEdgeList; }

protected:
    CellEdgeList* m_pEdgeList = nullptr;  // the grid's, not owned
    BYTE m_bEnabled = 1;
};
