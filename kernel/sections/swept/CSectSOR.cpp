// The surface of revolution's life: construction, update, meshing of its joint normals, extent
// and the record in the model file.
#include "CSectSOR.h"

#include <algorithm>
#include <cmath>

#include "CArchive.h"
#include "CSORSegment.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SORProfileLoop.h"

IMPLEMENT_SERIAL(CSectSOR, Section2D, VERSIONABLE_SCHEMA | 19)

namespace {

constexpr double kNoExtentMin = 1e8;
constexpr double kNoExtentMax = -1e8;

}  // namespace

// The section starts finer than the other kinds; a new section publishes nothing and is not a
// change of the model.
CSectSOR::CSectSOR()
{
    const int published = g_currentResolution;
    SetResolution(kDefaultResolution);
    g_currentResolution = published;
    SetChanged(false);
    m_strip.SetOuterUnknown(reinterpret_cast<IUnknown*>(Get3DObjectFace()));
}

CSectSOR::~CSectSOR() = default;

bool CSectSOR::IsValid()
{
    return m_strip.IsValid();
}

bool CSectSOR::BuildDefault()
{
    auto* line = new CMLine(CSORSegment::kBothJoints);
    line->SetStart(0.0, 10.0);
    line->SetEnd(10.0, 10.0);
    m_strip.AddProfileSegment(line);
    return true;
}

bool CSectSOR::Update(bool force)
{
    if (IsGeometryCurrent() && !force) return true;
    ComputeStep();
    m_strip.Update(false);
    SetGeometryCurrent(true);
    return true;
}

bool CSectSOR::SetCurrent(bool on)
{
    const bool changed = CSection::SetCurrent(on);
    Activate(on);
    return changed;
}

void CSectSOR::Activate(bool on)
{
    if (on) {
        g_modelContext.sectionAxiBase = nullptr;
        g_modelContext.morphism = nullptr;
    }
    CSection::Activate(on);
}

// Joint normals and samples for the whole profile at the published step.
void CSectSOR::RefreshProfile()
{
    m_strip.SetProfileModified(true);
    m_strip.UpdateNormals(nullptr);
    m_strip.SetProfileModified(false);
    KeepLineFailure();
}

// Nearly every profile has a joint far beyond the radius whose rings weld: judged against the
// box of its elements, which holds whatever is drawn of them, it needs no loop built.
bool CSectSOR::HasJointBeyondWeldedRings()
{
    double extent[6];
    GetProfile().GetExtent(extent);
    const double radius = std::max(std::fabs(extent[2]), std::fabs(extent[3]));
    const double size = SORProfileLoop::RevolvedSize(extent[1] - extent[0], radius);
    const double welded = SORProfileLoop::WeldedRingRadius(SORProfileLoop::CoincidenceTolerance(size), m_strip.GetAngularCount());
    CJointList& joints = GetProfile().GetJoints();
    for (POSITION pos = joints.GetHeadPosition(); pos != nullptr;) {
        if (CSORStrip::RevolvedRadius(static_cast<const C2DPoint*>(joints.GetNext(pos))->y) > welded) return true;
    }
    return false;
}

// A profile drawn off the axis only within a rounding of the surface's size, for its angles,
// revolves into what any weld of the mesh by position makes a line: no facet of it is left.
// The section keeps the failure for the host to see; it is no closed solid either.
void CSectSOR::KeepLineFailure()
{
    if (HasJointBeyondWeldedRings() || !SORProfileLoop(m_strip, {DrawsCap(0), DrawsCap(1)}).RevolvesIntoALine()) return;
    const ExceptMeshing failure("Surface narrower than a rounding of its length", "CSectSOR", "BuildMesh()");
    const auto* stored = dynamic_cast<const CGeometryException*>(GetError());
    if (stored != nullptr && stored->IsSameAs(&failure)) return;
    SetError(new ExceptMeshing(failure));
}

// The samples and angles follow this section's step, published for the refresh.
void CSectSOR::BuildMesh()
{
    CSection::BuildMesh();
    {
        ModelContextScope scope;
        Activate(true);
        RefreshProfile();
    }
    RelinkEdges();
}

void CSectSOR::MeshCoverEdge(int /*mode*/)
{
    ModelContextScope scope;
    Activate(true);
    RefreshProfile();
}

bool CSectSOR::UpdateSurface()
{
    CMLineStrip& profile = GetProfile();
    for (POSITION pos = profile.GetHeadPosition(); pos != nullptr;) static_cast<CMLine*>(profile.GetNext(pos))->CheckPointsModified();
    const auto clearStates = [&] {
        for (POSITION pos = profile.GetHeadPosition(); pos != nullptr;) static_cast<CElem*>(profile.GetNext(pos))->ClearStates();
        for (POSITION pos = profile.GetJoints().GetHeadPosition(); pos != nullptr;) {
            static_cast<CElem*>(profile.GetJoints().GetNext(pos))->ClearStates();
        }
    };
    if (!profile.RebuildJoints()) {
        clearStates();
        return false;
    }
    {
        ModelContextScope scope;
        Activate(true);
        // Every segment follows the published step, edited or not: the step may have changed
        // since the last refresh.
        RefreshProfile();
        clearStates();
    }
    return CSection::UpdateSurface();
}

void CSectSOR::GetExtents(CViewVolume& box)
{
    double extent[6];
    GetProfile().GetExtent(extent);
    // The surface turns every profile point about the axis, so its reach is the farthest
    // point's distance whichever side of the axis an arc's bulge lies.
    const double radius = std::max(std::fabs(extent[2]), std::fabs(extent[3]));
    box.SetEmpty();
    box.ExtendByPoint(SMat(-radius, -radius, extent[0]));
    box.ExtendByPoint(SMat(radius, radius, extent[1]));
    CSection::GetExtents(box);
    SetAxesLength(box);
    SetBox(box);
}

void CSectSOR::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) SetGeometryCurrent(false);
    Section2D::Serialize(ar);
    m_strip.Serialize(ar);
}

// ---- boundary edges ----

bool CSectSOR::IsProfileClosed()
{
    BOOL closed = FALSE;
    m_stripFace.IsClosed(&closed);
    return (closed & 0xFFFF) != 0;
}

int CSectSOR::GetEdgeCount()
{
    return IsProfileClosed() ? 0 : kCoverableEdges;
}

double CSectSOR::GetEdgePosition(int edge)
{
    double position = edge == 0 ? kNoExtentMin : kNoExtentMax;
    CMLineStrip& profile = GetProfile();
    for (POSITION pos = profile.GetHeadPosition(); pos != nullptr;) {
        auto* element = static_cast<CMLine*>(profile.GetNext(pos));
        if (!element->IsComplete()) continue;
        position = edge == 0 ? std::min(position, element->GetMin(0, nullptr)) : std::max(position, element->GetMax(0, nullptr));
    }
    return position;
}

bool CSectSOR::IsClosedSolid()
{
    // Without a segment there is no surface to enclose anything, whatever the caps say.
    if (m_strip.GetSegmentCount() == 0) return false;
    const bool closedOrCapped =
        IsProfileClosed() || (GetCoverEdgeFlag(0) && GetCoverEdgeFlag(1) && GetCoverState(0) && GetCoverState(1));
    // The flags say what the profile is meant to be; what is drawn must enclose a solid too: a
    // profile whose pieces do not chain, lie flat across the axis or run back over each other
    // draws no closed surface, whatever the flags say.
    return closedOrCapped && SORProfileLoop(m_strip, {DrawsCap(0), DrawsCap(1)}).EnclosesSolid();
}

bool CSectSOR::DrawsCap(int edge) const
{
    return edge < GetKindTag() && IsCoverWanted(edge) && !m_strip.IsProfileClosed() && GetCoverState(edge);
}

bool CSectSOR::HasCoverCell(int edge)
{
    return (edge == 0 || edge == 1) && GetCoverState(edge);
}

bool CSectSOR::CanCoverEdge(int edge)
{
    if (edge < 0 || edge >= kCoverableEdges) return false;
    return !m_strip.IsProfileClosed();
}
