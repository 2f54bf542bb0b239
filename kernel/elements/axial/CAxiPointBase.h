#pragma once
// The value of a profile at one knot of the axial base, the knot named by its index. The value
// is real (CAxiPoint) or an angle on the circle (CAxiPointS1); this base is the vocabulary
// through which axial segments and profiles use either kind. Knot positions come from the model
// context's current axial base.
#include "Elem.h"

class C2DPoint;

class CAxiPointBase : public CElem {
    DECLARE_SERIAL(CAxiPointBase)

public:
    static constexpr int kElemType = 5;
    static constexpr int kRealKind = 0;
    static constexpr int kAngleKind = 1;

    CAxiPointBase() = default;

    using CElem::Assign;

    // ---- appended in this slot order ----
    virtual double* GetValuePtr() { return nullptr; }
    virtual void SetKnotIndex(int index) { knotIndex = index; }
    // Takes other's knot index and value; false when the two are equal already.
    virtual bool Assign(const CAxiPointBase& other, bool record);
    virtual bool IsPeriodic() const { return false; }
    virtual double GetInterpolated(const CAxiPointBase& other, double t) const;
    virtual double GetValue() const { return 0.0; }
    virtual bool AddValue(double delta, bool record);
    virtual bool SetValue(double v, bool record);

    // ---- element vocabulary ----
    CString GetTypeName() const override { return "Axial point"; }
    int GetElemType() const override { return kElemType; }
    CElem* CreateNew() const override;
    void CopyFrom(const CElem* source) override;
    // Also true while the current axial base marks this point's knot as moved.
    bool IsModified() const override;
    void Serialize(CArchive& ar) override;

    int GetKnotIndex() const { return knotIndex; }
    bool IsEqual(const CAxiPointBase& other) const;
    CAxiPointBase* Clone() const;
    // p := (z of the knot, value) of the current axial base, coordinate by coordinate.
    bool UpdatePoint(C2DPoint& p) const;

protected:
    int knotIndex = 0;
};

// kind 0: a CAxiPoint, 1: a CAxiPointS1; null for any other kind.
CAxiPointBase* CreateAxiPoint(int kind);
