#pragma once
// The surface curves of one outline point over every knot interval of its axial base, with the
// knot points between them: curve i runs from knot i to knot i + 1. The strip owns curves and
// knots; the knots only pair the axial points that the profiles own. Never stored.
#include <memory>
#include <vector>

#include "CObject.h"

class AxiPoint3D;
class CDrawParams;
class CLnPoint;
class CRenderDC;

class CLnPointStrip : public CObject {
public:
    CLnPointStrip() = default;
    ~CLnPointStrip() override;
    CLnPointStrip(const CLnPointStrip&) = delete;
    CLnPointStrip& operator=(const CLnPointStrip&) = delete;

    // Any knot modified.
    virtual bool IsModified() const;


    // n curves and n + 1 knots, all new unless the strip has n curves already.
    void Resize(int n);
    // Knots take the curves' end points and the curves their knots.
    void LinkKnots();
    void Draw(CRenderDC* dc, CDrawParams* params);
    void DrawCurve(CLnPoint* curve, bool highlight, CRenderDC* dc, CDrawParams* params);
    void SetSelected(bool selected);
    bool ResetParamTables();

    int GetCurveCount() const { return static_cast<int>(curves.size()); }
    int GetKnotCount() const { return static_cast<int>(knots.size()); }
    // i must name a curve (knot); otherwise std::out_of_range.
    CLnPoint* GetCurve(int i) const { return curves.at(static_cast<size_t>(i)).get(); }
    AxiPoint3D* GetKnot(int i) const { return knots.at(static_cast<size_t>(i)).get(); }

private:
    bool IsAnyKnotSelected() const;
    void DrawKnots(CRenderDC* dc, CDrawParams* params) const;

    std::vector<std::unique_ptr<CLnPoint>> curves;
    std::vector<std::unique_ptr<AxiPoint3D>> knots;
};
