#pragma once
// The generic swept section: an outline strip of profile elements whose every point varies
// along the knots of the section's own axial base. Sweeping the outline from the first knot to
// the last gives the surface; the section lays a cell grid over it (one column per outline
// element, one cell per knot interval), closes a closed outline at both ends with two cover
// cells, meshes everything, derives its boundary loops and draws the result. It can build a
// regular outline by itself (n elements of one registered type on a circle), split itself at
// an axial position, and show one profile point's curve in a small editing model.
//
// Ownership: the axial base, the plane frame, the outline, the cell grid and the curve model
// are embedded; the two cover cells are owned through pointers. The outline's and the axial
// base's interfaces count references on the section (their outer unknown is its I3DObject face).
#include <vector>

#include "C3DSectionFaces.h"
#include "CCellFree.h"
#include "CCellGrid.h"
#include "CPrStrip.h"
#include "CSectionAxiBase.h"
#include "ExceptMeshing.h"
#include "Frame.h"
#include "ModPrPoint.h"
#include "Section2D.h"


class C3DSection : public Section2D {
    DECLARE_SERIAL(C3DSection)

public:
    static constexpr int kDefaultElementCount = 3;
    static constexpr double kDefaultRadius = 10.0;
    static constexpr const char* kDefaultElementType = "CPrArc";
    // Element creation: which end points a new outline element makes.
    static constexpr int kClosingElement = 0;  // none: it joins the last joint to the first
    static constexpr int kNextElement = 2;     // the end point; the start is the previous end
    static constexpr int kFirstElement = 3;    // both points
    // The curvature an arc gets on a circle too small to divide by.
    static constexpr double kFlatCircleCurvature = 100000.0;
    // Status messages (string ids shown through the model context).
    static constexpr UINT kStatusMeshingFailed = 13000;
    static constexpr UINT kStatusSplitRefused = 13002;
    static constexpr UINT kStatusInvalidOutline = 13003;
    // The refusal of an edit a host asked for.
    static constexpr HRESULT kRefused = static_cast<HRESULT>(0x0801A001);

    C3DSection();
    ~C3DSection() override;

    // ---- CElem ----
    void SetModified(bool modified) override;
    void Serialize(CArchive& ar) override;

    // ---- CSection ---- (the editing faces and the QueryInterface that answers them live in
    // C3DSectionFaces; the object's AddRef and Release stay those of CSection)
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    void DrawSurface(CRenderDC* dc, CDrawParams* params) override;
    CSection* SplitAtCrossPosition() override;
    void BuildMesh() override;
    bool SetCurrent(bool selected) override;
    void GetExtents(CViewVolume& box) override;
    int GetOption(int id) override;
    void SetOption(int id, int value) override;
    bool BuildDefault() override;
    void CopyFrom(const CSection* other) override;
    bool Update(bool force) override;
    double GetLength() override { return GetAxisLength(); }
    void DrawDecorations(CRenderDC* dc, CDrawParams* params) override;
    bool CreateFromParams(const SectionKindSettings* settings) override;
    void SetAxisIntervals(int n) override;
    // The base's third argument stands for the per-element cartesian flags, which this kind
    // takes through the overload below; through the virtual none are given.
    bool CreateShape(int count, bool closed, int unused) override;
    bool UpdateSurface() override;
    void Activate(bool on) override;
    using CSection::CopyFrom;
    using CSection::Update;

    // ---- Section2D ----
    int GetEdgeCount() override;
    double GetEdgePosition(int edge) override;
    bool IsClosedSolid() override;
    bool HasCoverCell(int edge) override;
    void SetCoverEdge(int edge, bool on) override;
    bool CanCoverEdge(int edge) override;
    void CollectEdgeCells(CEdge* other, int edge) override;
    void BuildEdges() override;
    void Mesh() override;
    void MeshCoverEdge(int mode) override;
    void UpdateCoverEdge(int edge, int mode) override;

    // ---- added ----
    virtual double GetAxisLength();

    // ---- building ----
    // An unregistered name shows a message and leaves the type as it was.
    void SetElementType(const CString& name);
    const CString& GetElementType() const { return m_elementType; }
    void SetElementCount(int n) { m_elementCount = n; }
    int GetElementCount() const { return m_elementCount; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetRadius() const { return m_radius; }
    bool CreateShape(int count, bool closed, const BYTE* cartesian);
    // Every joint of the outline gets the flag character.
    void SetJointFlags(char flag);

    // ---- splitting ----
    // The tail beyond z goes to a new section that the caller owns. Refused (0x0801A001, tail
    // null, nothing changed) for z outside the axis or within the tolerance of either end.
    HRESULT SplitAt(double z, C3DSection** tail);

    // ---- covers ----
    // The number of sides the cover of the edge would have; -1 when the edge cannot be covered.
    int GetCoverSideCount(int edge);
    CCellFree* GetCoverCell(int edge) const;
    void DeleteCoverCells();

    // ---- parts ----
    C3DSectionFaces& GetFaces() { return m_faces; }
    CSectionAxiBase& GetAxialBase() { return m_axis; }
    const CSectionAxiBase& GetAxialBase() const { return m_axis; }
    CPrStrip& GetOutline() { return m_outline; }
    const CPrStrip& GetOutline() const { return m_outline; }
    CCellGrid& GetCellGrid() { return m_grid; }
    ModPrPoint& GetCurveModel() { return m_curveModel; }
    const LocalFrame& GetPlaneFrame() const { return m_planeFrame; }
    double GetCrossPosition() const { return m_axis.GetCrossPosition(); }
    void SetCrossPosition(double z) { m_axis.SetCrossPosition(z); }
    bool IsSinglePointMode() const { return m_singlePoint != 0; }
    // The one joint of a single-point outline; null otherwise.
    CPrPoint* GetSingleJoint() const;

protected:
    // One element of the current type bound to the axial base with the points the kind asks
    // for; null when the type cannot be created.
    CPrLine* CreateOutlineElement(int kind, const SectionKindSettings& settings);

private:
    // ---- building ----
    CPrLine* MakeOutlineElement(int kind, bool polarPoints, const SectionKindSettings& settings);
    bool BuildFromSettings(const SectionKindSettings& settings);
    bool AppendRingElements(const SectionKindSettings& settings);
    bool AddRepeatSymmetry();
    void FinishBuild();
    void RecomputeSinglePointMode();
    void ApplySinglePointColours();
    void ClearCurveSelection();
    void RebuildCells();

    // ---- meshing ----
    void InvalidateAt(int level);
    void FullRemesh();
    void PartialUpdate(int mode, bool clear);
    void FinishCovers(int mode, bool clear);
    void AttachCoverEdge(int edge, bool attach);
    // Consumes a folded-surface failure by remeshing; passes every other failure on.
    void RepairMeshing(ExceptMeshing& failure);
    template <class Step>
    void RunRepairing(Step step)
    {
        try {
            step();
        } catch (ExceptMeshing& failure) {
            RepairMeshing(failure);
        }
    }
    void KeepCoverFailure(int edge, ExceptMeshing& failure);
    // The box of this section's own surface: its outline's box over its knots, without its
    // children or its symmetric copies; and the step measured over it.
    void GetSurfaceBox(CViewVolume& box);
    double GetSurfaceStep();
    // Some cell of the grid passes the test (defined where the mesh is judged).
    template <class Test>
    bool AnyCell(Test test);
    // A cell left open by the last mesh: the surface has a hole there.
    bool HasOpenCell();
    // A cell with a facet turned against the normals it is drawn with, once every cell has
    // given its normals to the sides it shares.
    bool HasTurnedFacet();
    // Keeps the failure the first of the two shows (a hole before a turned facet), for the
    // host to see.
    void KeepCellFailures();
    // The failure becomes the stored meshing failure unless an equal one is stored already.
    void KeepFailure(const ExceptMeshing& failure);
    bool GatherModifiedIntervals();
    void UpdateSinglePointCurves();

    // ---- drawing ----
    void DrawCovers(CRenderDC* dc, CDrawParams* params);
    void DrawCrossPlane();
    void DrawCurveDecorations(CRenderDC* dc, CDrawParams* params);

    void LoadChecked();

    // (the IAxiEdit, IStripEdit, IKnotEdit and ISection faces come first; C3DSectionFaces)
    C3DSectionFaces m_faces{*this};
    int m_option0 = 0;
    CSectionAxiBase m_axis;
    LocalFrame m_planeFrame;
    CPrStrip m_outline;
    int m_elementCount = kDefaultElementCount;
    CString m_elementType;
    double m_radius = kDefaultRadius;
    CCellGrid m_grid;
    CCellFree* m_cover[kCoverableEdges] = {nullptr, nullptr};  // owned
    ModPrPoint m_curveModel;
    BYTE m_singlePoint = 0;
    // The points whose folded corner was repaired in the current remesh: a second fold there
    // cannot be mended by the same repair.
    std::vector<const CPrPoint*> m_repairedPoints;
};
