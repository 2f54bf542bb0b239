#pragma once
// A point of a swept section's outline whose position in the section plane varies along the
// axis: each coordinate is a profile over the axis's knots (x and y, or for a polar point the
// radius and the periodic polar angle). Over each knot interval the point traces a surface
// curve; the curve strip keeps them. Points are the joints of an outline and the ends of its
// segments; a point shared by two segments is one object, kept alive by its reference count.
//
// COM: the IElement part (two parameters, the coordinates at the axis's cross position) is made
// by the com library (ElementFaces) on first request and owned here; the IElementComp part
// hands out each coordinate's profile as an IStrip, whose references keep the point alive.
#include <memory>

// The strip's inline constructor needs its element types complete.
#include "AxiPoint3D.h"
#include "CByteArray.h"
#include "CLnPoint.h"
#include "CLnPointStrip.h"
#include "CPrElem.h"
#include "CProfile.h"
#include "ElementCompFace.h"
#include "IElementComp.h"

class Box2D;
class C2DPoint;
class CDrawParams;
class CLnPoint;
class CRenderDC;
class CViewVolume;
class OwnedElementFace;
class SMat;

class CPrPoint : public CPrElem {
    DECLARE_SERIAL(CPrPoint)

public:
    static constexpr int kCartesian = 0;
    static constexpr int kPolar = 1;
    static constexpr char kSmoothJoint = '1';
    static constexpr char kCornerJoint = '0';
    static constexpr int kComponentNameSize = 15;

    CPrPoint();
    explicit CPrPoint(int kind);
    // Each profile gets one segment per knot interval of segmentKind (1 arcs, else lines).
    CPrPoint(int kind, int segmentKind, CAxiBase* axis);
    ~CPrPoint() override;
    CPrPoint(const CPrPoint&) = delete;
    CPrPoint& operator=(const CPrPoint&) = delete;

    // ---- element slots ----
    CString GetTypeName() const override { return "3D Curve"; }
    void AcceptChanges() override;
    void RevertChanges(bool clear) override;
    void Revert() override { RevertChanges(true); }
    CElem* CopyTo(CElem* target) const override;
    bool IsModified() const override { return m_modified != 0; }
    void SetModified(bool flag) override;
    void Serialize(CArchive& ar) override;
    // Hands over the elements of both coordinate profiles.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- profile element slots ----
    void SetAxis(CAxiBase* axis) override;
    // out must be a C2DPoint (otherwise false); Cartesian.
    bool GetCrossection(double z, CElem& out) override;
    void UpdateParamNames() override;
    void GetParameters(CObArray& out) override;

    // ---- geometry ----
    // raw keeps a polar point's (radius, angle). Throws CGeometryException for a radius below
    // the allowed dip.
    bool GetCrossection(double z, C2DPoint& out, bool raw);
    void GetCrossPointXY(double z, SMat& out);
    // Whether the point is polar.
    bool GetKnotXY(int k, C2DPoint& out, bool raw) const;
    double GetKnotDistance(const CPrPoint& other, bool smallest) const;
    void GetBoundingBox(Box2D& box);
    void GetBoundingBox3D(CViewVolume& box);
    int GetSegmentCount() const { return m_first.GetSegmentCount(); }
    // which 0 or 1: that profile; below 0: either; above 1: 0.
    int HasArcSegments(int which) const;

    // ---- editing: 1 changed, 0 nothing to do, -1 refused ----
    int SetCoordinate(int which, double value);
    bool SetCoordinates(double x, double y);
    int SetCoordinateAt(int which, double z, double value);
    int PassThrough(double z, const C2DPoint& p, bool raw);
    bool Translate(double dx, double dy);
    void SetJointFlag(bool on);
    bool IsJointFlagOn() const { return m_jointFlag == kSmoothJoint; }
    char GetJointFlag() const { return m_jointFlag; }
    // The flag character as given, without a change mark: the strip resets all its joints so.
    void StoreJointFlag(char flag) { m_jointFlag = flag; }
    void InsertKnot(int index, double z);
    void InsertKnotInProfiles(int index, double z);
    void SplitAt(double z, int knot, CPrPoint& tail);
    void ResetSegments();
    // Whether knot k's flag is 0 (a crease across the section there); a knot beyond the
    // flags reads as smooth.
    bool IsKnotFlagOff(int k) const;
    int GetKnotFlagCount() const { return m_knotFlags.GetSize(); }

    // ---- build and state ----
    // Not the element slot Update(), which stays the element's.
    using CElem::Update;
    bool Update(bool force);
    void Rebuild();
    void AttachCurves();
    void AttachCurve(int i, CLnPoint& curve);
    // A new curve attached to interval i; the caller owns it.
    CLnPoint* CreateCurve(int i);
    CLnPoint* GetCurve(int i) const;
    CLnPointStrip& GetCurveStrip() { return m_curves; }
    void UpdateCurves();
    void ResetCurveTables();
    void UpdateLevel(int n);
    bool IsBuilt() const { return IsGeometryValid(); }
    // Not the element slot: callers through CElem keep the element's own test.
    using CElem::IsValid;
    bool IsValid() const;
    bool IsConsistent(bool deep) const;
    bool IsPolar() const { return GetMode() == kPolar; }
    bool IsCartesian() const { return !IsPolar(); }
    int GetMode() const { return m_second.GetMode() == CProfile::kAngleMode ? kPolar : kCartesian; }
    bool UpdateModified();
    void ClearModified();
    bool IsKnotModified(int knot, bool joint) const;
    bool SetSelected(bool flag);
    void Draw(CRenderDC* dc, CDrawParams* params);

    CProfile& GetProfile(int which) { return which == 0 ? m_first : m_second; }
    const CProfile& GetProfile(int which) const { return which == 0 ? m_first : m_second; }

    // ---- COM ----
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    // Deletes the point when the count reaches 0.
    ULONG Release();
    LONG GetRefCount() const { return m_refCount; }
    IElementComp* GetComponentInterface() { return &m_compFace; }
    // The IElement part; null without a com library.
    IElement* GetElementInterface();

    // What the IElement part answers, shared by both string builds.
    // "Component0" or "Component1" (a negative index gives the first).
    CString GetComponentName(int index) const;
    HRESULT GetParamId(const char* name, int* id) const;
    // The profile's value at the axis's cross position.
    double GetComponentValue(int index) const;
    // SetCoordinateAt at the axis's cross position.
    int SetComponentValue(int index, double value);
    HRESULT GetParamComponent(int index, IStrip** ppIStrip);

private:
    static bool IsAcceptedValue(int which, double value, bool polar);
    bool AcceptsCoordinates(double x, double y) const;
    double CrossPosition() const;
    void LoadRecord(CArchive& ar);
    void StoreFlags(CArchive& ar) const;

    std::unique_ptr<OwnedElementFace> m_elementFace;  // made on first request
    char m_componentName[kComponentNameSize] = "Component0";
    ElementCompFace<CPrPoint> m_compFace{*this};
    LONG m_refCount = 1;
    CByteArray m_knotFlags;
    CProfile m_first;
    CProfile m_second;
    char m_jointFlag = kSmoothJoint;
    CLnPointStrip m_curves;
};
