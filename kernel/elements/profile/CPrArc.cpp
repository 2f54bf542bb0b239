#include "CPrArc.h"

#include "Box2D.h"
#include "CMArc.h"
#include "CPrPoint.h"

IMPLEMENT_SERIAL(CPrArc, CPrLine, VERSIONABLE_SCHEMA | 19)

namespace {

// Radius mode as stored: exactly this value switches it on.
constexpr DWORD kStoredRadiusMode = 1;

}  // namespace

// A host holds the curvature profile as the arc's own: its references count on the arc.
CPrArc::CPrArc() { curvature.SetCarrier(this, GetElementCompFace()); }

CPrArc::~CPrArc() = default;

// ---- element vocabulary ----

bool CPrArc::IsValid() { return IsConsistent(true); }

void CPrArc::AcceptChanges() { curvature.AcceptChanges(); }

void CPrArc::RevertChanges(bool clearModified)
{
    curvature.RevertChanges(clearModified);
    if (clearModified) StoreModified(false);
}

CElem* CPrArc::CreateNew() const { return new CPrArc; }

void CPrArc::TakeCurvatureOf(const CElem* other)
{
    const auto* arc = dynamic_cast<const CPrArc*>(other);
    if (arc == nullptr || arc == this) return;
    CPrElem::SetAxis(arc->GetAxis());
    curvature.CopyFrom(arc->curvature);
    radiusMode = arc->radiusMode;
    // The patches were hung on the profile's elements before the copy, which may have replaced
    // them, and took the old mode.
    AttachCurvatureElements(false);
}

CElem* CPrArc::CopyTo(CElem* target) const
{
    CPrLine::CopyTo(target);
    if (auto* arc = dynamic_cast<CPrArc*>(target)) arc->TakeCurvatureOf(this);
    return target;
}

bool CPrArc::Assign(const CElem* source)
{
    const bool assigned = CPrLine::Assign(source);
    TakeCurvatureOf(source);
    return assigned;
}

void CPrArc::AssignEnds(const CPrLine& other, int mode)
{
    CPrLine::AssignEnds(other, mode);
    TakeCurvatureOf(&other);
}

bool CPrArc::IsModified() const { return m_modified != 0 || curvature.IsModified(); }

void CPrArc::SetModified(bool modified)
{
    CPrLine::SetModified(modified);
    curvature.SetModified(modified);
}

bool CPrArc::Update()
{
    if (IsGeometryValid()) return true;
    if (!CPrLine::Update()) return false;
    if (!curvature.IsInitialized()) {
        curvature.SetAxis(GetAxis());
        if (IsRadiusMode()) {
            curvature.SetConstant(1.0);
        } else {
            curvature.EnsureInitialized();
        }
    }
    AttachCurvatureElements(false);
    return true;
}

void CPrArc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CPrLine::Serialize(ar);
        curvature.Serialize(ar);
        ar << static_cast<DWORD>(IsRadiusMode() ? kStoredRadiusMode : 0);
        ar << m_geometryValid;
        return;
    }
    CPrElem::Serialize(ar);
    LoadedEnds ends = ReadEnds(ar);
    CProfile scratch;
    DWORD storedMode = 0;
    try {
        scratch.Serialize(ar);
        ar >> storedMode;
        BYTE built = 0;
        ar >> built;  // always rebuilt after loading
    } catch (...) {
        DiscardEnds(ends);
        throw;
    }
    TakeEnds(ends);
    curvature.SwapRecord(scratch);
    radiusMode = storedMode == kStoredRadiusMode ? 1 : 0;
}

void CPrArc::TakeApart(std::vector<CObject*>& parts)
{
    CPrLine::TakeApart(parts);
    curvature.TakeApart(parts);
}

// ---- consistency and change tracking ----

void CPrArc::SetAxis(CAxiBase* axis)
{
    CPrLine::SetAxis(axis);
    curvature.SetAxis(axis);
}

// Unlike a flat segment's, the deep check asks nothing of the modified byte: a modified arc
// counts as one that reports its change, and an unmodified one passes anyway.
bool CPrArc::IsConsistent(bool deep)
{
    return CPrLine::IsConsistent(false) && curvature.IsConsistent(deep) && curvature.GetAxis() == GetAxis();
}

bool CPrArc::IsKnotModified(int knot, int side)
{
    if (CPrLine::IsKnotModified(knot, side)) return true;
    if (side == CLnLine::kSideEnd) return curvature.IsKnotModified(knot + 1, true);
    if (side == CLnLine::kSideStart) return curvature.IsKnotModified(knot, true);
    return false;
}

bool CPrArc::UpdateModified(bool deep)
{
    CPrLine::UpdateModified(deep);
    if (curvature.UpdateModified()) StoreModified(true);
    return m_modified != 0;
}

void CPrArc::ClearModified()
{
    CPrLine::ClearModified();
    curvature.ClearModified();
}

// ---- points and refresh ----

void CPrArc::CreatePoints(int kind, int mode)
{
    CPrLine::CreatePoints(kind, mode);
    radiusMode = 0;
    if (GetAxis() != nullptr) curvature.SetAxis(GetAxis());
}

void CPrArc::InitPoints(int kind, int mode) { CreatePointsWithAxis(kind, mode, 1); }

void CPrArc::Refresh(bool keep)
{
    CPrLine::Refresh(keep);
    for (int i = 0; i < curvature.GetSegmentCount(); ++i) {
        if (CAxiLine* segment = curvature.GetSegment(i)) segment->Refresh();
    }
}

CMLine* CPrArc::CreateCrossElement(int kind) { return new CMArc(kind); }

// A signed curvature bends to the left of the direction of travel; run backwards, the same
// arc bends to the right.
void CPrArc::Reverse()
{
    curvature.Negate();
    CPrLine::Reverse();
}

// ---- curvature profile ----

void CPrArc::SetRadiusMode(bool on)
{
    radiusMode = on ? 1 : 0;
    UpdateParamNames();
}

void CPrArc::UpdateParamNames() { curvature.SetName(GetCurvatureParamName()); }

void CPrArc::GetParameters(CObArray& out)
{
    if (curvature.GetName().IsEmpty()) UpdateParamNames();
    out.Add(&curvature);
    SetCurvatureLimits();
}

bool CPrArc::InitCurvature()
{
    double value = 0.0;
    if (IsRadiusMode()) {
        Box2D box;
        box.Reset();
        CPrLine::GetBoundingBox(box, false);
        value = box.GetDiagonal();
    }
    const bool changed = curvature.SetConstant(value);
    if (changed) StoreModified(true);
    return changed;
}

void CPrArc::MakeFlat() { curvature.SetConstant(IsRadiusMode() ? kFlatRadius : 0.0); }

void CPrArc::InsertKnot(int index, double z) { curvature.InsertKnot(index, z); }

void CPrArc::SplitAt(double z, int knot, CPrLine& tail)
{
    auto* arcTail = dynamic_cast<CPrArc*>(&tail);
    if (arcTail == nullptr || arcTail == this) return;
    curvature.SplitAt(z, knot, &arcTail->curvature);
    arcTail->SetRadiusMode(IsRadiusMode());
}
