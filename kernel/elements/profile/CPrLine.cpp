/*
 * Ties two outline points into a flat segment and keeps the surface patches that hang on their
 * curves. The points are held by pointer and shared on copying, so a copied segment follows the
 * same points as its source. Update builds the points first, then the patches, and only then marks
 * the geometry valid. Loading reads into a LoadedEnds before the segment changes, then drops the
 * patches and leaves the rebuilding to Update. Several steps go through virtual calls, by which
 * the arc segment adds its curvature profile.
 */
#include "CPrLine.h"

#include <utility>

#include "Box2D.h"
#include "CArchiveException.h"
#include "CMLine.h"
#include "CPrArc.h"
#include "CPrPoint.h"
#include "ElementFaces.h"
#include "PrElemDescriptor.h"

IMPLEMENT_SERIAL(CPrLine, CPrElem, VERSIONABLE_SCHEMA | 19)

namespace {

bool WantsStart(int mode) { return mode == CPrLine::kStartPoint || mode == CPrLine::kBothPoints; }
bool WantsEnd(int mode) { return mode == CPrLine::kEndPoint || mode == CPrLine::kBothPoints; }

// The segment kind that names the arc class.
constexpr int kArcSegmentKind = 1;

}  // namespace

CPrLine::CPrLine() = default;

CPrLine::CPrLine(int mode)
{
    if (WantsStart(mode)) startPoint = new CPrPoint;
    if (WantsEnd(mode)) endPoint = new CPrPoint;
}

CPrLine::~CPrLine() = default;

CPrLine* CPrLine::CreatePrElement(const PrElemDescriptor& descriptor)
{
    CPrLine* element = descriptor.m_arc != 0 ? new CPrArc : new CPrLine;
    if (WantsStart(descriptor.m_pointMode)) {
        element->startPoint = new CPrPoint(descriptor.m_kind, descriptor.m_startLevel, descriptor.m_axis);
    }
    if (WantsEnd(descriptor.m_pointMode)) {
        element->endPoint = new CPrPoint(descriptor.m_kind, descriptor.m_endLevel, descriptor.m_axis);
    }
    // The call is virtual and comes after the points exist: it reaches both of them and, for an
    // arc, the curvature profile too.
    element->SetAxis(descriptor.m_axis);
    return element;
}

const char* CPrLine::GetProfileElemClassName(int kind) { return kind == kArcSegmentKind ? "CPrArc" : "CPrLine"; }

// ---- element vocabulary ----

bool CPrLine::IsValid() { return IsConsistent(true); }

void CPrLine::RevertChanges(bool clearModified) { CElem::RevertChanges(clearModified); }

CElem* CPrLine::CreateNew() const { return new CPrLine; }

CElem* CPrLine::CopyTo(CElem* target) const
{
    CPrElem::CopyTo(target);
    if (auto* line = dynamic_cast<CPrLine*>(target)) {
        // The qualified call takes over the axis only; a virtual Assign on an arc target would run
        // the whole arc assignment here.
        line->CPrElem::Assign(this);
        line->startPoint = startPoint;
        line->endPoint = endPoint;
        // On an arc target this hangs the patches on the curvature profile it had before the copy,
        // which is why CPrArc::TakeCurvatureOf attaches them again afterwards.
        line->RebuildSurfaceElements();
    }
    return target;
}

bool CPrLine::Assign(const CElem* source)
{
    CPrElem::Assign(source);
    const auto* other = dynamic_cast<const CPrLine*>(source);
    if (other == nullptr) return false;
    startPoint = other->startPoint;
    endPoint = other->endPoint;
    RebuildSurfaceElements();
    return true;
}

bool CPrLine::Update()
{
    if (IsGeometryValid()) {
        Deselect();
        if (startPoint != nullptr) startPoint->Deselect();
        return true;
    }
    if (startPoint == nullptr || endPoint == nullptr) return false;
    // Both points are updated before either result is tested, so a failing start point does not
    // leave the end point without its update.
    const bool startBuilt = startPoint->Update(false);
    const bool endBuilt = endPoint->Update(false);
    if (!startBuilt || !endBuilt) return false;
    RebuildSurfaceElements();
    SetGeometryValid(true);
    return true;
}

// ---- record ----

CPrLine::LoadedEnds CPrLine::ReadEnds(CArchive& ar)
{
    LoadedEnds ends;
    ends.archive = &ar;
    // The mark is taken before the first object is read, so that a failed load can be undone back
    // to this place.
    ends.mark = ar.GetLoadMark();
    try {
        // The order must match StoreEnds: start, end, built byte. Each point goes into ends as
        // soon as it is read, so the handler below already knows the start when reading the end
        // throws.
        for (CPrPoint** target : {&ends.start, &ends.end}) {
            *target = static_cast<CPrPoint*>(ar.ReadObject(RUNTIME_CLASS(CPrPoint)));
        }
        BYTE built = 0;
        ar >> built;  // always rebuilt after loading
    } catch (...) {
        DiscardEnds(ends);
        throw;
    }
    return ends;
}

void CPrLine::DiscardEnds(LoadedEnds& ends)
{
    // CPrArc::Serialize also calls this when its curvature profile fails to load after the ends
    // were read. Resetting the record clears its archive pointer, so a second discard does
    // nothing.
    if (ends.archive != nullptr) ends.archive->DeleteCreatedSince(ends.mark, {ends.start, ends.end});
    ends = LoadedEnds{};
}

void CPrLine::TakeEnds(const LoadedEnds& ends)
{
    // The old points belong to the strip; the old patches hang on their curves.
    startPoint = ends.start;
    endPoint = ends.end;
    patches.DeleteAll();
    // Without this Update would take its early exit and the deleted patches would not be rebuilt.
    SetGeometryValid(false);
}

void CPrLine::StoreEnds(CArchive& ar) const
{
    ar << static_cast<const CObject*>(startPoint) << static_cast<const CObject*>(endPoint);
    ar << m_geometryValid;
}

void CPrLine::Serialize(CArchive& ar)
{
    CPrElem::Serialize(ar);
    if (ar.IsStoring()) {
        StoreEnds(ar);
        return;
    }
    // ReadEnds throws before TakeEnds runs, so the segment keeps its old points and patches when
    // the record cannot be read.
    TakeEnds(ReadEnds(ar));
}

void CPrLine::TakeApart(std::vector<CObject*>& parts)
{
    for (CPrPoint* point : {startPoint, endPoint}) {
        if (point != nullptr) parts.push_back(point);
    }
    startPoint = endPoint = nullptr;
}

// ---- profile element slots ----

void CPrLine::SetAxis(CAxiBase* axis)
{
    CPrElem::SetAxis(axis);
    if (startPoint != nullptr) startPoint->SetAxis(axis);
    if (endPoint != nullptr) endPoint->SetAxis(axis);
}

bool CPrLine::GetCrossection(double z, CElem& out)
{
    auto* line = dynamic_cast<CMLine*>(&out);
    return line != nullptr && GetCrossection(z, *line);
}

bool CPrLine::GetCrossection(double z, CMLine& out)
{
    // An end missing on either side is skipped and the result is still true; a caller that needs
    // both ends must check for them, as CPrArc::GetCrossection does before it updates its arc.
    if (startPoint != nullptr && out.GetStart() != nullptr) startPoint->GetCrossection(z, *out.GetStart(), false);
    if (endPoint != nullptr && out.GetEnd() != nullptr) endPoint->GetCrossection(z, *out.GetEnd(), false);
    out.SetTag(static_cast<int>(CElem::PickNameOf(this)));
    return true;
}

void CPrLine::Detach()
{
    startPoint = nullptr;
    endPoint = nullptr;
    patches.DeleteAll();
    CPrElem::Detach();
}

// ---- segment slots ----

bool CPrLine::IsConsistent(bool deep)
{
    CAxiBase* axis = GetAxis();
    if (axis == nullptr || startPoint == nullptr || endPoint == nullptr) return false;
    for (const CPrPoint* p : {startPoint, endPoint}) {
        if (!p->IsConsistent(deep) || p->GetAxis() != axis) return false;
    }
    // The deep check fails on a segment marked as modified while neither point is. With one point
    // modified it passes whatever the segment's own mark says. CPrArc::IsConsistent passes false
    // to leave this test out.
    if (!deep || startPoint->IsModified() || endPoint->IsModified()) return true;
    return m_modified == 0;
}

bool CPrLine::GetBoundingBox(Box2D& box, bool sampled)
{
    // A flat segment has no sampled box. On false the box is left as it came in, so the caller
    // must have reset it.
    if (sampled || startPoint == nullptr || endPoint == nullptr) return false;
    startPoint->GetBoundingBox(box);
    Box2D endBox;
    endPoint->GetBoundingBox(endBox);
    box.Unite(endBox);
    return true;
}

void CPrLine::InsertKnot(int, double) {}

void CPrLine::SplitAt(double, int, CPrLine&) {}

bool CPrLine::IsKnotModified(int knot, int side)
{
    if (startPoint == nullptr || endPoint == nullptr) return false;
    if (side == CLnLine::kSideStartCurve) return startPoint->IsKnotModified(knot, false);
    if (side == CLnLine::kSideEndCurve) return endPoint->IsKnotModified(knot, false);
    // Patch i lies between knots i and i + 1: for knot 3 the end side asks both points about knot
    // 4, the start side about knot 3.
    const int k = side == CLnLine::kSideEnd ? knot + 1 : knot;
    return startPoint->IsKnotModified(k, true) || endPoint->IsKnotModified(k, true);
}

void CPrLine::AssignEnds(const CPrLine& other, int mode)
{
    CPrElem::Assign(&other);
    if (WantsStart(mode)) startPoint = other.startPoint;
    if (WantsEnd(mode)) endPoint = other.endPoint;
    // Mode 0 takes over the axis alone, and the patches stay as they are.
    if (mode != 0) RebuildSurfaceElements();
}

bool CPrLine::CheckGeometry(int, int) { return true; }

bool CPrLine::UpdateModified(bool deep)
{
    if (deep) {
        // Each point is asked in its own statement, since joining the calls with || would skip the
        // end point's update once the start reported a change. The segment's mark is only set
        // here, so an earlier one stays.
        const bool startChanged = startPoint != nullptr && startPoint->UpdateModified();
        const bool endChanged = endPoint != nullptr && endPoint->UpdateModified();
        if (startChanged || endChanged) StoreModified(true);
    }
    return m_modified != 0;
}

bool CPrLine::ValidateAt(double, const C2DPoint&, bool) { return true; }

void CPrLine::NotifyKnotInserted(int, double) {}

void CPrLine::CreatePoints(int kind, int mode)
{
    CAxiBase* axis = GetAxis();
    auto make = [kind, axis] {
        auto* p = new CPrPoint(kind);
        if (axis != nullptr) p->SetAxis(axis);
        return p;
    };
    if (WantsStart(mode)) startPoint = make();
    if (WantsEnd(mode)) endPoint = make();
}

void CPrLine::CreatePointsWithAxis(int kind, int mode, int segmentKind)
{
    if (WantsStart(mode)) startPoint = new CPrPoint(kind, segmentKind, GetAxis());
    if (WantsEnd(mode)) endPoint = new CPrPoint(kind, segmentKind, GetAxis());
}

void CPrLine::Refresh(bool keep)
{
    if (keep) return;
    if (startPoint != nullptr) startPoint->ResetSegments();
    if (endPoint != nullptr) endPoint->ResetSegments();
}

int CPrLine::PassThrough(double z, CMLine& cross)
{
    C2DPoint* p = cross.GetStart();
    if (startPoint == nullptr || p == nullptr || !p->IsModified()) return 0;
    const int result = startPoint->PassThrough(z, *p, false);
    // A refusal returns before the segment is marked; CPrArc::PassThrough also stops on it, before
    // it touches the curvature.
    if (result < 0) return result;
    if (result > 0) StoreModified(true);
    return result;
}

CMLine* CPrLine::CreateCrossSection(double z, int kind)
{
    CMLine* cross = CreateCrossElement(kind);
    // The cast picks the virtual overload, through which an arc also sets the curvature of its
    // CMArc. The CMLine overload would fill in the ends and the tag only.
    GetCrossection(z, static_cast<CElem&>(*cross));
    return cross;
}

CMLine* CPrLine::CreateCrossElement(int kind) { return new CMLine(kind); }

// ---- geometry and state ----

int CPrLine::GetKind() const
{
    if (startPoint == nullptr || endPoint == nullptr) return 0;
    // 0 stands for a missing point as well as for two points whose modes differ.
    return startPoint->GetMode() == endPoint->GetMode() ? startPoint->GetMode() : 0;
}

bool CPrLine::IsArc() const { return IsKindOf(RUNTIME_CLASS(CPrArc)); }

int CPrLine::GetRefineLevel() const
{
    const bool startArcs = startPoint != nullptr && startPoint->HasArcSegments(-1) != 0;
    const bool endArcs = endPoint != nullptr && endPoint->HasArcSegments(-1) != 0;
    return startArcs || endArcs ? 1 : 0;
}

bool CPrLine::SetStartCoordinates(double x, double y)
{
    return startPoint != nullptr && startPoint->SetCoordinates(x, y);
}

bool CPrLine::SetEndCoordinates(double x, double y) { return endPoint != nullptr && endPoint->SetCoordinates(x, y); }

bool CPrLine::IsModifiedDeep(bool deep) const
{
    if (m_modified != 0) return true;
    if (!deep) return false;
    return (startPoint != nullptr && startPoint->IsModified()) || (endPoint != nullptr && endPoint->IsModified());
}

void CPrLine::Reverse()
{
    // The patches were built with the old start and end, so they must be rebuilt after the swap.
    // CPrArc::Reverse negates its curvature first, and this rebuild then attaches the negated
    // profile.
    std::swap(startPoint, endPoint);
    RebuildSurfaceElements();
}
