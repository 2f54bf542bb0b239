#pragma once
// An axial point whose value is an angle on the circle, always kept in (-pi, pi]: a full turn
// adds nothing, and interpolation takes the shorter way round across the seam.
#include "AngleValue.h"
#include "CAxiPointBase.h"
#include "StateStack.h"

class CAxiPointS1 : public CAxiPointBase {
    DECLARE_SERIAL(CAxiPointS1)

public:
    static constexpr int kElemType = 7;

    CAxiPointS1() : stateStack(*this, kDefaultStackSize) {}
    CAxiPointS1(const CAxiPointS1&) = delete;
    CAxiPointS1& operator=(const CAxiPointS1&) = delete;

    bool IsPeriodic() const override { return true; }
    double GetInterpolated(const CAxiPointBase& other, double t) const override;
    double GetValue() const override { return angle.Get(); }
    bool AddValue(double delta, bool record) override;
    bool SetValue(double v, bool record) override;

    bool IsValid() override;
    int GetElemType() const override { return kElemType; }
    bool RestoreIfChanged() override { return stateStack.RestoreIfChanged(); }
    int GetStateCount() const override { return stateStack.GetCount(); }
    void PushState() override { stateStack.Push(); }
    void PopState() override { stateStack.Pop(); }
    bool DropState() override { return stateStack.Drop(); }
    void ClearStates() override { stateStack.Clear(); }
    // The angle is stored in radians and normalised on load.
    void Serialize(CArchive& ar) override;

    virtual int GetStateCapacity() const { return stateStack.GetCapacity(); }
    virtual void InitStateStack(int capacity) { stateStack.Init(capacity); }
    virtual void SetDefaultStackSize(WORD n) { stateStack.SetDefaultCapacity(n); }

private:
    static constexpr WORD kDefaultStackSize = 1;

    void CopyState(const CAxiPointS1& from) { Assign(from, false); }

    AngleValue angle;
    StateStack<CAxiPointS1, &CAxiPointS1::CopyState, &CAxiPointBase::IsEqual> stateStack;
};
