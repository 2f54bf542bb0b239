#pragma once
// The base of every section kind. It holds what all sections share: the local frame (always in
// global coordinates) and the transform to the parent, the resolution that sets the mesh step,
// the bounding box, colours and material, the symmetries that repeat the section, six clip
// planes, the local axes frame, the child sections, the name and a stored meshing failure. It
// fixes the drawing order of a section tree, the update order, the section's record in the
// model file and the COM faces I3DObject, IMaterial, IClipArray and (through the symmetry
// array) ISymmetries.
//
// Ownership: a section owns its children through their COM count (one reference each, released
// by the destructor), its six clip planes and its symmetry array by value, and its stored
// meshing exception. The parent is not owned. A child that a host still holds when its parent
// goes away is left without a parent rather than with a dangling one.
#include <array>
#include <string>

#include "AttachTolerance.h"
#include "AxesFrame.h"
#include "CException.h"
#include "CSectionArray.h"
#include "CSymmetryArray.h"
#include "ClipPlane.h"
#include "Elem.h"
#include "Frame.h"
#include "GLColor.h"
#include "I3DObject.h"
#include "IClipArray.h"
#include "IMaterial.h"
#include "Material.h"
#include "ViewVolume.h"

class CDrawParams;
class CObList;
class CRenderDC;
class PersistVisitor;
class SectionKindSettings;
class Symmetry;

class CSection : public CElem {
    DECLARE_SERIAL(CSection)
public:
    static constexpr int kClipPlaneCount = 6;
    static constexpr int kDefaultResolution = 10;
    // The resolution sets the step as the section's extent over it, so a section's triangles
    // grow with its square: the default swept section makes about 13.5 r^2 of them, with a
    // heap peak of about 150 bytes each (556,198 triangles and 84 MB at resolution 200). At the
    // ceiling that is about 14 million triangles and 2 GB, a few minutes of meshing: the most a
    // file, a host or the user may ask of a machine of 24 GB.
    static constexpr int kMinResolution = 1;
    static constexpr int kMaxResolution = 1000;
    static bool IsAcceptedResolution(int resolution)
    {
        return resolution >= kMinResolution && resolution <= kMaxResolution;
    }
    // What a file that asks for more than the ceiling, or less than the floor, tells the user.
    static std::string ResolutionTooHighMessage(DWORD resolution);
    static std::string ResolutionTooLowMessage(LONG resolution);
    static constexpr double kDefaultStep = 1.25;
    static constexpr double kUnsetTolerance = -1.0;
    static constexpr double kNoLength = -1.0;
    // The most levels a tree of sections may have, a top-level section being level 1. The draw
    // saves the GL transform state once per level and a kind's surface pushes up to four more
    // attribute entries beneath the engine's own, while OpenGL promises an attribute stack of
    // only 16: a deeper tree could not be drawn right on every driver. Every walk of a tree
    // (read, update, draw, extent, store, release) recurses once per level, so the bound also
    // keeps each of them to a small, known share of the thread's stack.
    static constexpr int kMaxTreeDepth = 10;
    // What a reader that meets a deeper tree tells the user.
    static std::string TooDeepMessage();
    // GetRotationalSymmetry's answers.
    static constexpr int kNoRotation = 0;
    static constexpr int kAxialRotation = 1;
    static constexpr int kMirrorRotation = 2;

    CSection();
    ~CSection() override;
    CSection(const CSection&) = delete;
    CSection& operator=(const CSection&) = delete;

    // ---- CElem ----
    bool IsValid() override;
    CString GetTypeName() const override { return m_name; }
    using CElem::CopyFrom;
    using CElem::Update;

    // ---- the section's own virtual operations, in their fixed order ----
    virtual HRESULT QueryInterface(REFIID riid, void** ppv);
    virtual ULONG AddRef();
    virtual ULONG Release();
    virtual void DrawSurface(CRenderDC* dc, CDrawParams* params);
    virtual CSection* SplitAtCrossPosition() { return nullptr; }
    virtual void DetachFromParent();
    virtual void BuildMesh();
    virtual bool SetCurrent(bool on);
    virtual void GetExtents(CViewVolume& box);
    virtual bool AddChild(CSection* child);
    virtual int GetOption(int /*id*/) { return 0; }
    virtual void SetOption(int /*id*/, int /*value*/) {}
    virtual void GetTotalExtents(CViewVolume& box);
    virtual bool BuildDefault() { return true; }
    virtual void CopyFrom(const CSection* other);
    virtual bool Update(bool force);
    virtual double GetReservedLength() { return kNoLength; }
    virtual double GetLength() { return kNoLength; }
    virtual double GetMeasure() { return kNoLength; }
    virtual void ReservedOperation() {}
    virtual void Draw(CRenderDC* dc, CDrawParams* params);
    virtual void DrawDecorations(CRenderDC* dc, CDrawParams* params);
    virtual void EndDraw(CRenderDC* dc, CDrawParams* params);
    virtual bool CreateFromParams(const SectionKindSettings* /*settings*/) { return false; }
    virtual void SetAxisIntervals(int /*count*/) {}
    virtual bool CreateShape(int /*kind*/, bool /*flag*/, int /*count*/) { return false; }
    virtual bool UpdateSurface();
    virtual void Activate(bool on);

    // ---- tree ----
    void SetParent(CSection* parent);
    bool UpdateParentTransform();
    void RemoveChild(CSection* child);
    CSection* GetParent() const { return m_parent; }
    CSection* GetRoot();
    int GetChildCount() const { return m_children.GetSize(); }
    CSection* GetChild(int index) const { return m_children.GetSection(index); }
    bool IsDescendantOf(const CSection* ancestor) const;
    // The levels from the top-level section down to this one: 1 without a parent.
    int GetDepth() const;
    // The levels of the tree this section heads: 1 without children.
    int GetTreeHeight() const;
    void SetShowLocalAxesTree(bool show, bool skipSelf);
    void SetCurrentTree(CSection* current);
    void UpdateTree(bool force);
    bool IsChangedTree() const;
    void SetChanged(bool changed);
    bool IsChanged() const { return m_changed != 0; }

    // ---- frames ----
    // The frames of every descendant re-expressed in their parent's frame, and back: a move of
    // this section between the two carries the whole tree along.
    void SaveChildFrames();
    void RestoreChildFrames();
    // The three placements below are refused (false, nothing moved) when any frame they would
    // give the tree is one the model file's reader refuses (GeomArchiveHelper::IsReadable): a
    // value that is not finite, an origin beyond the bound of a valid frame.
    //
    // Places this section's origin at (x, y, z); the whole tree, from the top-level section
    // down, moves with it, so that the relative placement is kept.
    bool SetOrigin(double x, double y, double z);
    // Moves this section and every descendant by (vx, vy, vz).
    bool TranslateTree(double vx, double vy, double vz);
    // dAng in degrees about the line through point along direction (normalised here), this
    // section's descendants carried along. A direction too short to normalise, or not finite,
    // names no axis.
    bool RotateTree(double dAng, const SMat& point, const SMat& direction);
    LocalFrame& GetLocalFrame() { return m_localFrame; }
    const LocalFrame& GetLocalFrame() const { return m_localFrame; }
    // Column-major, ready for glMultMatrixd; zeros without a parent.
    const double* GetParentTransform() const { return m_parentTransform; }

    // ---- drawing ----
    void ApplyTransform();
    void ApplyClipPlanes(bool on, bool childPlanes);
    void PushActive();
    void EndSurface(CDrawParams* params);
    void ApplyMaterial();
    void DrawOwnClipDiscs();
    void DrawChildren(CRenderDC* dc, CDrawParams* params);
    void DrawOwn(CRenderDC* dc, CDrawParams* params);
    bool IsDrawing() const { return m_drawing != 0; }

    // ---- extent and step ----
    void ResetBuilt();
    void SetBox(const CViewVolume& box) { m_box.Assign(box); }
    void GetBox(CViewVolume& box) const { box.Assign(m_box); }
    void ComputeStep();
    bool SetResolution(int resolution);
    int GetResolution() const { return m_resolution; }
    double GetStep() const { return m_step; }
    double GetTolerance() const { return m_tolerance; }
    void SetAxesLength(const CViewVolume& box);

    // ---- settings ----
    bool SetName(const CString& name);
    const CString& GetName() const { return m_name; }
    bool IsPersistent() const { return m_persist != 0; }
    void SetPersistent(bool persist) { m_persist = persist ? 1 : 0; }
    bool IsClippingOff() const { return m_clippingOff != 0; }
    void SetClippingOff(bool off) { m_clippingOff = off ? 1 : 0; }
    bool IsUseColor() const { return m_useColor != 0; }
    void SetUseColor(bool use) { m_useColor = use ? 1 : 0; }
    bool IsShowLocalAxes() const { return m_showLocalAxes != 0; }
    void SetShowLocalAxes(bool show) { m_showLocalAxes = show ? 1 : 0; }
    char GetOrientation() const { return m_orientation; }
    void SetOrientation(char code) { m_orientation = code; }
    bool IsMeshBuilt() const { return m_meshBuilt != 0; }
    void SetMeshBuilt(bool built) { m_meshBuilt = built ? 1 : 0; }
    bool IsGeometryCurrent() const { return m_geometryCurrent != 0; }
    void SetGeometryCurrent(bool current) { m_geometryCurrent = current ? 1 : 0; }
    CColorPair& GetColors() { return m_colors; }
    CMaterial& GetMaterial() { return m_material; }
    const CMaterial& GetMaterial() const { return m_material; }
    CAxesFrame& GetLocalAxes() { return m_localAxes; }
    CSymmetryArray* GetSymmetries() { return &m_symmetries; }
    ClipPlane* GetClipPlanes() { return m_clipPlanes.data(); }
    ClipPlane& GetClipPlane(int index) { return m_clipPlanes.at(static_cast<size_t>(index)); }
    int GetAxialRepeatCount();
    int GetRotationalSymmetry(Symmetry** out);

    // ---- the stored meshing failure ----
    CException* GetError() const { return m_error; }
    // Takes ownership of error, deleting the one stored before.
    void SetError(CException* error);
    void ClearError();

    // ---- model file ----
    void Serialize(CArchive& ar) override;
    void SerializeShared(PersistVisitor& visitor, CArchive& ar);
    void AfterLoad();

    // ---- COM ----
    LONG GetRefCount() const { return m_refCount; }
    I3DObject* Get3DObjectFace() { return &m_objectFace; }
    IMaterial* GetMaterialFace() { return &m_materialFace; }
    IClipArray* GetClipArrayFace() { return &m_clipArrayFace; }

protected:
    // Copies the fields CopyFrom lists, whatever the other section's kind.
    void CopySectionFields(const CSection& other);

private:
    void PlaceAndAddChildren(CViewVolume& box);

    class ObjectFace : public I3DObject {
    public:
        explicit ObjectFace(CSection& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT GetOrigin(double* x, double* y, double* z) override;
        HRESULT SetOrigin(double x, double y, double z) override;
        HRESULT GetAxis(int nAxis, double* x, double* y, double* z) override;
        HRESULT Translate(double vx, double vy, double vz) override;
        HRESULT Rotate(double dAng, double xAxis, double yAxis, double zAxis, double vxDirAxis, double vyDirAxis,
                       double vzDirAxis) override;

    private:
        // The face of the top ancestor, which answers for the whole tree.
        I3DObject* Root();
        CSection& m_section;
    };

    class MaterialFace : public IMaterial {
    public:
        explicit MaterialFace(CSection& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT GetColor(int nComponent, float* pfRed, float* pfGreen, float* pfBlue) override;
        HRESULT SetColor(int nComponent, float fRed, float fGreen, float fBlue) override;
        HRESULT GetAlpha(int nComponent, float* pfAlpha) override;
        HRESULT SetAlpha(int nComponent, float fAlpha) override;
        HRESULT GetShininess(float* pf) override;
        HRESULT SetShininess(float f) override;

    private:
        CSection& m_section;
    };

    class ClipArrayFace : public IClipArray {
    public:
        explicit ClipArrayFace(CSection& section) : m_section(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_section.AddRef(); }
        ULONG Release() override { return m_section.Release(); }
        HRESULT IsEnabled(int nPlane, BOOL* pbEnabled) override;
        HRESULT Enable(int nPlane, BOOL bEnable) override;
        HRESULT GetClipPlane(int nPlane, IClipPlane** ppIPlane) override;

    private:
        CSection& m_section;
    };

    void ReleaseChildren();
    void CopySymmetries(const CSection& other);
    static CSection* ReadParent(CArchive& ar);
    void LoadRecord(CArchive& ar);
    void ListSharedPlanes(PersistVisitor& visitor);
    void StoreRecord(CArchive& ar);
    double ClipDiscRadius();
    void DrawSymmetryCopies(CRenderDC* dc, CDrawParams* params);
    static bool DrawsOnlyTheOriginal(const Symmetry& symmetry);

    ObjectFace m_objectFace{*this};
    MaterialFace m_materialFace{*this};
    ClipArrayFace m_clipArrayFace{*this};
    CViewVolume m_box;
    CException* m_error = nullptr;  // owned
    double m_step = kDefaultStep;
    double m_tolerance = kUnsetTolerance;
    CSection* m_parent = nullptr;  // not owned
    int m_resolution = kDefaultResolution;
    BYTE m_useColor = 0;
    BYTE m_showLocalAxes = 1;
    char m_orientation = 'u';
    BYTE m_persist = 1;
    // Also the hidden flag: the kinds draw no surface while it is set.
    BYTE m_clippingOff = 0;
    CColorPair m_colors;
    CMaterial m_material;
    CSymmetryArray m_symmetries;
    BYTE m_meshBuilt = 0;
    BYTE m_geometryCurrent = 0;
    CAxesFrame m_localAxes;
    CSectionArray m_children;
    std::array<ClipPlane, kClipPlaneCount> m_clipPlanes;
    CString m_name;
    BYTE m_lightingWasOn = 1;
    BYTE m_drawing = 0;
    LocalFrame m_localFrame;
    BYTE m_changed = 0;
    LONG m_refCount = 1;
    double m_parentTransform[16] = {};
};
