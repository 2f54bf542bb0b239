/*
 * Shows one borrowed curve over the knot range of an axial base. SetCurve takes the curve and the
 * context's base, and from them derives the sample step and the highlight; the bounds and drawing
 * methods then work from that state. Without a curve, the bounds fall back to the base model and
 * drawing does nothing. After the curve changes, RefreshCurve brings it and the stored view volume
 * up to date.
 */
#include "ModPrPoint.h"

#include <GL/gl.h>

#include "AngleInterval.h"
#include "Box2D.h"
#include "CAxiBase.h"
#include "CPrPoint.h"
#include "DrawParams.h"
#include "ModelContext.h"
#include "RenderDC.h"
#include "SMat.h"

IMPLEMENT_DYNAMIC(ModPrPoint, CBaseModel)

namespace {

// The option bit of the draw parameters that asks for the model's own colours and widths.
constexpr int kModelWidthsOption = 2;
// The draw style in which the sampled curve's selection decides the highlight.
constexpr int kSampledSelectionStyle = 1;
constexpr int kNormalWidthIndex = 1;
constexpr int kHighlightWidthIndex = 3;
constexpr int kLineWidthMode = 1;
// A polar curve turns about the axis: its box is the radius widened by this factor.
constexpr double kPolarRadiusFactor = 1.15;
// Share of the axial range added at both ends of a polar curve's box.
constexpr double kAxialPad = 0.05;
constexpr float kMarkPointSize = 5.0f;
constexpr float kPlainPointSize = 1.0f;
constexpr float kMarkRed = 1.0f;
constexpr float kMarkGreen = 0.2f;
constexpr float kMarkBlue = 0.0f;
constexpr int kX = 1;
constexpr int kY = 2;
constexpr int kZ = 3;

}  // namespace

ModPrPoint::ModPrPoint() { SetOrientationSign(-1); }

ModPrPoint::~ModPrPoint() = default;

CPrPoint* ModPrPoint::SetCurve(CPrPoint* curve)
{
    // Neither curve is deleted here; the old one goes back to the caller.
    CPrPoint* previous = m_curve;
    m_curve = curve;
    if (curve != nullptr) {
        TakeContextAxialBase();
        // The base must be taken first, since it sets the range. Knots from 0 to 10 with 50
        // samples give a step of 0.2. A later SetAxialBase leaves the step as it is.
        m_sampleStep = (GetAxisEnd() - GetAxisStart()) / m_sampleCount;
        m_highlight = curve->IsSelected() ? 1 : 0;
    }
    m_shown = curve != nullptr ? 1 : 0;
    return previous;
}

void ModPrPoint::TakeContextAxialBase()
{
    // With no base in the context, the one already held stays.
    if (g_modelContext.axiBase != nullptr) m_axialBase = g_modelContext.axiBase;
}

CAxiBase* ModPrPoint::EffectiveAxialBase() const
{
    return m_axialBase != nullptr ? m_axialBase : g_modelContext.axiBase;
}

double ModPrPoint::GetAxisStart() const
{
    const CAxiBase* base = EffectiveAxialBase();
    return base != nullptr ? base->GetFirstKnot() : 0.0;
}

double ModPrPoint::GetAxisEnd() const
{
    const CAxiBase* base = EffectiveAxialBase();
    return base != nullptr ? base->GetLastKnot() : 0.0;
}

void ModPrPoint::RefreshCurve()
{
    if (m_curve == nullptr) return;
    // The update comes first because the volume is measured from the curve.
    m_curve->Update(false);
    ComputeViewVolume(m_storedVolume);
    m_shown = 1;
}

void ModPrPoint::GetBoundingBox(CViewVolume& box)
{
    // Without a curve there is nothing of its own to bound; the model contract's unit box stands.
    if (m_curve == nullptr) {
        CBaseModel::GetBoundingBox(box);
        return;
    }
    m_curve->GetBoundingBox3D(box);
}

void ModPrPoint::ComputeViewVolume(CViewVolume& out)
{
    if (m_curve == nullptr) {
        CBaseModel::ComputeViewVolume(out);
        return;
    }
    const double a = GetAxisStart();
    // The margin widens only the far end. With knots 0 to 10 and margin 0.02, b is 10.2; a polar
    // curve then pads both ends by 0.51, giving x from -0.51 to 10.71.
    const double b = GetAxisEnd() + m_margin * (GetAxisEnd() - a);
    if (m_curve->GetMode() == CPrPoint::kPolar) {
        AngleInterval range;
        m_curve->GetProfile(0).GetValueRange(range);
        const double r = kPolarRadiusFactor * range.max;
        const double pad = kAxialPad * (b - a);
        out.SetAxisRange(kX, a - pad, b + pad);
        out.SetAxisRange(kY, -r, r);
        out.SetAxisRange(kZ, -r, r);
        return;
    }
    // A curve that is not polar lies flat in x and y, so the axial range goes to z instead of x.
    Box2D flat;
    m_curve->GetBoundingBox(flat);
    out.SetXYFromBox2D(flat);
    out.SetAxisRange(kZ, a, b);
}

void ModPrPoint::Draw(CRenderDC* dc, CDrawParams* params)
{
    if (m_curve == nullptr) return;
    // Null parameters always leave by this branch, which is why DrawWithModelWidths may
    // dereference params unchecked.
    if (params == nullptr || (params->m_nOptions & kModelWidthsOption) == 0) {
        m_curve->Draw(dc, params);
        return;
    }
    if (dc != nullptr) dc->PushState();
    SetupRenderDC(dc);
    DrawWithModelWidths(dc, params);
    if (dc != nullptr) dc->PopState();
}

void ModPrPoint::DrawWithModelWidths(CRenderDC* dc, CDrawParams* params)
{
    // GL_CURRENT_BIT saves the current colour but not the line width, so the width is read and put
    // back by hand.
    glPushAttrib(GL_CURRENT_BIT);
    GLfloat savedWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &savedWidth);
    ApplyLineWidth(kLineWidthMode, IsLineHighlighted(*params) ? kHighlightWidthIndex : kNormalWidthIndex);
    m_curve->Draw(dc, params);
    glLineWidth(savedWidth);
    glPopAttrib();
}

bool ModPrPoint::IsLineHighlighted(const CDrawParams& params) const
{
    if (params.m_nDrawStyle == kSampledSelectionStyle) return m_sampledCurve.IsSelected();
    // SetCurve copied this flag from the curve's selection at that moment; a later change of
    // selection shows only after SetHighlight or another SetCurve.
    return m_highlight != 0;
}

void ModPrPoint::DrawHighlightPoint(double z, CRenderDC*, CDrawParams*)
{
    if (m_curve == nullptr) return;
    SMat p;
    m_curve->GetCrossPointXY(z, p);
    glPushAttrib(GL_CURRENT_BIT);
    // Lighting would normally override the colour set by glColor3f, so it is turned off for the
    // mark and turned on again only if it was on before. The attribute push does not cover it.
    const bool lit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lit) glDisable(GL_LIGHTING);
    glPointSize(kMarkPointSize);
    glColor3f(kMarkRed, kMarkGreen, kMarkBlue);
    glBegin(GL_POINTS);
    glVertex3d(p(1), p(2), p(3));
    glEnd();
    glPointSize(kPlainPointSize);
    if (lit) glEnable(GL_LIGHTING);
    glPopAttrib();
}
