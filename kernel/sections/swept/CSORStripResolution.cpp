// How finely the revolution strip turns about the axis, the samples along its segments and the
// normals at its joints.
#include <algorithm>
#include <cmath>

#include "CSORJoint.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "CVertex.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "PieceCount.h"

namespace {

// Below every radius a profile can reach.
constexpr double kNoRadius = -1e8;
constexpr char kClassName[] = "CSORStrip";
constexpr char kMethod[] = "UpdateResolution";

// Only ever grows: a coarse step once seen keeps the meridians of every later strip apart.
double g_coarseSpacing = CSORStrip::kInitialCoarseSpacing;

bool IsModifiedRun(const CMLine* element)
{
    return element != nullptr && element->IsModifiedDeep(true);
}

}  // namespace

double CSORStrip::GetCoarseSpacing()
{
    return g_coarseSpacing;
}

// With no complete element the result stays at kNoRadius, which UpdateResolution treats as a strip
// with nothing to turn.
double CSORStrip::LargestRadius() const
{
    double radius = kNoRadius;
    for (CMLine* element : ProfileVector()) {
        if (element != nullptr && element->IsComplete()) radius = std::max(radius, element->GetMax(1, nullptr));
    }
    return radius;
}

// False when the current table already serves the step.
bool CSORStrip::ChooseResolution(double radius, int& angular, int& meridians) const
{
    const double step = g_modelContext.meshStep;
    // This changes a value shared by all strips, although the method is const, so one strip's step
    // can affect the meridian count of the next one updated.
    if (IsUsableStep(step) && step > g_coarseSpacing) g_coarseSpacing = kCoarseStepFactor * step;
    const double length = num::kTwoPi * radius;
    meridians = std::max(kMinMeridians, piece_count::Checked(std::ceil(length / g_coarseSpacing), kClassName, kMethod));
    // Custom angles fix the count themselves, and the table is then rebuilt on each update, so
    // edited angles are picked up.
    if (m_customMode != 0) {
        angular = static_cast<int>(m_customAngles.size());
        return true;
    }
    const int steps = IsUsableStep(step) ? piece_count::Checked(std::ceil(length / step), kClassName, kMethod) : kMinAngleSteps;
    const int k = std::max(kMinAngleSteps, steps);
    // Rounds up to a multiple of the meridian count, so that a whole number of angle steps lies
    // between meridians: 50 steps with 8 meridians give 57 / 8 * 8 = 56, seven per meridian. The
    // minimum is applied afterwards.
    angular = std::max(kMinAngularCount, (k + meridians - 1) / meridians * meridians);
    // Keeps the table while its actual spacing is close enough to the wanted step. A length of 100
    // with 50 angles is spaced at 2; for a step of 2.1 the deviation is 0.1 / 2.1, about 0.048,
    // which is compared with kKeepTableFraction.
    if (m_angularCount > 0 && IsUsableStep(step) &&
        std::fabs(length / m_angularCount - step) / step <= kKeepTableFraction) {
        return false;
    }
    return true;
}

void CSORStrip::UpdateResolution()
{
    const double radius = m_segments.IsEmpty() ? kNoRadius : LargestRadius();
    // A profile lying on the axis, or an empty strip, gets zero counts, and GetRimPoint then
    // refuses to answer.
    if (radius < num::kTolerance) {
        m_angularCount = 0;
        m_meridianCount = 0;
        GiveCounts();
        return;
    }
    int angular = 0;
    int meridians = 0;
    if (ChooseResolution(radius, angular, meridians)) {
        m_meridianCount = meridians;
        BuildSinCosTable(angular);
    }
    // Runs even when the table is kept, so the segments always receive the strip's current counts.
    GiveCounts();
}

void CSORStrip::BuildSinCosTable(int n)
{
    // The table grows with room to spare and is not shrunk here. Rows beyond n may hold old
    // values, so readers must go by m_angularCount, not by the row count.
    if (m_table.GetRows() < n) m_table.Resize(static_cast<int>(kTableGrowth * n), 2);
    m_angularCount = n;
    for (int k = 1; k <= n; ++k) {
        // Row k holds angle number k - 1, sine in column 1 and cosine in column 2. For n = 4 the
        // even angles are 0, 90, 180 and 270 degrees; the full turn is not stored, so readers wrap
        // round to row 1.
        const double angle = m_customMode != 0 && static_cast<size_t>(k) <= m_customAngles.size()
                                 ? m_customAngles[static_cast<size_t>(k - 1)]
                                 : (k - 1) * num::kTwoPi / n;
        m_table(k, 1) = std::sin(angle);
        m_table(k, 2) = std::cos(angle);
    }
}

// The run of segments to refresh: from the element (or the first modified segment) backwards
// while the previous one is modified, and forwards from it while the next one is; a closed
// profile wraps round, never past the run's own start.
std::vector<size_t> CSORStrip::FindRun(CMLine* element, const std::vector<CSORSegment*>& segments, bool closed) const
{
    const size_t n = segments.size();
    const auto modified = [&](size_t i) { return IsModifiedRun(segments[i]->GetElement()); };
    // Returns n for "no neighbour", which happens only at the ends of an open chain.
    const auto step = [&](size_t i, bool forward) -> size_t {
        if (forward) return i + 1 < n ? i + 1 : (closed ? 0 : n);
        return i > 0 ? i - 1 : (closed ? n - 1 : n);
    };
    size_t anchor = n;
    if (element != nullptr) {
        // A given element anchors the run whether or not it is modified; only its neighbours are
        // tested.
        const CSORSegment* own = SweptOf(element);
        for (size_t i = 0; i < n && anchor == n; ++i) {
            if (segments[i] == own) anchor = i;
        }
    } else {
        for (size_t i = 0; i < n && anchor == n; ++i) {
            if (modified(i)) anchor = i;
        }
    }
    if (anchor == n) return {};
    std::vector<size_t> run{anchor};
    // Inserting at the front keeps the run in chain order. In a closed chain of five with anchor 0
    // and segments 3 and 4 modified, the run becomes 3, 4, 0.
    for (size_t i = step(anchor, false); i != n && i != anchor && run.size() < n && modified(i); i = step(i, false)) {
        run.insert(run.begin(), i);
    }
    const size_t runStart = run.front();
    for (size_t i = step(anchor, true); i != n && i != runStart && run.size() < n && modified(i); i = step(i, true)) {
        run.push_back(i);
    }
    return run;
}

// Resolution comes first, then the samples of the run, then the normals at its joints. With no
// element given and nothing modified, only the resolution is brought up to date.
void CSORStrip::UpdateNormals(CMLine* element)
{
    UpdateResolution();
    const std::vector<CSORSegment*> segments = SegmentVector();
    const bool closed = IsProfileClosed();
    const std::vector<size_t> run = FindRun(element, segments, closed);
    if (run.empty()) return;
    const double step = g_modelContext.meshStep;
    for (size_t i : run) segments[i]->Sample(step);
    for (size_t i : run) ComputeJointNormals(i, segments, closed);
    // Each segment computes only its start joint, so the joint at the far end of the run is still
    // to do. After a run 1, 2 that is the start of segment 3; after the last segment it is joint 0
    // of a closed chain or the free end of an open one.
    const size_t after = run.back() + 1;
    if (after < segments.size()) {
        ComputeJointNormals(after, segments, closed);
    } else if (closed) {
        ComputeJointNormals(0, segments, closed);
    } else {
        ComputeEndNormal(segments);
    }
}

void CSORStrip::ComputeJointNormals(size_t index, const std::vector<CSORSegment*>& segments, bool closed)
{
    CSORSegment* segment = segments[index];
    CMLine* element = segment->GetElement();
    CSORJoint* joint = segment->GetStartJoint();
    if (joint == nullptr || element == nullptr || !element->IsComplete()) return;
    joint->SetPoint(element->GetStart());
    C2DPoint b;
    element->GetNormalAt(0.0, b);
    // The first segment of an open chain has nothing before it, while in a closed one the last
    // segment comes before the first.
    const CSORSegment* previous = index > 0 ? segments[index - 1] : (closed ? segments.back() : nullptr);
    CMLine* before = previous != nullptr ? previous->GetElement() : nullptr;
    if (before == nullptr || !before->IsComplete()) {
        joint->SetNormal(joint->IsCorner() ? 1 : 0, b);
        return;
    }
    C2DPoint a;
    before->GetNormalAt(1.0, a);
    // A corner keeps both normals: slot 0 for the segment arriving at the joint, slot 1 for the
    // one leaving it.
    if (joint->IsCorner()) {
        joint->SetNormal(1, b);
        joint->SetNormal(0, a);
        return;
    }
    // A smooth joint shares the normalised sum: (0, 1) and (1, 0) give about (0.707, 0.707).
    C2DPoint sum = a + b;
    // Opposite normals meet where the profile turns back on itself: no average exists, and
    // either one alone would turn the other side's band against its own surface.
    if (!sum.Normalize()) {
        joint->SetSideNormals(a, b);
        return;
    }
    joint->SetNormal(0, sum);
}

// Needs at least one segment, which the caller's non-empty run ensures. The normal goes to slot 0,
// the arriving side, as no segment leaves this joint.
void CSORStrip::ComputeEndNormal(const std::vector<CSORSegment*>& segments)
{
    CSORSegment* last = segments.back();
    CMLine* element = last->GetElement();
    CSORJoint* joint = last->GetEndJoint();
    if (joint == nullptr || element == nullptr || !element->IsComplete()) return;
    joint->SetPoint(element->GetEnd());
    C2DPoint n;
    element->GetNormalAt(1.0, n);
    joint->SetNormal(0, n);
}

bool CSORStrip::GetRimPoint(int edge, int k, double out[3]) const
{
    // Besides refusing an unbuilt table, this keeps the modulo below from dividing by zero.
    if (m_angularCount < 1) return false;
    const C2DPoint* p = GetRimProfilePoint(edge);
    if (p == nullptr) return false;
    // Wraps any k, negative ones included, into rows 1 to m_angularCount. With 8 angles, k = -1
    // gives -1 + 8 = 7 and so row 8, and k = 8 gives row 1.
    const int row = ((k % m_angularCount) + m_angularCount) % m_angularCount + 1;
    const double radius = RevolvedRadius(p->y);
    // The profile's y is the distance from the axis and its x runs along it, so x becomes the
    // third coordinate.
    out[0] = radius * m_table(row, 2);
    out[1] = radius * m_table(row, 1);
    out[2] = p->x;
    return true;
}

const C2DPoint* CSORStrip::GetRimProfilePoint(int edge) const
{
    if (m_profile.IsEmpty()) return nullptr;
    // Edge 0 is the start of the first element; any other value means the end of the last.
    const auto* element = static_cast<const CMLine*>(edge == 0 ? m_profile.GetHead() : m_profile.GetTail());
    if (element == nullptr) return nullptr;
    return edge == 0 ? element->GetStart() : element->GetEnd();
}

bool CSORStrip::GetRimPoint(int edge, int k, CVertex& vertex) const
{
    double p[3];
    if (!GetRimPoint(edge, k, p)) return false;
    vertex.SetPosition(p[0], p[1], p[2]);
    return true;
}

double CSORStrip::GetFirstJointX() const
{
    const CJointList& joints = m_profile.GetJoints();
    // An empty profile gives 0.0, which cannot be told from a joint lying at zero; GetLastJointX
    // does the same.
    return joints.IsEmpty() ? 0.0 : static_cast<const C2DPoint*>(joints.GetHead())->x;
}

double CSORStrip::GetLastJointX() const
{
    const CJointList& joints = m_profile.GetJoints();
    return joints.IsEmpty() ? 0.0 : static_cast<const C2DPoint*>(joints.GetTail())->x;
}

void CSORStrip::SetProfileModified(bool modified)
{
    for (CMLine* element : ProfileVector()) {
        if (element != nullptr) element->SetModified(modified);
    }
}
