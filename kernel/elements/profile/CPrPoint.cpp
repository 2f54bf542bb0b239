// Construction, geometry and editing of profile points.
#include "CPrPoint.h"

#include <algorithm>
#include <cmath>

#include "AngleFunctions.h"
#include "Box2D.h"
#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CLnPoint.h"
#include "ElementFaces.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "ViewVolume.h"

IMPLEMENT_SERIAL(CPrPoint, CPrElem, VERSIONABLE_SCHEMA | 19)

namespace {

// A polar radius may dip this far below 0 through rounding of the profile and still mean
// "on the axis"; further down the outline is broken.
constexpr double kRadiusDip = num::kTolerance8;
constexpr int kZAxis = 3;  // 1-based axis numbering of CViewVolume

}  // namespace

// A host holds a coordinate's profile as the point's own: its references count on the point.
CPrPoint::CPrPoint()
{
    m_first.SetCarrier(this, &m_compFace);
    m_second.SetCarrier(this, &m_compFace);
}

CPrPoint::CPrPoint(int kind) : CPrPoint()
{
    // Only the second coordinate of a polar point is an angle. The first is a radius and keeps the
    // profile's default mode, as both coordinates do for other kinds.
    if (kind != kPolar) return;
    m_second.EnsureInitialized();
    m_second.SetMode(CProfile::kAngleMode);
}

CPrPoint::CPrPoint(int kind, int segmentKind, CAxiBase* axis) : CPrPoint()
{
    // The axis is handed to both profiles before their segments are built.
    SetAxis(axis);
    m_first.BuildSegments(segmentKind);
    m_second.BuildSegments(segmentKind);
    if (kind == kPolar) m_second.SetMode(CProfile::kAngleMode);
}

// The curves go first (they point into the profiles' segments), then the profiles.
CPrPoint::~CPrPoint() = default;

void CPrPoint::SetAxis(CAxiBase* axis)
{
    CPrElem::SetAxis(axis);
    m_first.SetAxis(axis);
    m_second.SetAxis(axis);
}

// Declines with false, leaving out untouched, when it is not a C2DPoint.
bool CPrPoint::GetCrossection(double z, CElem& out)
{
    auto* point = dynamic_cast<C2DPoint*>(&out);
    return point != nullptr && GetCrossection(z, *point, false);
}

bool CPrPoint::GetCrossection(double z, C2DPoint& out, bool raw)
{
    double first = m_first.GetValue(z);
    // The check also applies to raw reads. It runs before out is written, so a throw leaves the
    // caller's point as it was.
    if (IsPolar() && first < 0.0) {
        if (first < -kRadiusDip) throw CGeometryException("Invalid line", "CPrPoint", "GetCrossection(double,CElem,bool)");
        first = 0.0;
    }
    out.x = first;
    out.y = m_second.GetValue(z);
    if (IsPolar() && !raw) out.PolarToCartesian();
    // The tag is an int: the point is named by its pick name, which FromPickName resolves.
    out.SetTag(static_cast<int>(PickNameOf(this)));
    return true;
}

void CPrPoint::GetCrossPointXY(double z, SMat& out)
{
    C2DPoint p;
    GetCrossection(z, p, false);
    out.Set(p.x, p.y, z);
}

// The result tells whether the point is polar, not whether the read succeeded. Unlike
// GetCrossection, this neither clamps nor rejects a negative radius.
bool CPrPoint::GetKnotXY(int k, C2DPoint& out, bool raw) const
{
    out.x = m_first.GetKnotValue(k);
    out.y = m_second.GetKnotValue(k);
    if (IsPolar() && !raw) out.PolarToCartesian();
    return IsPolar();
}

double CPrPoint::GetKnotDistance(const CPrPoint& other, bool smallest) const
{
    // The start value loses to any ordinary distance: 2, 5 and 3 give 2 for the smallest and 5 for
    // the largest. With no common knot it is returned as is, so callers see plus or minus
    // kCoordinateBound.
    double result = smallest ? num::kCoordinateBound : -num::kCoordinateBound;
    const int n = std::min(m_first.GetKnotPointCount(), other.m_first.GetKnotPointCount());
    for (int k = 0; k < n; ++k) {
        C2DPoint mine;
        C2DPoint theirs;
        GetKnotXY(k, mine, false);
        other.GetKnotXY(k, theirs, false);
        const double d = mine.Dist(theirs);
        result = smallest ? std::min(result, d) : std::max(result, d);
    }
    return result;
}

void CPrPoint::GetBoundingBox(Box2D& box)
{
    // Cartesian coordinates vary independently of each other, so the two value ranges are already
    // the box.
    if (IsCartesian()) {
        m_first.GetValueRange(box.u);
        m_second.GetValueRange(box.v);
        return;
    }
    box.SetEmpty();
    AxiBaseScope scope(GetAxis());  // the curves evaluate their segments over the current axis
    // Knots alone would miss the bulge of a polar curve. With radius 1 and an angle running over
    // half a turn from 0, the end knots are (1, 0) and (-1, 0), yet the curve reaches (0, 1)
    // between them.
    for (int i = 0; i < m_first.GetSegmentCount() && i < m_second.GetSegmentCount(); ++i) {
        CLnPoint curve;
        AttachCurve(i, curve);
        Box2D part;
        curve.GetBoundingBox(part);
        box.Extend(part);
    }
    for (int k = 0; k < m_first.GetKnotPointCount(); ++k) {
        C2DPoint p;
        GetKnotXY(k, p, false);
        box.Include(p.x, p.y);
    }
}

void CPrPoint::GetBoundingBox3D(CViewVolume& box)
{
    if (!IsBuilt()) Update(false);
    Box2D flat;
    GetBoundingBox(flat);
    box.SetXYFromBox2D(flat);
    // Without an axis only the x and y extents are set, and the z range stays as the caller passed
    // it.
    if (GetAxis() != nullptr) box.SetAxisRange(kZAxis, GetAxis()->GetFirstKnot(), GetAxis()->GetLastKnot());
}

int CPrPoint::HasArcSegments(int which) const
{
    // A negative which asks about both coordinates and returns the larger answer.
    if (which < 0) return std::max(m_first.HasArcSegments(), m_second.HasArcSegments());
    if (which > 1) return 0;
    return GetProfile(which).HasArcSegments();
}

// ---- editing ----

bool CPrPoint::IsAcceptedValue(int which, double value, bool polar)
{
    if (!polar) return true;
    // A radius may be slightly negative through rounding. The second coordinate has to be a normal
    // angle.
    return which == 0 ? value >= -num::kTolerance : IsNormalAngle(value);
}

bool CPrPoint::AcceptsCoordinates(double x, double y) const
{
    return IsAcceptedValue(0, x, IsPolar()) && IsAcceptedValue(1, y, IsPolar());
}

// Returns -1 for a refused value or index, 0 when the profile already held the value and 1 after a
// change. Only a change marks the point modified.
int CPrPoint::SetCoordinate(int which, double value)
{
    if (which != 0 && which != 1) return -1;
    if (!IsAcceptedValue(which, value, IsPolar())) return -1;
    if (!GetProfile(which).SetConstant(value)) return 0;
    StoreModified(true);
    return 1;
}

bool CPrPoint::SetCoordinates(double x, double y)
{
    // Both values are tested before either is stored, so a bad angle cannot leave a new radius
    // behind. False therefore means either refused or nothing changed.
    if (!AcceptsCoordinates(x, y)) return false;
    const int first = SetCoordinate(0, x);
    const int second = SetCoordinate(1, y);
    return first > 0 || second > 0;
}

int CPrPoint::SetCoordinateAt(int which, double z, double value)
{
    if (which != 0 && which != 1) return -1;
    if (!IsAcceptedValue(which, value, IsPolar())) return -1;
    return GetProfile(which).SetValueAtIfChanged(z, value);
}

int CPrPoint::PassThrough(double z, const C2DPoint& p, bool raw)
{
    C2DPoint target(p.x, p.y);
    // With raw set, p already holds radius and angle and must not be converted again.
    if (IsPolar() && !raw) target.CartesianToPolar();
    if (!AcceptsCoordinates(target.x, target.y)) return -1;
    const int first = m_first.SetValueAtZ(z, target.x, true);
    if (first < 0) return first;
    const int second = m_second.SetValueAtZ(z, target.y, true);
    if (second < 0) return second;
    if (first == 0 && second == 0) return 0;
    StoreModified(true);
    return 1;
}

bool CPrPoint::Translate(double dx, double dy)
{
    // The squared length is compared with the tolerance: a shift of (0.003, 0.004) counts as
    // 0.000025, not 0.005.
    if (dx * dx + dy * dy < num::kTolerance) return false;
    m_first.AddToAll(dx);
    m_second.AddToAll(dy);
    return true;
}

void CPrPoint::SetJointFlag(bool on)
{
    const char flag = on ? kSmoothJoint : kCornerJoint;
    // Setting the flag it already has must not mark the point modified.
    if (flag == m_jointFlag) return;
    m_jointFlag = flag;
    StoreModified(true);
}

void CPrPoint::InsertKnot(int index, double z)
{
    InsertKnotInProfiles(index, z);
    if (index < 0) return;
    // A gap before index reads as smooth, like a flag that was never stored.
    while (m_knotFlags.GetSize() < index) m_knotFlags.Add(1);
    // Later flags move up with their knots. Inserting at 1 turns 1, 0, 1 into 1, 1, 0, 1, so the
    // crease stays with its old knot, now number 2. Inserting at 3 into a lone 0 first pads to 0,
    // 1, 1 and ends as 0, 1, 1, 1.
    m_knotFlags.InsertAt(index, 1);
}

void CPrPoint::InsertKnotInProfiles(int index, double z)
{
    m_first.InsertKnot(index, z);
    m_second.InsertKnot(index, z);
}

void CPrPoint::SplitAt(double z, int knot, CPrPoint& tail)
{
    m_first.SplitAt(z, knot, &tail.m_first);
    m_second.SplitAt(z, knot, &tail.m_second);
    tail.m_jointFlag = m_jointFlag;
    tail.m_knotFlags.RemoveAll();
    // The split knot belongs to both halves, so its flag is kept on each side. With flags 1, 0, 1,
    // 0, 1 and knot 2, the tail receives 1, 0, 1 and this point keeps its first three, 1, 0, 1.
    for (int k = std::max(knot, 0); k < m_knotFlags.GetSize(); ++k) tail.m_knotFlags.Add(m_knotFlags[k]);
    if (knot >= 0 && knot + 1 < m_knotFlags.GetSize()) m_knotFlags.RemoveAt(knot + 1, m_knotFlags.GetSize() - knot - 1);
}

void CPrPoint::ResetSegments()
{
    for (const CProfile* profile : {&m_first, &m_second}) {
        for (int i = 0; i < profile->GetSegmentCount(); ++i) profile->GetSegment(i)->Refresh();
    }
}

bool CPrPoint::IsKnotFlagOff(int k) const
{
    // Flags may be stored for fewer knots than the axis has. A knot beyond them, or a negative
    // index, counts as smooth, and only a stored 0 makes a crease.
    return k >= 0 && k < m_knotFlags.GetSize() && m_knotFlags[k] == 0;
}
