// Building, change tracking, parameters and copying of profile points.
#include <algorithm>

#include "AxiSegmentLinks.h"
#include "CLnPoint.h"
#include "CPrPoint.h"
#include "ModelContext.h"
#include "NumericConstants.h"

namespace {

// Derives a profile point's surface curves from its two coordinate profiles, one curve per knot
// interval. Update prepares the profiles and knot flags on the axis, and Rebuild then attaches and
// links the curves. The curves refer to segments the profiles hold, so code that replaces segments
// empties the strip or attaches again. Change marks, accepting and reverting go through both
// profiles.
constexpr BYTE kSmoothKnot = 1;

}  // namespace

bool CPrPoint::Update(bool force)
{
    // Past this test every knot flag returns to smooth, so flags turned off last only while the
    // point stays built and nobody forces an update.
    if (IsBuilt() && !force) return true;
    CAxiBase* axis = GetAxis();
    if (axis == nullptr) return false;
    m_first.SetAxisAndInit(axis);
    m_second.SetAxisAndInit(axis);
    m_knotFlags.SetSize(axis->GetKnotCount());
    for (int k = 0; k < m_knotFlags.GetSize(); ++k) m_knotFlags[k] = kSmoothKnot;
    Rebuild();
    SetGeometryValid(true);
    return true;
}

void CPrPoint::Rebuild()
{
    AttachCurves();
    m_curves.LinkKnots();
}

void CPrPoint::AttachCurves()
{
    // The shortest source decides: profiles with 4 and 3 segments on a 5-knot axis give min(3, 4)
    // = 3 curves. An axis without knots would give -1, hence the clamp to 0 below.
    int n = std::min(m_first.GetSegmentCount(), m_second.GetSegmentCount());
    if (GetAxis() != nullptr) n = std::min(n, GetAxis()->GetKnotCount() - 1);
    m_curves.Resize(std::max(n, 0));
    for (int i = 0; i < m_curves.GetCurveCount(); ++i) AttachCurve(i, *m_curves.GetCurve(i));
}

void CPrPoint::AttachCurve(int i, CLnPoint& curve)
{
    CAxiLine* x = m_first.GetSegment(i);
    CAxiLine* y = m_second.GetSegment(i);
    // With either segment absent the curve is left as it came, so CreateCurve can return one
    // without elements.
    if (x == nullptr || y == nullptr) return;
    AxiSegmentLinks::SetKnotIndex(*x, i);
    AxiSegmentLinks::SetKnotIndex(*y, i);
    curve.SetElements(x, y, false);
    curve.SetJointFlag(m_jointFlag);
}

CLnPoint* CPrPoint::CreateCurve(int i)
{
    auto* curve = new CLnPoint;
    AttachCurve(i, *curve);
    return curve;
}

CLnPoint* CPrPoint::GetCurve(int i) const
{
    return i >= 0 && i < m_curves.GetCurveCount() ? m_curves.GetCurve(i) : nullptr;
}

void CPrPoint::UpdateCurves()
{
    ResetCurveTables();
    for (int i = 0; i < m_curves.GetCurveCount(); ++i) m_curves.GetCurve(i)->UpdateParamTable();
}

void CPrPoint::ResetCurveTables() { m_curves.ResetParamTables(); }

void CPrPoint::UpdateLevel(int n)
{
    // Above 1 only the curves' tables are dropped; otherwise the point counts as unbuilt and the
    // next Update rebuilds it even without force.
    if (n > 1) {
        ResetCurveTables();
    } else {
        SetGeometryValid(false);
    }
}

bool CPrPoint::IsValid() const
{
    // An unbuilt point passes, its curves untested.
    if (!IsBuilt()) return true;
    for (int i = 0; i < m_curves.GetCurveCount(); ++i) {
        if (!m_curves.GetCurve(i)->IsValid()) return false;
    }
    return true;
}

bool CPrPoint::IsConsistent(bool deep) const
{
    const CAxiBase* axis = GetAxis();
    if (axis == nullptr) return false;
    for (const CProfile* profile : {&m_first, &m_second}) {
        if (!profile->IsConsistent(deep) || profile->GetAxis() != axis) return false;
    }
    if (deep && IsModified() != (m_first.IsModified() || m_second.IsModified())) return false;
    // A polar radius may dip below zero by the tolerance at most.
    return !IsPolar() || m_first.GetMinValue() >= -num::kTolerance;
}

// ---- change tracking ----

void CPrPoint::SetModified(bool flag)
{
    m_first.SetModified(flag);
    m_second.SetModified(flag);
    CPrElem::SetModified(flag);
}

bool CPrPoint::UpdateModified()
{
    // Both results are taken before the test, so a change in the first profile cannot skip the
    // second's update. The mark is only raised here, never lowered.
    const bool first = m_first.UpdateModified();
    const bool second = m_second.UpdateModified();
    if (first || second) StoreModified(true);
    return IsModified();
}

void CPrPoint::ClearModified()
{
    m_first.ClearModified();
    m_second.ClearModified();
    SetModified(false);
}

void CPrPoint::AcceptChanges()
{
    m_first.AcceptChanges();
    m_second.AcceptChanges();
}

void CPrPoint::RevertChanges(bool clear)
{
    m_first.RevertChanges(clear);
    m_second.RevertChanges(clear);
    // Without clear the point keeps its own mark.
    if (clear) StoreModified(false);
}

bool CPrPoint::IsKnotModified(int knot, bool joint) const
{
    return m_first.IsKnotModified(knot, joint) || m_second.IsKnotModified(knot, joint);
}

// ---- parameters ----

void CPrPoint::UpdateParamNames()
{
    m_first.SetName(IsPolar() ? "Polar radius" : "Coordinate x");
    m_second.SetName(IsPolar() ? "Polar angle" : "Coordinate y");
}

void CPrPoint::GetParameters(CObArray& out)
{
    UpdateParamNames();
    out.Add(&m_first);
    out.Add(&m_second);
}

// ---- copying, selection, drawing ----

CElem* CPrPoint::CopyTo(CElem* target) const
{
    CElem::CopyTo(target);
    auto* point = dynamic_cast<CPrPoint*>(target);
    // Copying onto itself must stop here, or the point would empty its own curve strip.
    if (point == nullptr || point == this) return target;
    // The copy may rebuild the target's segments: its curves must not keep the old ones.
    point->m_curves.Resize(0);
    // The emptied strip is filled again by the target's next Update.
    point->SetGeometryValid(false);
    point->SetAxis(GetAxis());
    point->m_jointFlag = m_jointFlag;
    point->m_first.CopyFrom(m_first);
    point->m_second.CopyFrom(m_second);
    point->m_knotFlags.Copy(m_knotFlags);
    return target;
}

bool CPrPoint::SetSelected(bool flag)
{
    m_curves.SetSelected(flag);
    return CElem::SetSelected(flag);
}

void CPrPoint::Draw(CRenderDC* dc, CDrawParams* params)
{
    if (g_modelContext.axiBase != nullptr) m_curves.Draw(dc, params);
}
