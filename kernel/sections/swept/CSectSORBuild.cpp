// The surface of revolution's shapes: the default cylinder, the circle of arcs that CreateShape
// lays in the profile plane, and the shape a section kind's settings describe.
#include <cmath>

#include "CMArc.h"
#include "CSORSegment.h"
#include "CSectSOR.h"
#include "NumericConstants.h"
#include "SectionKindSettings.h"

namespace {

// CreateShape's circle in the profile plane: radius 5 about (5, 5), arcs of its curvature.
constexpr double kShapeRadius = 5.0;
constexpr double kShapeCurvature = 0.2;
// The start is the circle's point at angle 0: (cos 0 + 1) * 5 = 10 and (sin 0 + 1) * 5 = 5. These
// values and the curvature 1 / 5 = 0.2 must change together with the radius.
constexpr double kShapeStartX = 10.0;
constexpr double kShapeStartY = 5.0;

// Which end points a new profile element makes.
constexpr int kFirstElement = CSORSegment::kBothJoints;
constexpr int kNextElement = CSORSegment::kEndJoint;
constexpr int kClosingElement = CSORSegment::kNoJoints;

// Four closed elements get both joints, end, end and none: the last runs between joints that exist
// already. The first element is tested before the closing one, so a single closed element still
// makes both its joints.
int ElementMode(int i, int count, bool closed)
{
    if (i == 0) return kFirstElement;
    return closed && i == count - 1 ? kClosingElement : kNextElement;
}

}  // namespace

bool CSectSOR::CreateShape(int count, bool closed, int /*unused*/)
{
    return CreateShape(count, closed, static_cast<const BYTE*>(nullptr));
}

bool CSectSOR::CreateShape(int count, bool closed, const BYTE* /*cartesian*/)
{
    // A negative count is refused before the old profile is deleted; zero deletes it and succeeds
    // with the covers left as they were.
    if (count < 0) return false;
    m_strip.DeleteProfile();
    if (count == 0) return true;
    // An open shape leaves one division undrawn. Three open arcs use four divisions, so they end
    // at 90, 180 and 270 degrees and the last quarter stays open.
    const int divisions = closed ? count : count + 1;
    const double step = num::kTwoPi / divisions;
    double angle = step;
    for (int i = 0; i < count; ++i) {
        const int mode = ElementMode(i, count, closed);
        auto* arc = new CMArc(mode);
        if (i == 0) arc->SetStart(kShapeStartX, kShapeStartY);
        if (mode != kClosingElement) {
            arc->SetEnd((std::cos(angle) + 1.0) * kShapeRadius, (std::sin(angle) + 1.0) * kShapeRadius);
        }
        arc->curvature = kShapeCurvature;
        m_strip.AddProfileSegment(arc);
        arc->Update();
        angle += step;
    }
    m_strip.SetProfileModified(false);
    SetCovers(closed, nullptr);
    // Forced, because Update returns at once while the geometry is still marked current.
    Update(true);
    return true;
}

// A closed profile has no ends to cover; an open one takes the flags given (all on without).
void CSectSOR::SetCovers(bool closed, const BYTE* cover)
{
    for (int e = 0; e < kCoverableEdges; ++e) {
        const bool on = !closed && (cover == nullptr || cover[e] != 0);
        SetCoverFlag(e, on);
        SetCoverEdge(e, on);
    }
}

bool CSectSOR::CreateFromParams(const SectionKindSettings* settings)
{
    // Refused here, the section keeps its old profile, since BuildFromSettings begins by deleting
    // it.
    if (settings == nullptr || settings->m_elementCount < 0) return false;
    if (!BuildFromSettings(*settings)) return false;
    return Section2D::CreateFromParams(settings);
}

bool CSectSOR::BuildFromSettings(const SectionKindSettings& settings)
{
    m_strip.DeleteProfile();
    const int count = settings.m_elementCount;
    const bool closed = settings.m_closed != 0;
    if (count == 0) {
        // With no elements the profile is one joint, put straight into the joint list at distance
        // m_radius from the axis; DrawSurface shows it as a circle.
        GetProfile().GetJoints().AddTail(new C2DPoint(0.0, settings.m_radius));
    } else {
        // m_radius is the height of the circle's centre above the axis, and also its radius when
        // the second length is below the tolerance. With 10 and 3 the circle spans y from 7 to 13;
        // with 10 and 0 it reaches down to the axis.
        const double radius = settings.m_secondLength >= num::kTolerance ? settings.m_secondLength : settings.m_radius;
        const bool arcs = settings.m_elementKind == SectionKindSettings::arc;
        const double cx = arcs ? 0.0 : settings.m_radius;
        const int divisions = closed ? count : count + 1;
        const double step = num::kTwoPi / divisions;
        double angle = step;
        for (int i = 0; i < count; ++i) {
            const int mode = ElementMode(i, count, closed);
            CMLine* element = CMLine::Create(mode, arcs);
            if (i == 0) element->SetStart(cx + radius, settings.m_radius);
            if (mode != kClosingElement) {
                element->SetEnd(radius * std::cos(angle) + cx, radius * std::sin(angle) + settings.m_radius);
            }
            if (auto* arc = dynamic_cast<CMArc*>(element); arc != nullptr) arc->curvature = 1.0 / radius;
            m_strip.AddProfileSegment(element);
            element->Update();
            angle += step;
        }
    }
    m_strip.SetProfileModified(false);
    SetCovers(closed, closed ? nullptr : settings.m_cover);
    bool ok = Update(true);
    // A failure here turns the result false although the new profile is already in place.
    SetJointFlagsFrom(settings, ok);
    return ok;
}

void CSectSOR::SetJointFlagsFrom(const SectionKindSettings& settings, bool& ok)
{
    IJointFlag* flags = nullptr;
    if (m_strip.QueryInterface(IID_IJointFlag, reinterpret_cast<void**>(&flags)) != S_OK || flags == nullptr) {
        ok = false;
        return;
    }
    const int joints = GetProfile().GetJoints().GetCount();
    const bool closed = m_strip.IsProfileClosed();
    // The two end joints of an open profile are skipped, as they join no two segments. Four open
    // elements have joints 0 to 4 and set 1 to 3; four closed ones set 0 to 3. A lone joint gives
    // the range 1 to -1, so nothing is set.
    const int first = closed ? 0 : 1;
    const int last = closed ? joints - 1 : joints - 2;
    for (int i = first; i <= last; ++i) flags->SetJointFlag(i, settings.m_defaultJointFlag);
    flags->Release();
}
