#pragma once
// The arc segment of a swept section's outline: in every cross-section a circular arc between
// the start and end points' positions, with a curvature that varies along the axis as a
// profile. In radius mode the profile holds the radius and the curvature is its reciprocal.
// Its surface patches are arc patches (CLnArc), each reading the profile's axial element of
// its interval. It also answers IParamRange: the admissible range of its one parameter at the
// axis's cross position.
#include "ComGuard.h"
#include "CPrLine.h"
#include "CProfile.h"
#include "IParamRange.h"

class CMArc;
class Interval;

class CPrArc : public CPrLine {
    DECLARE_SERIAL(CPrArc)

public:
    // Radius given to a flattened arc in radius mode (a near-straight arc).
    static constexpr double kFlatRadius = 900.0;

    CPrArc();
    ~CPrArc() override;

    // ---- element vocabulary ----
    bool IsValid() override;
    CString GetTypeName() const override { return "Arc Patch"; }
    void AcceptChanges() override;
    void RevertChanges(bool clearModified) override;
    void Revert() override { RevertChanges(true); }
    CElem* CreateNew() const override;
    CElem* CopyTo(CElem* target) const override;
    bool Assign(const CElem* source) override;
    bool IsModified() const override;
    void SetModified(bool modified) override;
    bool Update() override;
    // The segment record, the curvature profile in place, u32 radius mode, the built byte.
    void Serialize(CArchive& ar) override;
    // Hands over both end points and the elements of the curvature profile.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- profile element slots ----
    void SetAxis(CAxiBase* axis) override;
    // Only for which == the curvature profile: the admissible range at z (radius mode: the
    // inverted range of reciprocals).
    bool GetCrossRange(double z, CProfile* which, Interval& out) override;
    // out must be a CMArc: GetCrossection(z, CMArc&).
    bool GetCrossection(double z, CElem& out) override;
    void UpdateParamNames() override;
    void GetParameters(CObArray& out) override;

    // ---- segment slots ----
    bool InitCurvature() override;
    bool IsConsistent(bool deep) override;
    void MakeFlat() override;
    void RebuildSurfaceElements() override { AttachCurvatureElements(true); }
    // The box of the cross arcs taken at BoxSampleCount(axis length) + 1 even places along the axis.
    bool GetBoundingBox(Box2D& box, bool sampled) override;
    // Intervals of the sampled box over an axis of that length: one per published mesh step,
    // no more than the published resolution can use, at least two.
    static int BoxSampleCount(double axisLength);
    void InsertKnot(int index, double z) override;
    void SplitAt(double z, int knot, CPrLine& tail) override;
    bool IsKnotModified(int knot, int side) override;
    void AssignEnds(const CPrLine& other, int mode) override;
    bool CheckGeometry(int from, int to) override;
    void AttachSurfaceElement(CLnLine& patch, int i) override;
    bool UpdateModified(bool deep) override;
    bool ValidateAt(double z, const C2DPoint& p, bool atStart) override;
    void NotifyKnotInserted(int index, double z) override { InsertKnot(index, z); }
    void ClearModified() override;
    void CreatePoints(int kind, int mode) override;
    void InitPoints(int kind, int mode) override;
    void Refresh(bool keep) override;
    // Negative: refused; 1 when the points or the curvature changed, else 0.
    int PassThrough(double z, CMLine& cross) override;
    CMLine* CreateCrossElement(int kind) override;
    CLnLine* CreateSurfaceElement(int i, int mode) override;
    // The same arcs run the other way: the curvature (or radius) changes sign with the ends.
    void Reverse() override;

    // ---- geometry ----
    // The end points, then the curvature at z; false only when the centre cannot be computed.
    bool GetCrossection(double z, CMArc& out);
    void GetCrossArcBox(double z, Box2D& box);

    // ---- curvature ----
    void SetRadiusMode(bool on);
    bool IsRadiusMode() const { return radiusMode != 0; }
    // The name its curvature parameter goes by: "Radius" in radius mode, else "Curvature".
    const char* GetCurvatureParamName() const { return IsRadiusMode() ? "Radius" : "Curvature"; }
    CProfile& GetCurvatureProfile() { return curvature; }
    const CProfile& GetCurvatureProfile() const { return curvature; }
    // The curvature at z from the profile value (radius mode: the reciprocal, unbounded with
    // the value's sign at a zero radius).
    double GetCurvatureAt(double z) const;
    // The profile's value limits from the end points' closest approach (see the .cpp).
    void SetCurvatureLimits();
    void AttachCurvatureElements(bool rebuild);

    // ---- IParamRange, string-free ----
    // The face guards these: a cross position at which a point cannot be placed throws.
    IParamRange* GetParamRangeFace() { return &paramRangeFace; }
    HRESULT GetParamRange(int nParam, int iRange, double* pMin, double* pMax);
    HRESULT GetParamRangeCount(int nParam, int* pCount);

private:
    class ParamRangeFace final : public IParamRange {
    public:
        explicit ParamRangeFace(CPrArc& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return owner.AddRef(); }
        ULONG Release() override { return owner.Release(); }
        HRESULT GetParamRange(int nParam, int iRange, double* pMin, double* pMax) override
        {
            return ComGuard([&] { return owner.GetParamRange(nParam, iRange, pMin, pMax); });
        }
        HRESULT GetFirstParamRange(int nParam, double* pMin, double* pMax) override
        {
            return GetParamRange(nParam, 0, pMin, pMax);
        }
        HRESULT GetParamRangeCount(int nParam, int* pCount) override
        {
            return ComGuard([&] { return owner.GetParamRangeCount(nParam, pCount); });
        }

    private:
        CPrArc& owner;
    };

    void TakeCurvatureOf(const CElem* other);

    ParamRangeFace paramRangeFace{*this};
    CProfile curvature;
    BYTE radiusMode = 0;
};
