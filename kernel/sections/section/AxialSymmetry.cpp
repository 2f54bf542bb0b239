/*
 * Turns a point or the GL matrix by one step angle about an axis line. SetRepeatCount derives the
 * angle from the count, while SetAngle changes the angle alone, so the copies may stop closing a
 * circle; IsFullCircle tests for that. Serialize puts the axis and then the angle after the base
 * record, and reads them in the same order.
 */
#include "AxialSymmetry.h"

#include <algorithm>
#include <cmath>

#include "CArchive.h"
#include "GLHelpers.h"
#include "MathArchive.h"
#include "NumericConstants.h"
#include "RenderDC.h"
#include "ViewVolume.h"

IMPLEMENT_SERIAL(AxialSymmetry, Symmetry, VERSIONABLE_SCHEMA | 19)

namespace {
constexpr double kMarkerScale = 1.15;
constexpr CGLColor kMarkerColor(0.0f, 0.1f, 0.1f);
}  // namespace

AxialSymmetry::AxialSymmetry() : m_angle(num::kPi), m_axis(0.0, 0.0, 1.0) {}

AxialSymmetry::~AxialSymmetry() = default;

HRESULT AxialSymmetry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerInterface(riid, ppv, {&m_locationFace, &m_axisFace, true});
}

bool AxialSymmetry::SetRepeatCount(int n)
{
    if (!AcceptsRepeatCount(n)) return false;
    const bool changed = Symmetry::SetRepeatCount(n);
    // The original takes one place on the circle: n = 3 gives 2 pi / 4, a quarter turn. This also
    // runs when the base reports no change, so it replaces an angle set by hand.
    if (n != 0) m_angle = num::kTwoPi / (n + 1.0);
    return changed;
}

void AxialSymmetry::DrawMarker(CRenderDC* dc, CDrawParams*)
{
    if (!IsVisible() || dc == nullptr) return;
    CViewVolume box;
    dc->GetModelBounds(box);
    const double length = kMarkerScale * std::max(box.GetExtent(1), box.GetExtent(2));
    GLDrawArrow(&m_axis, kMarkerColor, length);
}

void AxialSymmetry::ApplyGL() { GLRotateAboutLine(m_angle, m_axis); }

void AxialSymmetry::GetName(CString& name) const { name = "Axial symmetry"; }

Symmetry* AxialSymmetry::Clone() const
{
    auto* copy = new AxialSymmetry;
    copy->CopyFlagsForClone(*this);
    copy->m_axis = m_axis;
    copy->m_angle = m_angle;
    return copy;
}

void AxialSymmetry::TransformPoint(SMat& p) const { m_axis.RotatePoint(p, m_angle); }

bool AxialSymmetry::SetAngle(double angle)
{
    if (std::fabs(angle - m_angle) <= num::kTolerance) return false;
    m_angle = angle;
    SetModified(true);
    return true;
}

bool AxialSymmetry::IsFullCircle() const
{
    // The tolerance applies to the whole turn, so an error in the angle counts once per place on
    // the circle.
    return std::fabs((GetRepeatCount() + 1.0) * m_angle - num::kTwoPi) < num::kTolerance;
}

void AxialSymmetry::Serialize(CArchive& ar)
{
    Symmetry::Serialize(ar);
    MathArchive geometry(&ar);
    if (ar.IsStoring()) {
        geometry.SerializeLine(m_axis);
        ar << m_angle;
        return;
    }
    // Read into locals, so that a read that throws part way leaves the symmetry's axis and angle
    // as they were.
    StraightLine axis;
    double angle = 0.0;
    geometry.SerializeLine(axis);
    ReadFinite(ar, angle);
    if (!SetAxis(axis)) RefuseLoadedLine("Axial symmetry without an axis direction", "AxialSymmetry");
    m_angle = angle;
}
