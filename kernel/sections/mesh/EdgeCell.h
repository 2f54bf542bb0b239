#pragma once
// One cell side lying on a boundary loop (CEdge), in the loop's order. The side is either one
// the cell edge constructor made for itself (owned, holding its reference on the cell edge) or
// a side of a mesh cell handed in (not owned: the cell keeps it). The frame is the owning loop's
// placement frame, through which the side's local positions become section positions.
//
// A cell may be laid on another loop (a cover cell's side on a boundary edge, say): the link
// names that loop and the two indices the position on it where the side's last point lies (cell
// ordinal, vertex index). In a file the link is the other loop's identifier; a loaded cell holds
// only that identifier until ResolveLink finds the loop read under it. A save writes the
// identifier its linked loop has in the file being written, never one read from another file.
#include "AfxTypes.h"
#include "CObject.h"
#include "PersistPointer.h"

class CArchive;
class CCellEdge;
class CEdge;
class CSide;
class Frame;
class SMat;

class EdgeCell : public CObject {
    DECLARE_SERIAL(EdgeCell)

public:
    static constexpr int kNoIndex = -1;

    EdgeCell();
    // A side of its own on the cell edge.
    explicit EdgeCell(CCellEdge* edge);
    // The given side, which stays its cell's.
    explicit EdgeCell(CSide* side);
    EdgeCell(const EdgeCell&) = delete;
    EdgeCell& operator=(const EdgeCell&) = delete;
    ~EdgeCell() override;

    // Forgets side, link, indices, frame and flag (an own side is deleted).
    void Init();

    CSide* GetSide() const { return m_side; }
    CCellEdge* GetCellEdge() const;
    // Vertex i of the side, in the side's direction, through the frame; false without one.
    bool GetVertex(int i, SMat& out) const;
    // Writes a section position back into vertex i of the side; false without one.
    bool SetVertex(int i, const SMat& position);
    // The number of the side's last vertex (its inner count + 1); -1 without an edge.
    int GetLastIndex() const;

    const Frame* GetFrame() const { return m_frame; }
    void SetFrame(const Frame* frame) { m_frame = frame; }

    bool GetFlag() const { return m_flag != 0; }
    // Sets the side's flag and this cell's.
    void SetFlag(bool flag);

    // ---- the link to another loop ----
    CEdge* GetLink() const { return m_link; }
    int GetFirstIndex() const { return m_firstIndex; }
    int GetSecondIndex() const { return m_secondIndex; }
    void Link(CEdge* edge, int cellOrdinal, int vertexIndex);
    // No link, both indices unset.
    void Detach();
    void ClearLink(const CEdge* edge);
    // The identifier read by the last load (0: none).
    DWORD GetStoredLink() const { return m_storedLink.GetValue(); }
    // The loop of the stored identifier among those read from the same file; it becomes the link.
    CEdge* ResolveLink();

    // One reference on the side's cell edge, kept until the cell goes.
    void HoldCellEdge();

    void Serialize(CArchive& ar) override;

private:
    void ReleaseOwned();

    CSide* m_side = nullptr;
    PersistPointer m_storedLink;
    CEdge* m_link = nullptr;  // not owned
    int m_firstIndex = kNoIndex;
    int m_secondIndex = kNoIndex;
    const Frame* m_frame = nullptr;  // the owning loop's
    BYTE m_flag = 0;
    BYTE m_ownsSide = 0;
    CCellEdge* m_heldEdge = nullptr;  // one reference held by HoldCellEdge
};
