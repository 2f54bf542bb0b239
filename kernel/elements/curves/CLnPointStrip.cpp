/*
 * Builds a row of curves over shared knots and draws both. Resize comes first because it creates
 * the objects; once the curves have their axial elements, LinkKnots copies the elements' end
 * points into the knots. Drawing then takes a knot's x and y from those points and its z from the
 * model context's axial base.
 */
#include "CLnPointStrip.h"

#include <GL/gl.h>

#include <algorithm>

#include "AxiPoint3D.h"
#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CAxiLine.h"
#include "CLnPoint.h"
#include "DrawParams.h"
#include "ModelContext.h"
#include "RenderDC.h"

namespace {
constexpr float kKnotPointSize = 10.0f;
// Interaction modes in which the knots are shown; in the first they also carry pick names.
constexpr int kPickMode = 1;
constexpr int kTransformMode = 3;
// The draw style that hides the knots.
constexpr int kNoKnotsStyle = 2;
// Option bit asking curves to show their selection.
constexpr int kHighlightOption = 2;
}  // namespace

CLnPointStrip::~CLnPointStrip() = default;

bool CLnPointStrip::IsModified() const
{
    for (const auto& k : knots) {
        if (k->IsModified()) {
            return true;
        }
    }
    return false;
}

void CLnPointStrip::Resize(int n)
{
    if (n == GetCurveCount() || n < 0) {
        return;
    }
    // Curves go before knots because they hold plain pointers to them. For n = 3 the loops make
    // knots 0 to 3, and curve 2 runs from knot 2 to knot 3. The new curves have no axial elements
    // yet.
    curves.clear();
    knots.clear();
    for (int i = 0; i <= n; ++i) {
        knots.push_back(std::make_unique<AxiPoint3D>());
    }
    for (int i = 0; i < n; ++i) {
        curves.push_back(std::make_unique<CLnPoint>());
        curves.back()->SetKnots(knots[static_cast<size_t>(i)].get(), knots[static_cast<size_t>(i) + 1].get());
    }
}

void CLnPointStrip::LinkKnots()
{
    for (size_t i = 0; i < curves.size(); ++i) {
        CLnPoint& c = *curves[i];
        AxiPoint3D& begin = *knots[i];
        AxiPoint3D& end = *knots[i + 1];
        const CAxiLine* x = c.GetXElement();
        const CAxiLine* y = c.GetYElement();
        // An inner knot is shared by two curves but filled only here, from the start of the curve
        // that begins at it; the last knot has no such curve and takes the end of the last one. A
        // missing element leaves null in the knot, which DrawKnots skips. The knots hold copies of
        // these pointers, so this must run again after a curve's elements are replaced.
        begin.first = x != nullptr ? x->GetStart() : nullptr;
        begin.second = y != nullptr ? y->GetStart() : nullptr;
        if (i + 1 == curves.size()) {
            end.first = x != nullptr ? x->GetEnd() : nullptr;
            end.second = y != nullptr ? y->GetEnd() : nullptr;
        }
        c.SetKnots(&begin, &end);
    }
}

void CLnPointStrip::SetSelected(bool selected)
{
    for (const auto& c : curves) {
        c->SetSelected(selected);
    }
}

bool CLnPointStrip::ResetParamTables()
{
    bool any = false;
    for (const auto& c : curves) {
        // The call stands left of || so that short-circuiting cannot skip a curve once any is
        // true.
        any = c->ResetParamTable() || any;
    }
    return any;
}

bool CLnPointStrip::IsAnyKnotSelected() const
{
    for (const auto& k : knots) {
        if (k->IsSelected()) {
            return true;
        }
    }
    return false;
}

void CLnPointStrip::Draw(CRenderDC* dc, CDrawParams* params)
{
    if (dc == nullptr || params == nullptr) {
        return;
    }
    // Saves the lighting switch, current colour and point size that the drawing below changes; the
    // matching glPopAttrib restores them.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    const int mode = params->m_nInteractionMode;
    if (params->m_nDrawStyle != kNoKnotsStyle && (mode == kPickMode || mode == kTransformMode)) {
        DrawKnots(dc, params);
    }
    // A selected knot suppresses the highlight on all curves, so only the knot shows as selected.
    const bool highlight = (params->m_nOptions & kHighlightOption) != 0 && !IsAnyKnotSelected();
    for (const auto& c : curves) {
        DrawCurve(c.get(), highlight, dc, params);
    }
    glPopAttrib();
}

void CLnPointStrip::DrawKnots(CRenderDC* dc, CDrawParams* params) const
{
    const CAxiBase* base = g_modelContext.axiBase;
    if (base == nullptr) {
        return;
    }
    glPointSize(kKnotPointSize);
    // The strip and the base may differ in knot count, so only indices valid in both are drawn.
    const int n = std::min(GetKnotCount(), base->GetKnotCount());
    for (int i = 0; i < n; ++i) {
        const AxiPoint3D& k = *knots[static_cast<size_t>(i)];
        if (k.first == nullptr || k.second == nullptr) {
            continue;
        }
        C2DPoint p;
        k.GetPoint(p, false);
        dc->ApplyPointState(k.IsSelected());
        const bool named = params->m_nInteractionMode == kPickMode;
        // Name stack calls are not allowed between glBegin and glEnd, so the name is pushed before
        // the point and popped after it.
        if (named) {
            k.PushPickName();
        }
        glBegin(GL_POINTS);
        glVertex3d(p.x, p.y, base->GetKnot(i));
        glEnd();
        if (named) {
            glPopName();
        }
    }
}

void CLnPointStrip::DrawCurve(CLnPoint* curve, bool highlight, CRenderDC* dc, CDrawParams* params)
{
    if (curve == nullptr || dc == nullptr || params == nullptr) {
        return;
    }
    const bool named = params->m_nInteractionMode == kPickMode;
    if (named) {
        curve->PushPickName();
    }
    dc->ApplyLineColor(highlight && curve->IsSelected() ? CRenderDC::kHighlightColor : CRenderDC::kNormalColor);
    glDisable(GL_LIGHTING);
    curve->Draw(dc, params);
    if (named) {
        glPopName();
    }
}
