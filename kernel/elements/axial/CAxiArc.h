#pragma once
// An axial segment that follows a circular arc of signed curvature k in the (z, value) plane
// (k > 0 bulges below the chord running towards +z). All its geometry goes through one shared
// 2D arc: the segment is loaded into it (angle values unwrapped across the seam) and the 2D arc
// answers. Axial-arc operations must therefore not be interleaved.
#include "CAxiLine.h"
#include "StateStack.h"

class CMArc;

class CAxiArc : public CAxiLine {
    DECLARE_SERIAL(CAxiArc)

public:
    static constexpr int kElemType = 9;

    CAxiArc();
    CAxiArc(int pointKind, int knot, int pointMode);

    // ---- the segment interface ----
    bool MakeValid() override;
    int LimitCurvature() override;
    bool IsArc() const override { return true; }
    int SetEndValue(bool atStart, double value, bool record) override;
    bool CrossesZero() const override;
    int SetValueAt(double z, double value, bool record) override;
    int FindZAtValue(double value, double* z) const override;
    double GetCurvature() const override { return curvature; }
    double GetSlopeAt(double z) const override;
    bool IsGeometryValid() const override;
    bool Tessellate(double step, DoubleArray& positions) const override;
    bool ReverseCurvature() override;
    bool TakeCurvature(const CMLine* line) override;
    bool AssignEnds(const CAxiLine& other, int mode) override;
    bool ToMLine(CMLine& m) const override;
    CAxiLine* Create(int pointKind, int knot, int pointMode) const override;
    CAxiLine* SplitAt(double z) override;
    double GetMinValue(double* z) const override;
    double GetValueAt(double z) const override;
    int PassThrough(double z, double value, bool record, bool halfCircle) override;
    double GetValueAtParam(double t) const override;
    double GetMaxValue(double* z) const override;

    virtual int GetStateCapacity() const { return stateStack.GetCapacity(); }
    virtual void InitStateStack(int capacity) { stateStack.Init(capacity); }
    virtual void SetDefaultStackSize(WORD n) { stateStack.SetDefaultCapacity(n); }

    // ---- element vocabulary ----
    bool IsValid() override;
    bool IsModified() const override;
    bool Assign(const CElem* source) override;
    CElem* CopyTo(CElem* target) const override;
    CString GetTypeName() const override { return "Axial arc"; }
    int GetElemType() const override { return kElemType; }
    bool RestoreIfChanged() override { return stateStack.RestoreIfChanged(); }
    int GetStateCount() const override { return stateStack.GetCount(); }
    void PushState() override { stateStack.Push(); }
    void PopState() override { stateStack.Pop(); }
    bool DropState() override { return stateStack.Drop(); }
    void ClearStates() override { stateStack.Clear(); }
    void Serialize(CArchive& ar) override;

    // ---- the shared arc ----
    // Loads m with this segment; true when an angle end was unwrapped. With validate, m's
    // geometry is rebuilt and a failure throws CGeometryException.
    bool ToMArc(CMArc& m, bool validate) const;
    // 1 when the shared arc holds this segment; -1 (geometry status 2) when it cannot be built.
    int LoadSharedArc(bool validate) const;
    static CMArc& GetSharedArc();

    bool SetCurvature(double k);
    int PassThroughPoint(double z, double value, bool record, bool halfCircle);
    int PassThroughAngle(double z, double value, bool record, bool halfCircle);
    int FitThroughPoint(double z, double value, bool record) { return PassThroughPoint(z, value, record, true); }

private:
    static constexpr WORD kDefaultStackSize = 2;

    void CopyState(const CAxiArc& from) { AssignEnds(from, 0); }
    bool IsSameState(const CAxiArc& other) const;
    int GeometryFailed() const;

    double curvature = 0.0;
    StateStack<CAxiArc, &CAxiArc::CopyState, &CAxiArc::IsSameState> stateStack;
};
