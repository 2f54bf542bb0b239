#pragma once
// A shift by a fixed vector per step.
#include "SMat.h"
#include "Symmetry.h"
#include "SymmetryPlacementFaces.h"

class TranslationSymmetry : public Symmetry {
    DECLARE_SERIAL(TranslationSymmetry)
public:
    static constexpr int kKind = 3;

    TranslationSymmetry();  // by (0, 1, 0)
    ~TranslationSymmetry() override;

    // ISymmetry and ILocation (the vector); no axis.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    void ApplyGL() override;
    void GetName(CString& name) const override;
    int GetKind() const override { return kKind; }
    Symmetry* Clone() const override;
    void TransformPoint(SMat& p) const override;

    const SMat& GetVector() const { return m_vector; }
    void SetVector(double x, double y, double z);

    // The symmetry's record, then the vector.
    void Serialize(CArchive& ar) override;

private:
    SMat m_vector;
    SymmetryLocationFace m_locationFace{*this, m_vector};
};
