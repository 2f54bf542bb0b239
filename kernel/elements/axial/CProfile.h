#pragma once
// A piecewise function of the axial position: one axial segment per knot interval of an axial
// base, joined at one axial point per knot. Coordinates of outline points, arc curvatures and
// the components of the bundle morphism all vary along the axis as profiles. Every evaluation
// makes the profile's own axis the current one for its duration (AxiBaseScope), so profiles
// over different axes can call each other.
#include "AngleInterval.h"
#include "CAxiBase.h"
#include "CAxiLine.h"
#include "CObArray.h"
#include "CString.h"
#include "IStrip.h"

class CPrElem;

class CProfile : public CObArray {
    DECLARE_SERIAL(CProfile)

public:
    static constexpr int kPlainMode = 0;
    static constexpr int kAngleMode = 1;

    CProfile();
    ~CProfile() override;
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    void SetAxis(CAxiBase* a) { axis = a; }
    CAxiBase* GetAxis() const { return axis; }
    bool SetAxisAndInit(CAxiBase* a);
    bool EnsureInitialized();
    void BuildSegments(int segmentKind);
    void BuildSegmentsLike(const CProfile* pattern);
    void DeleteAll();
    bool IsInitialized() const { return initialised != 0; }

    int GetSegmentCount() const { return GetSize(); }
    int GetKnotPointCount() const { return knots.GetSize(); }
    CAxiLine* GetSegment(int i) const;
    CAxiPointBase* GetKnotPoint(int i) const;

    double GetValue(double z) const;
    double GetKnotValue(int i) const;
    int GetMode() const { return mode; }
    bool SetMode(int m);
    void SetLimits(double lo, double hi) { limits.Set(lo, hi); }
    const AngleInterval& GetLimits() const { return limits; }
    const CString& GetName() const { return name; }
    void SetName(const char* text) { name = text; }

    bool SetConstant(double value);
    bool SetConstantValue(double value) { return SetConstant(value); }
    bool AddToAll(double delta);
    // The function mirrored about 0: every knot value and every axial arc's bend change sign.
    // True when anything changed.
    bool Negate();
    CElem* FindElementAt(double z) const;

    // Edits: 1 changed, 0 nothing to do, -1 impossible (no axis, a knot outside the profile, an
    // arc that cannot pass through the point or would stop being a function of z).
    int SetValueAt(double z, double value);
    int SetValueAtZ(double z, double value, bool record);
    int SetValueAtIfChanged(double z, double value);
    int SetKnotValueAt(int knot, double value, bool record);
    int SetValueInInterval(int i, double z, double value, bool record, bool fitHalfCircle);

    // Splits segment index - 1 at z, interpolating over whatever axial base is current; the
    // caller inserts the knot into the base afterwards.
    void InsertKnot(int index, double z);
    bool SplitAt(double z, int knot, CProfile* tail);

    void GetNeighbours(int knot, CAxiLine** before, CAxiLine** after) const;
    void SetSegment(CAxiLine* s);
    bool SetSegmentClass(const CRuntimeClass* cls, int i);
    bool IsSegmentArc(int i) const;
    int HasArcSegments() const;
    double GetMinValue() const;
    void GetValueRange(AngleInterval& r) const;
    bool IsConsistent(bool deep) const;

    bool IsModified() const;
    bool IsKnotModified(int i, bool joint) const;
    bool UpdateModified();
    void SetModified(bool flag);
    void ClearModified();
    void AcceptChanges();
    void RevertChanges(bool clear);
    void Revert() { RevertChanges(true); }
    void Reset();

    bool CopyFrom(const CProfile& other);
    bool Copy(const CProfile& other) { return CopyFrom(other); }

    // The record: name, mode, the knot points, then the segments (whose end points therefore
    // come back as references to the knot points). A load replaces this profile only when the
    // whole record was read and forms a consistent chain on its own knot points.
    void Serialize(CArchive& ar) override;
    // Hands over the segments and the knot points, which the profile then no longer holds.
    void TakeApart(std::vector<CObject*>& parts) override;
    // Whether every knot point and every segment interval lies on knots 0 ... count - 1.
    bool RefersOnlyToKnotsBelow(int count) const;

    // The smooth-joint edit between two arcs, through the outline strip of two arcs that all
    // profiles share (ProfileScratchStrip): PrepareSmoothJoint loads the segments before and
    // after knot into its arcs; ApplySmoothJoint writes the strip's points and curvatures back,
    // and only when it holds this profile's joint at knot.
    void PrepareSmoothJoint(int knot);
    bool ApplySmoothJoint(int knot);
    // Builds the shared strip when no edit has built it yet and forgets any joint loaded into
    // it; the element-type registration calls it at module start-up. Calling it again is safe.
    static void InitScratchStrip();

    // Exchanges the stored part (segments, knot points, name, mode, initialised and modified
    // bytes) with other; axis and limits stay. A record read into a scratch profile is taken
    // over in one step.
    void SwapRecord(CProfile& other);

    // ---- COM ----
    // The strip face counts its own references; the owner holds the first. A profile that
    // carries a parameter of an outline element is handed to hosts by that element
    // (IElementComp): each reference beyond the owner's then also holds the element through
    // counted, so the element lives as long as a host holds its profile, and once the element
    // has left its outline (detached) the face answers ERROR_INTERNAL_ERROR like the element's
    // own faces.
    void SetCarrier(const CPrElem* element, IUnknown* counted);
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    IStrip* GetStripInterface() { return &stripFace; }
    LONG GetRefCount() const { return refCount; }

private:
    class XStrip final : public IStrip {
    public:
        explicit XStrip(CProfile& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return owner.AddRef(); }
        ULONG Release() override { return owner.Release(); }
        HRESULT GetJointCount(int* pnCount) override;
        HRESULT GetElement(int index, BOOL segment, IElement** ppIElem) override;
        HRESULT IsClosed(BOOL* pbClosed) override;

    private:
        CProfile& owner;
    };

    void BuildChain(const CProfile* pattern, int segmentKind);
    CAxiPointBase* NewKnotPoint(const CAxiPointBase& from) const;
    void LinkKnot(int i, CAxiPointBase* p);
    bool ResetArcCurvatures();
    int SetSmoothJoint(int knot, double value, CAxiLine* before, CAxiLine* after);
    int SetJointThroughNeighbour(double value, bool record, CAxiLine* before, CAxiLine* after);
    void LoadRecord(CArchive& ar);
    bool IsCarrierDetached() const;

    XStrip stripFace{*this};
    LONG refCount = 1;
    BYTE modified = 0;
    CString name;
    CObArray knots;
    int mode = kPlainMode;
    AngleInterval limits;
    BYTE initialised = 0;
    CAxiBase* axis = nullptr;
    BYTE owns = 1;
    const CPrElem* carrier = nullptr;  // not owned: the element owns this profile
    IUnknown* carrierCount = nullptr;
};
