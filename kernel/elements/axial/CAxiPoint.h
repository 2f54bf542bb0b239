/*
 * Ties the value to a stack of snapshots owned by the point. The state methods forward to
 * stateStack, which is given CopyState for copying and IsEqual for comparing. CopyState assigns
 * without recording, so taking or restoring a snapshot does not push another one.
 */
#pragma once
// An axial point with a plain real value ("CrossValue" to scripting hosts).
#include "CAxiPointBase.h"
#include "StateStack.h"

class CAxiPoint : public CAxiPointBase {
    DECLARE_SERIAL(CAxiPoint)

public:
    static constexpr int kElemType = 6;

    CAxiPoint() : stateStack(*this, kDefaultStackSize) {}
    // stateStack is built on *this, so a member-wise copy could stay tied to the source point;
    // Clone makes copies through Assign instead.
    CAxiPoint(const CAxiPoint&) = delete;
    CAxiPoint& operator=(const CAxiPoint&) = delete;

    // A write through this pointer bypasses the tolerance test, the snapshot and the modified mark
    // that SetValue provides.
    double* GetValuePtr() override { return &value; }
    double GetInterpolated(const CAxiPointBase& other, double t) const override;
    double GetValue() const override { return value; }
    bool AddValue(double delta, bool record) override;
    bool SetValue(double v, bool record) override;

    int GetElemType() const override { return kElemType; }
    bool RestoreIfChanged() override { return stateStack.RestoreIfChanged(); }
    int GetStateCount() const override { return stateStack.GetCount(); }
    void PushState() override { stateStack.Push(); }
    void PopState() override { stateStack.Pop(); }
    bool DropState() override { return stateStack.Drop(); }
    void ClearStates() override { stateStack.Clear(); }
    void Serialize(CArchive& ar) override;

    virtual int GetStateCapacity() const { return stateStack.GetCapacity(); }
    virtual void InitStateStack(int capacity) { stateStack.Init(capacity); }
    virtual void SetDefaultStackSize(WORD n) { stateStack.SetDefaultCapacity(n); }

private:
    static constexpr WORD kDefaultStackSize = 1;

    // A snapshot is taken and restored as an assignment: knot index and value.
    void CopyState(const CAxiPoint& from) { Assign(from, false); }

    double value = 0.0;
    StateStack<CAxiPoint, &CAxiPoint::CopyState, &CAxiPointBase::IsEqual> stateStack;
};
