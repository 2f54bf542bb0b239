#pragma once
// The base of the section kinds whose surface is bounded by boundary edges (the swept section,
// the surface of revolution). It adds to the section an array of boundary loops (CEdge), the
// four cover flags that say whether the open ends are to be closed by cover cells, the COM face
// IBoundary, and the operations through which the kinds build, mesh and cover their edges; here
// they do nothing, the kinds give them their meaning.
//
// Cover flags: [0] and [1] say whether covering edge 0 and edge 1 is wanted (a host sets them
// through IBoundary); [2] and [3] hold the cover state of the two edges as the kind last set it.
//
// Ownership: the loops are held by value and own their cells and vertex polylines; a loop's
// cells refer to the mesh cells' sides and cell edges, which the kind's cells own. The loops are
// emptied by every Update and refilled by the kind's BuildEdges.
#include "CEdge.h"
#include "CEdgeArray.h"
#include "CSection.h"
#include "IBoundary.h"

class Section2D : public CSection {
    DECLARE_SERIAL(Section2D)

public:
    static constexpr int kDefaultKindTag = 2;
    // The two open ends that covers can close.
    static constexpr int kCoverableEdges = 2;
    // The first model schema whose sections carry their boundary loops.
    static constexpr int kFirstEdgeSchema = 6;

    Section2D();
    ~Section2D() override;

    // ---- CSection ----
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    bool AddChild(CSection* child) override;
    void DetachFromParent() override;
    bool Update(bool force) override;
    void CopyFrom(const CSection* other) override;
    bool CreateFromParams(const SectionKindSettings* settings) override;
    void Serialize(CArchive& ar) override;
    using CSection::CopyFrom;
    using CSection::Update;

    // ---- the operations the kinds give their meaning, in their fixed order ----
    virtual int GetEdgeCount() { return 0; }
    // The cross position of the edge; unbounded here.
    virtual double GetEdgePosition(int edge);
    virtual bool IsClosedSolid() { return false; }
    virtual bool HasCoverCell(int /*edge*/) { return false; }
    virtual void SetCoverEdge(int edge, bool covered);
    virtual bool CanCoverEdge(int edge);
    virtual void CollectEdgeCells(CEdge* /*target*/, int /*edge*/) {}
    virtual void BuildEdges() {}
    virtual void Mesh() {}
    virtual void ReservedEdgeOperation() {}
    virtual bool ReservedEdgeQuery() { return false; }
    virtual void MeshCoverEdge(int /*edge*/) {}
    virtual void UpdateCoverEdge(int /*edge*/, int /*mode*/) {}
    // Edge i when it has cells; an empty one is built first when the geometry is current, and
    // null while it is not.
    virtual CEdge* GetEdge(int i);
    virtual void ReservedFinalOperation() {}

    // ---- cover flags ----
    // Sets covering-wanted flag [edge]; true when it changed.
    bool SetCoverFlag(int edge, bool wanted);
    bool IsCoverWanted(int edge) const;
    bool GetCoverState(int edge) const;
    // The edge can be covered and covering it is wanted.
    bool GetCoverEdgeFlag(int edge);

    // ---- the loops ----
    CEdgeArray& GetEdges() { return m_edges; }
    const CEdgeArray& GetEdges() const { return m_edges; }
    // True when no loop in use has a cell.
    bool HasNoEdgeCells() const;

    int GetKindTag() const { return m_kindTag; }
    void SetKindTag(int tag) { m_kindTag = tag; }
    BYTE GetWireFrameState() const { return m_wireFrameState; }
    void SetWireFrameState(BYTE state) { m_wireFrameState = state; }
    BYTE GetSpareByte() const { return m_spareByte; }
    void SetSpareByte(BYTE value) { m_spareByte = value; }

    IBoundary* GetBoundaryFace() { return &m_boundaryFace; }

private:
    class BoundaryFace : public IBoundary {
    public:
        explicit BoundaryFace(Section2D& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT CoverEdge(int nEdge, BOOL bCover) override;
        HRESULT GetCoverEdgeFlag(int nEdge, BOOL* pbCover) override;
        HRESULT GetEdgeCount(int* pnCount) override;
        HRESULT GetEdgePosition(int nEdge, double* pdCrossPosn) override;
        HRESULT GetEdge(int nEdge, IStrip** ppIStrip) override;

    private:
        // S_OK for an index of an existing edge, otherwise the refusal.
        HRESULT CheckEdge(int nEdge);
        Section2D& m_section;
    };

    static bool IsCoverIndex(int edge) { return edge >= 0 && edge < kCoverableEdges; }
    void EmptyUnusedEdges();
    void DropLoadedEdges();
    void LoadEdges(CArchive& ar);
    void StoreEdges(CArchive& ar);

    BoundaryFace m_boundaryFace{*this};
    int m_kindTag = kDefaultKindTag;
    CEdgeArray m_edges;
    // The capacity a loaded file named: never allocated, only written back, so that saving
    // what was loaded gives the bytes that were loaded.
    DWORD m_loadedEdgeCapacity = 0;
    BYTE m_coverFlags[4] = {1, 1, 1, 1};
    BYTE m_wireFrameState = 0;
    BYTE m_spareByte = 0;
};
