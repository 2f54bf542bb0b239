#pragma once
// One boundary loop of a flat section: the chain of cell sides that lie on it (the list itself,
// of EdgeCell, in order; owned), the vertex polyline derived from them (owned copies), and the
// placement frame that takes the cells' coordinates into the section. The kinds fill the loop
// from their cells and empty it on every update.
//
// In the model file a loop keeps its cells' links and an identifier of its own, so that the
// cells of other loops laid on this one find it again after a load: a registered loop enters
// the identifier it read in the class registry's table of loaded objects.
#include "AfxTypes.h"
#include "CObList.h"
#include "Frame.h"

class CArchive;
class CCellEdge;
class CSide;
class EdgeCell;
class EdgeLoopPos;

class CEdge : public CObList {
    DECLARE_SERIAL(CEdge)

public:
    CEdge();
    CEdge(const CEdge&) = delete;
    CEdge& operator=(const CEdge&) = delete;
    ~CEdge() override;

    // Deletes the cells and the vertices, clears the registered flag and the two counters and
    // resets the placement frame.
    void RemoveAll();
    void AddCell(CCellEdge* edge);
    // The side stays its cell's; the new cell is marked attached.
    void AddCell(CSide* side);
    void SetCellFrames();

    int GetCellCount() const { return static_cast<int>(GetCount()); }
    EdgeCell* GetCell(int ordinal) const;
    EdgeCell* GetCellAt(POSITION node) const;
    // The ordinal of the cell at node; -1 when the node is not one of this loop's.
    int GetOrdinal(POSITION node) const;

    void SetMode(bool backward) { m_mode = backward ? 1 : 0; }
    bool IsBackward() const { return m_mode != 0; }
    void SetBuilt(bool built) { m_built = built ? 1 : 0; }
    bool IsBuilt() const { return m_built != 0; }
    void SetRegistered(bool registered) { m_registered = registered ? 1 : 0; }
    bool IsRegistered() const { return m_registered != 0; }
    Frame& GetFrame() { return m_frame; }
    const Frame& GetFrame() const { return m_frame; }

    void HoldCellEdges();
    void SetCrease(bool crease);
    // The first point of the first side is the last point of the last side.
    bool IsClosed() const;
    CCellEdge* GetFirstCellEdge() const;
    void ClearCellLinks(const CEdge* other);

    // Replaces the vertices in list by copies of the loop's polyline in section coordinates.
    // fullCopy: a backward loop's copies also share their originals' normal records.
    void BuildVertices(CObList& list, bool fullCopy) const;
    void BuildVertices(bool fullCopy) { BuildVertices(m_vertices, fullCopy); }
    const CObList& GetVertices() const { return m_vertices; }

    // Lays the side of cell (of another loop) on this loop, its last point first, searching from
    // start; false, with the cell detached, when the side is too short or does not lie on it.
    bool AttachSide(EdgeCell* cell, const EdgeLoopPos& start);

    void Serialize(CArchive& ar) override;

private:
    void DeleteCells();
    static void DeleteVertices(CObList& list);
    void Load(CArchive& ar);
    void Store(CArchive& ar);

    CObList m_vertices;
    Frame m_frame;
    BYTE m_built = 0;
    BYTE m_registered = 0;
    int m_counters[2] = {0, 0};
    BYTE m_mode = 0;
};
