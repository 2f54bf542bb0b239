#pragma once
// One piece of a profile: the function of the axial position z over knot interval i of the
// current axial base, running linearly between the values of its two axial points. The arc
// CAxiArc derives from it. Inside a profile neighbouring segments share their joint point and
// the profile owns the points; a segment deletes its points only when it owns them (mode 4).
//
// z positions come from the model context's current axial base: evaluate while the profile's
// axis is current (AxiBaseScope). Without one the segment spans [0, 1].
#include "CAxiPointBase.h"
#include "CLineElem.h"

class CMArc;
class CMLine;
class DoubleArray;
class Interval;

class CAxiLine : public CLineElem {
    DECLARE_SERIAL(CAxiLine)

public:
    static constexpr int kElemType = 8;
    // Point modes: 0 none, 1 a new start, 2 a new end, 3 both, 4 both and owned.
    static constexpr int kOwnedPoints = 4;
    // The interval index of a segment not yet placed on an axial base.
    static constexpr int kNoInterval = -1;
    // FindZAtValue's answer for a constant segment at that value.
    static constexpr int kConstantMatch = 0x7FFFFFFF;

    CAxiLine() = default;
    CAxiLine(int pointKind, int knot, int pointMode);
    ~CAxiLine() override;
    CAxiLine(const CAxiLine&) = delete;
    CAxiLine& operator=(const CAxiLine&) = delete;

    // ---- appended after Draw, in this slot order ----
    virtual bool MakeValid() { return false; }
    virtual int LimitCurvature() { return 0; }
    virtual bool IsArc() const { return false; }
    // -1 without that point; 1 when it changed, else 0.
    virtual int SetEndValue(bool atStart, double value, bool record);
    virtual bool CrossesZero() const;
    virtual int SetValueAt(double z, double value, bool record);
    // 0: no crossing; 1: *z found; kConstantMatch: constant at that value, *z the start. An arc
    // writes up to two positions: z must then hold two.
    virtual int FindZAtValue(double value, double* z) const;
    virtual double GetCurvature() const { return 0.0; }
    virtual double GetSlopeAt(double z) const;
    virtual bool IsGeometryValid() const { return true; }
    virtual bool Tessellate(double step, DoubleArray& positions) const;
    virtual bool ReverseCurvature() { return false; }
    virtual bool TakeCurvature(const CMLine* line);
    virtual bool AssignEnds(const CAxiLine& other, int mode);
    virtual bool ToMLine(CMLine& m) const;
    // Point modes of Init and Create: which end points are made anew.
    static constexpr int kNewStart = 1;
    static constexpr int kNewEnd = 2;
    static constexpr int kBothEnds = kNewStart | kNewEnd;
    virtual void Init(int pointKind, int knot, int pointMode);
    virtual CAxiLine* Create(int pointKind, int knot, int pointMode) const;
    // Used after a knot was inserted at z inside this interval (the base holding it at
    // knotIndex + 1): the new segment covers the rest; the caller owns it.
    virtual CAxiLine* SplitAt(double z);
    virtual double GetMinValue(double* z) const;
    virtual void Refresh() {}
    virtual double GetValueAt(double z) const;
    virtual int PassThrough(double z, double value, bool record, bool halfCircle);
    virtual double GetValueAtParam(double t) const;
    virtual double GetMaxValue(double* z) const;

    // ---- element vocabulary ----
    void Draw() override;
    bool IsValid() override;
    bool IsModified() const override;
    bool Assign(const CElem* source) override;
    CElem* CopyTo(CElem* target) const override;
    CString GetTypeName() const override { return "Axial line"; }
    int GetElemType() const override { return kElemType; }
    void Serialize(CArchive& ar) override;
    // Hands over both end points; the segment then owns none.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- interval and ends ----
    int GetKnotIndex() const { return knotIndex; }
    CAxiPointBase* GetStart() const { return start; }
    CAxiPointBase* GetEnd() const { return end; }
    double GetStartZ() const;
    double GetEndZ() const;
    double GetStartValue() const;
    double GetEndValue() const;
    bool IsEndModified(bool deep) const;
    bool UpdateModified();
    double ClampZ(double z) const;
    void GetValueRange(Interval& r) const;

protected:
    struct EndValues {
        double start;
        double end;
    };
    // The end values, an angle segment across the seam unwrapped the short way.
    EndValues GetUnwrappedValues() const;
    // Reads the whole record (and the arc's curvature when asked) before anything is replaced;
    // a failure deletes what this read created and leaves the segment as it was.
    void LoadSegment(CArchive& ar, double* curvature);
    void DeleteOwnedPoints();
    double ParamAt(double z) const;
    bool HasBothPoints() const { return start != nullptr && end != nullptr; }
    // Takes other's points: shared when this segment does not own its points, else their values.
    void TakePoints(const CAxiLine& other);

    int knotIndex = kNoInterval;
    CAxiPointBase* start = nullptr;
    CAxiPointBase* end = nullptr;
};

// segmentKind 1: a CAxiArc; any other: a CAxiLine. The caller owns it.
CAxiLine* CreateAxiElement(int segmentKind, int pointKind, int knot, int pointMode);
