#pragma once
// The record by which a cell refers to one of its edges: the edge, the corner vertex at the
// side's start and the normal slots this cell uses on them. The side holds one reference to
// the edge and one to the corner vertex.
//
// A stored side keeps only its flag and an identifier of its edge, the edge's number in the
// file being written (ClassRegistry::IdentifierOf); the loader re-links the edge from that
// identifier (GetStoredEdgeId). The identifier is kept apart from the edge pointer, so a
// loaded side never releases an edge it does not hold.
#include "AfxTypes.h"
#include "CObject.h"

class CArchive;
class CCellEdge;
class CVertex;
class SMat;

class CSide : public CObject {
    DECLARE_SERIAL(CSide)

public:
    // Reset marks while a cell invalidates itself.
    static constexpr short kResetAtRest = -1;
    static constexpr short kResetMarked = 0;
    static constexpr short kResetClearCorner = 1;
    static constexpr int kNoSlot = -1;

    CSide();
    CSide(const CSide&) = delete;
    CSide& operator=(const CSide&) = delete;
    ~CSide() override;

    // Takes the other side's corner vertex, slots, flag and direction, and unless keepEdge
    // also its edge (each taken vertex or edge gains a reference; the one it replaces is
    // released).
    void CopyFrom(const CSide& o, bool keepEdge);

    // Vertex i of the edge in this side's direction; null without an edge.
    CVertex* GetEdgeVertex(int i) const;
    bool GetEndTangent(int i, SMat& out) const;
    double GetTurnAngle(const SMat& normal) const;
    CVertex* GetEdgeEnd() const;

    CCellEdge* GetEdge() const { return m_pEdge; }
    // Holds a reference to the new edge and releases the old one.
    void SetEdge(CCellEdge* edge);
    CVertex* GetCornerVertex() const { return m_pCorner; }
    void SetCornerVertex(CVertex* vertex);
    // Forgets the edge and the corner without releasing them.
    void Detach();

    int GetCornerSlot() const { return m_cornerSlot; }
    void SetCornerSlot(int slot) { m_cornerSlot = slot; }
    BYTE GetSideSlot() const { return m_sideSlot; }
    void SetSideSlot(BYTE slot) { m_sideSlot = slot; }
    BYTE GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag ? 1 : 0; }
    bool IsReversed() const { return m_bReversed != 0; }
    void SetReversed(bool reversed) { m_bReversed = reversed ? 1 : 0; }
    bool IsFixed() const { return m_bFixed != 0; }
    void SetFixed(bool fixed) { m_bFixed = fixed ? 1 : 0; }
    short GetResetMark() const { return m_resetMark; }
    void SetResetMark(short mark) { m_resetMark = mark; }

    // The edge identifier read by the last load (0 when none was read).
    DWORD GetStoredEdgeId() const { return m_storedEdgeId; }

    void Serialize(CArchive& ar) override;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    short m_resetMark = kResetAtRest;
    CCellEdge* m_pEdge = nullptr;
    CVertex* m_pCorner = nullptr;
    int m_cornerSlot = kNoSlot;
    BYTE m_sideSlot = 0;
    BYTE m_flag = 1;
    BYTE m_bReversed = 0;
    BYTE m_bFixed = 0;
    DWORD m_storedEdgeId = 0;
};
