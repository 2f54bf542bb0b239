#pragma once
// The axial base of a swept section. It owns the section's bundle morphism and publishes
// itself and the morphism in the model context when the section is built or drawn, so that
// profile and morphism evaluation deep inside the kernel see them. It answers CAxiBase's
// runtime class; its record extends CAxiBase's.
#include "CAxiBase.h"
#include "CBundleMorphism.h"

class CSectionAxiBase : public CAxiBase {
public:
    CSectionAxiBase() = default;
    ~CSectionAxiBase() override;

    // Interpolates the morphism's profiles over the interval as it was before the knot.
    int InsertKnot(int index, double z) override;
    // The knot at which a split at z cuts base, morphism and outline alike: an existing knot
    // within tolerance, else a knot inserted at z. -1 for z outside (first, last).
    int ResolveSplitKnot(double z);
    // False (nothing changes) when knot is not the one ResolveSplitKnot gives for z.
    bool SplitAt(double z, int knot, CSectionAxiBase* tail);

    void Activate(bool unused = false);
    void InitKnots(double length, int n);
    int InitDefaults();
    void SetModified(bool flag);
    bool IsMorphingEnabled() const { return morphingEnabled != 0; }
    void SetMorphingEnabled(bool enabled) { morphingEnabled = enabled ? 1 : 0; }
    CBundlePolarMorphism* GetMorphism() const { return morphism; }

    void Serialize(CArchive& ar) override;

private:
    void LoadRecord(CArchive& ar);

    CBundlePolarMorphism* morphism = nullptr;
    BYTE morphingEnabled = 0;
};
