#pragma once
// The knot vector of a swept section's axis: the ordered axial positions over which every
// profile of the section is defined piece by piece. Interval i runs from knot i to knot i + 1.
// The base owns its knots. It also carries the cross position at which a host inspects the
// section and hands out the IAxiBase face, whose references count on the owning object (the
// base itself is never deleted through Release).
#include "CAxiKnot.h"
#include "CObArray.h"
#include "IAxiBase.h"

class CAxiBase : public CObArray {
    DECLARE_SERIAL(CAxiBase)

public:
    // Neighbouring knots must be at least this far apart.
    static constexpr double kMinKnotGap = 0.001;
    static constexpr double kDefaultLength = 10.0;

    CAxiBase();
    ~CAxiBase() override;
    CAxiBase(const CAxiBase&) = delete;
    CAxiBase& operator=(const CAxiBase&) = delete;

    // A section axial base also inserts the knot into its morphism's profiles.
    virtual int InsertKnot(int index, double z);

    // ---- reading the knots ----
    int GetKnotCount() const { return knotCount; }
    // i must name a knot; otherwise std::out_of_range.
    double GetKnot(int i) const;
    double GetFirstKnot() const;
    // 0.0 without a knot, as GetFirstKnot.
    double GetLastKnot() const;
    double GetLength() const { return GetLastKnot() - GetFirstKnot(); }
    // A base without knots contains no position.
    bool IsInRange(double z) const;
    int FindInterval(double z) const;
    double GetParamInInterval(double z, int i) const;
    bool IsAtKnot(double z, int i) const;
    bool IsAtIntervalEnd(double z, int i) const;
    double GetZAtParam(double t) const;
    double GetZInInterval(double t, int i) const;
    bool ClampToInterval(int i, double* z) const;
    bool IsIncreasing() const;

    // ---- laying out and editing ----
    void InitUniform(double length, int n);
    void InitUniformDefault(int n) { InitUniform(kDefaultLength, n); }
    CAxiKnot* PutKnot(int i, double z);
    // 0: no change; 1: stored; -1: refused (order broken), the old value kept.
    int SetKnot(int i, double z);
    void SetKnotRaw(int i, double z);
    void MarkKnotModified(int i, bool flag);
    bool IsKnotModified(int i) const;
    void SetModified(bool flag);
    bool IsModified() const { return modified != 0; }
    void SetInitialized() { initialised = 1; }
    bool IsInitialized() const { return initialised != 0; }
    double GetCrossPosition() const { return crossPosition; }
    void SetCrossPosition(double z) { crossPosition = z; }
    void Shift(double dz);
    void SplitAt(double z, CAxiBase* tail);

    // The object array of the knots in use. Loading replaces the knots only when the whole
    // array was read and every entry is a knot of its own.
    void Serialize(CArchive& ar) override;
    // Hands over the knots; the base then has none.
    void TakeApart(std::vector<CObject*>& parts) override;
    // Exchanges the knots only: a record read into a scratch base is taken over in one step.
    void SwapKnots(CAxiBase& other);

    // ---- COM ----
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    IAxiBase* GetInterface() { return &axiBaseFace; }
    // The object whose reference count the interface uses; null for none.
    void SetOuterUnknown(IUnknown* unknown) { outer = unknown; }

private:
    class XAxiBase final : public IAxiBase {
    public:
        explicit XAxiBase(CAxiBase& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return owner.AddRef(); }
        ULONG Release() override { return owner.Release(); }
        HRESULT GetCrossPosition(double* pz) override;
        HRESULT SetCrossPosition(double z) override;
        HRESULT GetCount(int* pnCount) override;
        HRESULT GetKnotValue(int knot, double* pz) override;
        HRESULT SetKnotValue(int knot, double z) override;

    private:
        bool HasKnotEntry(int knot) const;
        CAxiBase& owner;
    };

    CAxiKnot* KnotAt(int i) const;
    void DeleteKnots();
    void LoadKnots(CArchive& ar);

    int knotCount = 0;
    XAxiBase axiBaseFace{*this};
    IUnknown* outer = nullptr;
    BYTE modified = 1;
    BYTE initialised = 0;
    double crossPosition = 0.0;
};
