#pragma once
// A model of its own that shows one profile point's curve along the axial range of an axial
// base, so that a host can draw the curve of the point being edited in a view of its own. Every
// swept section owns one. The curve and the axial base are not owned: the section that sets
// them keeps them alive while they are shown.
#include "BaseModel.h"
#include "CLnPoint.h"
#include "ViewVolume.h"

class CAxiBase;
class CPrPoint;

class ModPrPoint : public CBaseModel {
    DECLARE_DYNAMIC(ModPrPoint)
public:
    static constexpr double kDefaultMargin = 0.02;
    static constexpr int kDefaultSampleCount = 50;

    ModPrPoint();
    ~ModPrPoint() override;

    // Returns the previous curve. A new curve takes the context's current axial base when one
    // is set and its highlight from its selection.
    CPrPoint* SetCurve(CPrPoint* curve);
    CPrPoint* GetCurve() const { return m_curve; }
    void SetAxialBase(CAxiBase* base) { m_axialBase = base; }
    CAxiBase* GetAxialBase() const { return m_axialBase; }
    void SetHighlight(bool on) { m_highlight = on ? 1 : 0; }
    bool IsHighlighted() const { return m_highlight != 0; }
    bool IsShown() const { return m_shown != 0; }

    // First and last knot of the model's axial base, else of the context's current one.
    double GetAxisStart() const;
    double GetAxisEnd() const;
    double GetMargin() const { return m_margin; }
    int GetSampleCount() const { return m_sampleCount; }
    double GetSampleStep() const { return m_sampleStep; }
    const CViewVolume& GetStoredViewVolume() const { return m_storedVolume; }

    void RefreshCurve();
    void ComputeViewVolume(CViewVolume& out) override;
    void Draw(CRenderDC* dc, CDrawParams* params) override;
    void GetBoundingBox(CViewVolume& box) override;
    // Marks the curve's point at axial position z.
    void DrawHighlightPoint(double z, CRenderDC* dc, CDrawParams* params);

private:
    void TakeContextAxialBase();
    CAxiBase* EffectiveAxialBase() const;
    void DrawWithModelWidths(CRenderDC* dc, CDrawParams* params);
    bool IsLineHighlighted(const CDrawParams& params) const;

    double m_margin = kDefaultMargin;
    BYTE m_highlight = 0;
    CAxiBase* m_axialBase = nullptr;  // not owned; null: the context's current one
    BYTE m_shown = 0;
    CViewVolume m_storedVolume;
    double m_sampleStep = -1.0;
    int m_sampleCount = kDefaultSampleCount;
    CPrPoint* m_curve = nullptr;  // not owned
    CLnPoint m_sampledCurve;
};
