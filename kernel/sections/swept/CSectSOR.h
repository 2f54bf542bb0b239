#pragma once
// The surface of revolution: a 2D profile of straight segments and arcs (x the axial position,
// y the distance from the axis) revolved about the section's z axis. The revolution strip holds
// the profile, its swept segments and joints and the table of angles; the section draws the
// revolved surface itself as quads with explicit normals (no cells, no mesher), closes an open
// profile with flat caps and keeps one boundary loop at each open end.
//
// Ownership: the strip is embedded; its I2DStrip and IJointFlag count references on the
// section (their outer unknown is the section's I3DObject face).
#include "CSORStrip.h"
#include "ISORStripEdit.h"
#include "IStrip.h"
#include "Section2D.h"
#include "SectionFaces.h"

class CSectSOR : public Section2D {
    DECLARE_SERIAL(CSectSOR)

public:
    static constexpr const char* kTypeName = "SORSection";
    static constexpr int kDefaultResolution = 20;
    // The single-joint circle: segments without a usable tolerance, and the most it is drawn
    // with. The section's tolerance is a fortieth of its largest extent, which is at least the
    // circle's diameter 2 y, so 2 pi y / tolerance stays below 40 pi = 125.7 while the
    // tolerance is current; the bound holds a stale one to the same count.
    static constexpr int kSingleJointSegments = 60;
    static constexpr int kMaxSingleJointSegments = 125;

    CSectSOR();
    ~CSectSOR() override;

    // ---- CElem / CSection ----
    void Serialize(CArchive& ar) override;
    bool IsValid() override;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    void DrawSurface(CRenderDC* dc, CDrawParams* params) override;
    void BuildMesh() override;
    bool SetCurrent(bool on) override;
    void GetExtents(CViewVolume& box) override;
    bool BuildDefault() override;
    bool Update(bool force) override;
    bool CreateFromParams(const SectionKindSettings* settings) override;
    // The third argument is not used by this kind.
    bool CreateShape(int count, bool closed, int unused) override;
    bool CreateShape(int count, bool closed, const BYTE* cartesian);
    bool UpdateSurface() override;
    void Activate(bool on) override;
    using CSection::CopyFrom;
    using CSection::Update;

    // ---- Section2D ----
    int GetEdgeCount() override;
    double GetEdgePosition(int edge) override;
    bool IsClosedSolid() override;
    bool HasCoverCell(int edge) override;
    bool CanCoverEdge(int edge) override;
    void CollectEdgeCells(CEdge* other, int edge) override;
    void BuildEdges() override;
    void MeshCoverEdge(int mode) override;

    // ---- parts ----
    CSORStrip& GetStrip() { return m_strip; }
    const CSORStrip& GetStrip() const { return m_strip; }
    CMLineStrip& GetProfile() { return m_strip.GetProfile(); }
    IStrip* GetStripFace() { return &m_stripFace; }
    ISORStripEdit* GetStripEditFace() { return &m_stripEditFace; }
    // The segments the single-joint circle is drawn with for a joint at distance y.
    int SingleJointSegments(double y) const;
    // The profile through the section's own IStrip.
    bool IsProfileClosed();
    // Whether the cap of edge 0 (the profile's start) or 1 (its end) is drawn: the end is open,
    // covering it is wanted and the cover is on. A closed profile has no ends, whatever cover
    // flags a file gave it.
    bool DrawsCap(int edge) const;

    // ---- the shared bodies of the faces ----
    HRESULT AddElement(CMLine* element, const C2DPoint* point);
    HRESULT RemoveElement(CElem* element);
    HRESULT ReplaceElement(CMLine* oldElement, CMLine* newElement);
    HRESULT CloseProfile(BOOL reverse);
    HRESULT GetElementFace(int index, BOOL segment, IElement** ppIElem);

private:
    class StripEditFace : public ISORStripEdit {
    public:
        explicit StripEditFace(CSectSOR& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT AddElement(CMLine* element, const C2DPoint* point) override;
        HRESULT RemoveElement(CElem* element) override;
        HRESULT ReplaceElement(CMLine* oldElement, CMLine* newElement) override;
        POSITION FindSegmentNode(CMLine* element) override;
        HRESULT Update(BOOL flag) override;

    private:
        CSectSOR& m_section;
    };

    class StripFace : public IStrip {
    public:
        explicit StripFace(CSectSOR& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT GetJointCount(int* pnCount) override;
        HRESULT GetElement(int index, BOOL segment, IElement** ppIElem) override;
        HRESULT IsClosed(BOOL* pbClosed) override;

    private:
        CSectSOR& m_section;
    };

    void RefreshProfile();
    void KeepLineFailure();
    bool HasJointBeyondWeldedRings();
    bool BuildFromSettings(const SectionKindSettings& settings);
    void SetJointFlagsFrom(const SectionKindSettings& settings, bool& ok);
    void SetCovers(bool closed, const BYTE* cover);
    void RelinkEdges();
    void BuildEdge(int edge);
    void DrawRevolved(CDrawParams* params);
    void DrawCap(int edge);
    void DrawAxisLine();
    void DrawSingleJoint();

    StripEditFace m_stripEditFace{*this};
    StripFace m_stripFace{*this};
    SectionFaceSlot m_sectionFace;
    CSORStrip m_strip;
};
