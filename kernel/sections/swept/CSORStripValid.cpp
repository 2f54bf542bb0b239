// The consistency check of the revolution strip: the swept chain, its links to the profile and
// the profile chain itself.
#include <cmath>
#include <unordered_set>

#include "CSORJoint.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "NumericConstants.h"
#include "SORLists.h"

using sor_lists::ToVector;

bool CSORStrip::IsValid()
{
    // In custom mode the angular count must match the list of angles, so changing the list makes
    // the strip invalid until the resolution is updated.
    const bool customCountOk = m_customMode == 0 || m_angularCount == static_cast<int>(m_customAngles.size());
    // Without swept segments there is no chain to compare, and the custom count alone decides.
    if (m_segments.IsEmpty()) return customCountOk;
    const bool closed = IsProfileClosed();
    return SweptChainValid(closed) && ProfileLinksValid() && ProfileChainValid() && customCountOk;
}

bool CSORStrip::SweptChainValid(bool closed) const
{
    const std::vector<CSORSegment*> segments = SegmentVector();
    const size_t n = segments.size();
    const size_t joints = static_cast<size_t>(m_joints.GetCount());
    // Three segments need three joints when closed and four when open.
    if (joints != (closed ? n : n + 1)) return false;
    for (size_t i = 0; i < n; ++i) {
        if (segments[i]->GetStartJoint() == nullptr || segments[i]->GetEndJoint() == nullptr) return false;
        // Neighbours must share the very same joint object; two joints at equal coordinates do not
        // count as connected.
        if (i + 1 < n && segments[i]->GetEndJoint() != segments[i + 1]->GetStartJoint()) return false;
    }
    if (closed) return segments.back()->GetEndJoint() == segments.front()->GetStartJoint();
    // The ends of an open chain must be different joints. A single segment is not held to this.
    return n < 2 || segments.front()->GetStartJoint() != segments.back()->GetEndJoint();
}

bool CSORStrip::ProfileLinksValid() const
{
    const std::vector<C2DPoint*> points = ToVector<C2DPoint>(m_profile.GetJoints());
    if (points.size() != static_cast<size_t>(m_joints.GetCount())) return false;
    for (C2DPoint* point : points) {
        const CSORJoint* joint = SweptOf(point);
        // The link must hold both ways: the point leads to a joint, and that joint refers back to
        // the same point.
        if (joint == nullptr || joint->GetPoint() != point) return false;
    }
    return true;
}

// The profile's own chain rule (the 2D strip check) and its segments' validity.
bool CSORStrip::ProfileChainValid()
{
    if (!m_profile.IsValid()) return false;
    for (CMLine* element : ProfileVector()) {
        if (element == nullptr || !element->IsValid() || !element->IsComplete()) return false;
    }
    return true;
}

bool CSORStrip::IsRevolvable(const C2DPoint* point)
{
    // A missing point passes, as it has nothing to revolve; completeness is checked elsewhere.
    if (point == nullptr) return true;
    // Slightly negative y values are let through within the tolerance, and NaN fails the
    // comparisons.
    return point->y >= -num::kTolerance && point->y <= num::kCoordinateBound && std::fabs(point->x) <= num::kCoordinateBound;
}

// Goes with IsRevolvable: the small negative y values accepted there become exactly 0 here, so an
// accepted point never gives a negative radius.
double CSORStrip::RevolvedRadius(double y) { return std::fabs(y) <= num::kTolerance ? 0.0 : y; }

// Joints and, for a profile read without joints, the points its segments bring.
bool CSORStrip::ProfileIsRevolvable() const
{
    for (const C2DPoint* point : ToVector<C2DPoint>(m_profile.GetJoints())) {
        if (!IsRevolvable(point)) return false;
    }
    for (const CMLine* element : ProfileVector()) {
        if (element != nullptr && (!IsRevolvable(element->GetStart()) || !IsRevolvable(element->GetEnd()))) {
            return false;
        }
    }
    return true;
}

bool CSORStrip::AcceptJointMove(C2DPoint* joint)
{
    // The range test comes first, so the profile is not updated for a joint that cannot be
    // revolved.
    return IsRevolvable(joint) && m_profile.UpdateAtJoint(joint);
}
