#pragma once
// The common part of every surface cell: a ring of sides (each a CSide holding a shared edge
// and the corner vertex at its start), a modified flag and the facets of the cell. Cells share
// their edges and corner vertices with their neighbours; the normal at a shared corner is
// averaged over the cells of its smooth region and stored once in the corner vertex.
//
// A closed cell has as many corners as sides. An open cell (a cover of a partial outline) has
// one corner more than the sides it uses.
#include <memory>

#include "AfxTypes.h"
#include "CObject.h"

class CCellEdge;
class CellTriangleSet;
class CSide;
class CVertex;
class Frame;
class SMat;
class Vector3Value;

class CCellBase : public CObject {
public:
    // At most this many neighbours are visited round a corner (the record count of a vertex
    // has three bits).
    static constexpr int kMaxCornerCells = 7;

    explicit CCellBase(int n);
    CCellBase(const CCellBase&) = delete;
    CCellBase& operator=(const CCellBase&) = delete;
    ~CCellBase() override;

    // ---- the cell operations, in this order ----
    virtual void UpdateCorner(int k);
    // Gives side i an edge and both its corners when they are missing.
    virtual CSide* MakeSide(int i);
    virtual bool IsModified() const;
    virtual bool IsSideModified(int i) const;
    virtual bool IsEdgeModified(const CCellEdge* edge) const;
    virtual int GetCornerSlot(int k) const;
    virtual void UpdateSideVertices(int i, bool accumulate);
    // Averages the normal at every corner not yet done over the cells of its smooth region;
    // throws ExceptMeshing "Folded surface" where they cancel out.
    virtual void CalcCornerNormals();
    virtual bool IsValid(int level) const;
    virtual bool IsSideReversed(int i) const;
    // The normal of the plane of the two sides at corner k; also stored in the corner's record.
    virtual void CalcCornerNormal(int k, SMat& out);
    virtual void GetCornerNormal(int k, Vector3Value& out);

    // ---- sides and corners ----
    CSide* GetSide(int i) const;
    CCellEdge* GetSideEdge(int i) const;
    CVertex* GetCornerVertex(int k) const;
    void SetCornerVertex(int k, CVertex* vertex, bool releaseOld);
    void CopySide(int i, const CSide& side);
    // Takes the edge on side i, running backwards, when side i has none.
    void AttachEdge(int i, CCellEdge* edge);
    int GetSideCount() const;
    int GetCornerCount() const { return m_cornerCount; }
    bool IsOpen() const { return m_cornerCount != m_sideCount; }
    // Makes the cell open over its first n sides.
    void SetCornerCount(int n);
    CVertex* GetSideVertex(int i, int end) const;
    // A negative i counts from the end.
    double GetSideLength(int i) const;
    bool SideNeedsLength(int i) const;
    // The side is one point: its corners coincide (a cell that narrows to nothing there).
    bool IsSideCollapsed(int i) const;

    // ---- neighbours ----
    CCellBase* GetNeighbour(int i, int* sideOut) const;
    CCellBase* GetNeighbourAtCorner(int k, bool stopAtCrease, bool backward, int* cornerOut) const;
    int FindCornerOfVertex(const CVertex* vertex) const;
    int FindSideOfEdge(const CCellEdge* edge) const;
    int FindCornerNear(const CVertex& vertex) const;
    double GetDiameter() const;

    // ---- corner normals ----
    bool IsCornerDone(int k) const;
    void SetCornerDone(int k, BYTE flag);
    bool IsCornerFixed(int k) const;
    void SetCornerNormal(int k, const SMat& normal);
    void GetCornerPosition(int k, SMat& out) const;
    void AssignSideAndCornerSlots();
    void SetCornerRecordCount(int k);

    // ---- edges ----
    void SetSideEdgeVertex(int i, int end, CVertex* vertex);
    void LinkCornerToEdges(int k);
    int NextNonZeroSide(int i) const;
    // True when the boundary turns once, counterclockwise, about normal.
    bool IsClosedLoop(const SMat& normal) const;

    // ---- state ----
    void SetModified(bool flag);
    bool GetModifiedFlag() const { return m_bModified != 0; }
    // Resets the modified edges before a remesh; the result is the modified flag.
    bool Invalidate(int level);
    void ReleaseCornerVertices();

    CellTriangleSet* GetTriangleSet() const { return m_pTriangles; }
    const Frame* GetPlacement() const { return m_pPlacement; }

protected:
    int Wrap(int i) const;
    // The corner normal of the cell reached round a corner; a cell that cannot give one adds
    // nothing.
    static void AddNeighbourNormal(CCellBase& cell, int k, SMat& sum);
    // Walks round corner k from this cell across side k - 1 (backward) or side k; returns the
    // number of cells visited, the last one into last.
    int WalkCorner(int k, bool backward, int limit, const CCellBase* stop, SMat& sum, CCellBase** last);

    const Frame* m_pPlacement = nullptr;
    int m_sideCount;
    int m_cornerCount;
    BYTE m_bModified = 0;
    std::unique_ptr<CSide[]> m_sides;
    CellTriangleSet* m_pTriangles = nullptr;
};
