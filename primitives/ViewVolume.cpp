/*
 * Keeps an axis-aligned box as two corners and does nearly all its work axis by axis through Lo
 * and Hi. Growth passes through Include, which skips empty ranges, so a box set empty first and
 * then extended ends up with exactly the bounds of what was added. Transform relies on this to
 * rebuild the box from its mapped corners, and the zoom operations first give flat axes some
 * thickness. The state calls forward to a stack bound to this one box, and assigning or copying a
 * box leaves that stack out.
 */
#include "ViewVolume.h"

#include "Box2D.h"
#include "Frame.h"
#include "Interval.h"
#include "NumericConstants.h"

#include <algorithm>
#include <cmath>

namespace {

using num::kAxisCount;
constexpr int kCornerCount = 8;
// Coordinates beyond this are not a usable box (the unbounded 1.7e308 is far beyond it).
constexpr double kValidCoordinateBound = 1e66;

// 1-based axis numbers of the public interface to 0-based indices.
int FromOneBased(int axis) {
    return axis - 1;
}

}  // namespace

CViewVolume::CViewVolume() : minCorner(0.0, 0.0, 0.0), maxCorner(0.0, 0.0, 0.0), stateStack(*this) {}

CViewVolume::CViewVolume(const CViewVolume& o)
    : minCorner(o.minCorner), maxCorner(o.maxCorner), stateStack(*this) {}

CViewVolume& CViewVolume::operator=(const CViewVolume& o) {
    Assign(o);
    return *this;
}

CViewVolume::~CViewVolume() = default;

// --- state stack -------------------------------------------------------------------------------

void CViewVolume::PopState() {
    stateStack.Pop();
}

bool CViewVolume::DropState() {
    return stateStack.Drop();
}

void CViewVolume::PushState() {
    // Through the virtual so that a derived box's own initialisation runs on first use.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

int CViewVolume::GetStateCount() const {
    return stateStack.GetCount();
}

int CViewVolume::GetStateCapacity() const {
    return stateStack.GetCapacity();
}

void CViewVolume::InitStateStack(int capacity) {
    stateStack.Init(capacity);
}

bool CViewVolume::RestoreIfChanged() {
    return stateStack.RestoreIfChanged();
}

WORD CViewVolume::SetDefaultStackSize(WORD n) {
    return stateStack.SetDefaultCapacity(n);
}

void CViewVolume::GrowStateStack(int n) {
    stateStack.Grow(n);
}

void CViewVolume::FreeStateStack() {
    stateStack.Free();
}

// --- setting and reading -----------------------------------------------------------------------

bool CViewVolume::IsAxis(int i) {
    return i >= 0 && i < kAxisCount;
}

void CViewVolume::SetEmpty() {
    minCorner.Set(num::kUnbounded, num::kUnbounded, num::kUnbounded);
    maxCorner.Set(-num::kUnbounded, -num::kUnbounded, -num::kUnbounded);
}

void CViewVolume::SetUnit() {
    minCorner.Set(0.0, 0.0, 0.0);
    maxCorner.Set(1.0, 1.0, 1.0);
}

void CViewVolume::Assign(const CViewVolume& o) {
    // StateStack is instantiated with Assign and IsEqual, so a field added to the box's saved
    // state has to be handled in both.
    minCorner.Assign(o.minCorner);
    maxCorner.Assign(o.maxCorner);
}

void CViewVolume::SetMax(double x, double y, double z) {
    maxCorner.Set(x, y, z);
}

void CViewVolume::SetRanges(const double in[6]) {
    for (int i = 0; i < kAxisCount; ++i) {
        Lo(i) = in[2 * i];
        Hi(i) = in[2 * i + 1];
    }
}

void CViewVolume::GetRanges(double out[6]) const {
    for (int i = 0; i < kAxisCount; ++i) {
        out[2 * i] = Lo(i);
        out[2 * i + 1] = Hi(i);
    }
}

void CViewVolume::SetAxisRange(int axis, double min, double max) {
    const int i = FromOneBased(axis);
    if (IsAxis(i)) {
        // The ends are stored as given; a min above max makes the axis empty.
        Lo(i) = min;
        Hi(i) = max;
    }
}

void CViewVolume::SetAxisFromInterval(int axis, const Interval& range) {
    SetAxisRange(axis, range.min, range.max);
}

void CViewVolume::SetXYFromBox2D(const Box2D& box) {
    SetAxisFromInterval(1, box.u);
    SetAxisFromInterval(2, box.v);
}

void CViewVolume::GetAxisRange(int axis, Interval& out) const {
    if (IsAxis(axis)) {
        out.min = Lo(axis);
        out.max = Hi(axis);
    }
}

void CViewVolume::GetAxisMinMax(int axis, double* min, double* max) const {
    if (!IsAxis(axis)) {
        return;
    }
    if (min != nullptr) {
        *min = Lo(axis);
    }
    if (max != nullptr) {
        *max = Hi(axis);
    }
}

double CViewVolume::GetExtent(int axis) const {
    return GetExtentAt(FromOneBased(axis));
}

double CViewVolume::GetExtentAt(int axis) const {
    // Negative for an empty axis, which the callers comparing it with a tolerance or a minimum
    // then treat as too small.
    return IsAxis(axis) ? Hi(axis) - Lo(axis) : 0.0;
}

double CViewVolume::GetMid(int axis) const {
    const int i = FromOneBased(axis);
    return IsAxis(i) ? (Lo(i) + Hi(i)) * 0.5 : 0.0;
}

double* CViewVolume::MaxCoord(int axis) {
    const int i = FromOneBased(axis);
    // Points into maxCorner, so writing through it moves the box's upper face.
    return IsAxis(i) ? &Hi(i) : nullptr;
}

double CViewVolume::GetMaxExtent(int* axis) const {
    double largest = -num::kUnbounded;
    for (int i = 0; i < kAxisCount; ++i) {
        // Exact comparisons: only the unbounded marker itself disqualifies an axis.
        if (Lo(i) == -num::kUnbounded || Hi(i) == num::kUnbounded) {
            continue;
        }
        const double extent = Hi(i) - Lo(i);
        // An empty axis passes the marker test above, but its extent overflows to minus infinity
        // and so never wins here. The strict comparison gives a tie to the lower axis.
        if (extent > largest) {
            largest = extent;
            if (axis != nullptr) {
                *axis = i + 1;
            }
        }
    }
    return largest;
}

void CViewVolume::GetCenter(SMat& out) const {
    out.Set((Lo(0) + Hi(0)) * 0.5, (Lo(1) + Hi(1)) * 0.5, (Lo(2) + Hi(2)) * 0.5);
}

void CViewVolume::GetCenterXYZ(double* x, double* y, double* z) const {
    double* const out[kAxisCount] = {x, y, z};
    for (int i = 0; i < kAxisCount; ++i) {
        if (out[i] != nullptr) {
            *out[i] = (Lo(i) + Hi(i)) * 0.5;
        }
    }
}

void CViewVolume::GetSize(SMat& out) const {
    out.Set(Hi(0) - Lo(0), Hi(1) - Lo(1), Hi(2) - Lo(2));
}

void CViewVolume::GetSizeXYZ(double out[3]) const {
    for (int i = 0; i < kAxisCount; ++i) {
        out[i] = Hi(i) - Lo(i);
    }
}

double CViewVolume::GetMaxCornerMin() const {
    // The smallest coordinate of the max corner, not an extent: a max corner of (4, 2, 9) gives 2
    // wherever the min corner lies.
    return std::min({Hi(0), Hi(1), Hi(2)});
}

double CViewVolume::GetMaxAbsCoord() const {
    // Below any absolute value, so the first real coordinate replaces it. NaN coordinates lose the
    // comparison, and -1 comes back only when all six are NaN.
    double largest = -1.0;
    for (int i = 0; i < kAxisCount; ++i) {
        largest = std::max({largest, std::fabs(Lo(i)), std::fabs(Hi(i))});
    }
    return largest;
}

void CViewVolume::GetCorner(int index, SMat& out) const {
    if (index < 0 || index >= kCornerCount) {
        return;
    }
    // Around the face: x goes up at corner 1 and back down at corner 3; y is up at 2 and 3.
    const int onFace = index % 4;
    const bool highX = onFace == 1 || onFace == 2;
    const bool highY = onFace >= 2;
    const bool highZ = index >= 4;
    // Index 3 has onFace 3 and gives low x, high y, low z; index 6 has onFace 2 and gives the max
    // corner itself.
    out.Set(highX ? Hi(0) : Lo(0), highY ? Hi(1) : Lo(1), highZ ? Hi(2) : Lo(2));
}

bool CViewVolume::IsEqual(const CViewVolume& o) const {
    return minCorner.IsEqual(o.minCorner) && maxCorner.IsEqual(o.maxCorner);
}

bool CViewVolume::IsValid(bool strict) const {
    // The sign of the slack decides how flat axes fare. Strict demands that max exceed min by at
    // least about the tolerance, so a flat axis fails; otherwise a flat axis passes, and min may
    // even lie above max by the tolerance.
    const double slack = strict ? -num::kTolerance : num::kTolerance;
    for (int i = 0; i < kAxisCount; ++i) {
        // Written so that a NaN fails both tests.
        if (!(std::fabs(Lo(i)) <= kValidCoordinateBound) || !(Lo(i) <= Hi(i) + slack)) {
            return false;
        }
    }
    return true;
}

// --- growing, moving and scaling ---------------------------------------------------------------

void CViewVolume::Include(int i, double lo, double hi) {
    // An empty range has ends that were never part of it (an empty interval is [0, -1]).
    if (lo > hi) {
        return;
    }
    Lo(i) = std::min(Lo(i), lo);
    Hi(i) = std::max(Hi(i), hi);
}

void CViewVolume::ExtendByPoint(const SMat& p) {
    const double* c = p.GetData();
    for (int i = 0; i < kAxisCount; ++i) {
        // A point is a range with equal ends, which Include does not take for empty.
        Include(i, c[i], c[i]);
    }
}

void CViewVolume::Union(const CViewVolume& o) {
    for (int i = 0; i < kAxisCount; ++i) {
        Include(i, o.Lo(i), o.Hi(i));
    }
}

void CViewVolume::ExtendAxis(int axis, const Interval& range) {
    if (IsAxis(axis)) {
        Include(axis, range.min, range.max);
    }
}

void CViewVolume::Translate(double dx, double dy, double dz) {
    const double d[kAxisCount] = {dx, dy, dz};
    for (int i = 0; i < kAxisCount; ++i) {
        Lo(i) += d[i];
        Hi(i) += d[i];
    }
}

void CViewVolume::Transform(const Frame& f) {
    // Mapping the unbounded corners of an empty box would mix +-1.7e308 into finite garbage.
    if (IsEmptyAxis(0) || IsEmptyAxis(1) || IsEmptyAxis(2)) {
        return;
    }
    CViewVolume mapped;
    // A new box has both corners at the origin; without this the origin would be counted into the
    // bounds.
    mapped.SetEmpty();
    SMat corner;
    for (int k = 0; k < kCornerCount; ++k) {
        GetCorner(k, corner);
        // The corners are read from this box throughout the loop, which is why the bounds collect
        // in a separate one.
        f.PointToGlobal(corner);
        mapped.ExtendByPoint(corner);
    }
    Assign(mapped);
}

void CViewVolume::RotateAxes(double a1, int axis1, double a2, int axis2) {
    // Both turns gather in one frame, so the corners are mapped once and the bounds taken once.
    // Each bounding step can enlarge the box: a unit square turned by 45 degrees in its plane gets
    // sides of about 1.414, and turning back would not shrink it again.
    Frame turn;
    turn.RotateAboutOwnAxis(a1, axis1);
    turn.RotateAboutOwnAxis(a2, axis2);
    Transform(turn);
}

void CViewVolume::InflateFlatAxes() {
    // Taken before the loop so that every flat axis gets the same thickness. A box of 4 x 2 x 0 at
    // z = 1 has half = 2, and its z range becomes -1 to 3. A single point has a largest extent of
    // 0 and stays flat.
    const double half = GetMaxExtent() * 0.5;
    for (int i = 0; i < kAxisCount; ++i) {
        if (GetExtentAt(i) < num::kTolerance) {
            const double base = Lo(i);
            Lo(i) = base - half;
            Hi(i) = base + half;
        }
    }
}

void CViewVolume::MakeCubic() {
    const double extent = GetMaxExtent();
    for (int i = 0; i < kAxisCount; ++i) {
        // The min corner stays put and only the upper faces move, so the centre shifts: 4 x 2 x 1
        // becomes 4 x 4 x 4 from the same min corner.
        Hi(i) = Lo(i) + extent;
    }
}

void CViewVolume::SetAxisSize(int axis, double size) {
    if (!IsAxis(axis)) {
        return;
    }
    const double centre = (Lo(axis) + Hi(axis)) * 0.5;
    Lo(axis) = centre - size * 0.5;
    Hi(axis) = centre + size * 0.5;
}

void CViewVolume::EnsureMinExtent(double ratio) {
    int largestAxis = 0;  // 1-based; 0 when no axis is bounded
    const double extent = ratio * GetMaxExtent(&largestAxis);
    for (int i = 0; i < kAxisCount; ++i) {
        // The largest axis is left out, so a ratio above 1 does not widen it; with no bounded axis
        // the index is -1 and matches none. For ratio 0.1 and a box of 10 x 0.5 x 3 the minimum is
        // 1, so y is widened to 1 about its centre and z stays.
        if (i != FromOneBased(largestAxis) && GetExtentAt(i) < extent) {
            SetAxisSize(i, extent);
        }
    }
}

void CViewVolume::Zoom(double factor) {
    // A flat axis has no extent to multiply and would stay flat at any factor.
    InflateFlatAxes();
    for (int i = 0; i < kAxisCount; ++i) {
        const double centre = (Lo(i) + Hi(i)) * 0.5;
        // The factor scales the box, so a value above 1 shows more. With factor 2, the range 2 to
        // 6 has centre 4 and half 4, and becomes 0 to 8.
        const double half = (Hi(i) - Lo(i)) * factor / 2;
        Lo(i) = centre - half;
        Hi(i) = centre + half;
    }
}

void CViewVolume::ZoomAbout(double factor, const SMat& p) {
    InflateFlatAxes();
    const double* c = p.GetData();
    for (int i = 0; i < kAxisCount; ++i) {
        // Distances from p are scaled, so p keeps its relative place in the box. For p = 3 and
        // factor 2, the range 2 to 6 becomes 1 to 9.
        Lo(i) = c[i] + (Lo(i) - c[i]) * factor;
        Hi(i) = c[i] + (Hi(i) - c[i]) * factor;
    }
}

void CViewVolume::ZoomWithDepth(double factor, const Interval& depth) {
    Zoom(factor);
    // Done after the zoom so that the depth range is not scaled, and a factor below 1 cannot leave
    // it cut off. Axis 2 is z here.
    ExtendAxis(2, depth);
}
