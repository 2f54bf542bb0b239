// Construction, end points, copying and persistence of the straight segment.
#include "CMLine.h"

#include <GL/gl.h>

#include "CArchive.h"
#include "CMArc.h"
#include "MathArchive.h"
#include "NumericConstants.h"

// Registers the class so that an archive can create a segment from its record through the default
// constructor, which leaves both points null until LoadSegment fills them.
IMPLEMENT_SERIAL(CMLine, CLineElem, VERSIONABLE_SCHEMA | 19)

namespace {
// These values combine as bits, so 3 means both ends. SharePoints takes the same codes, and
// GetPointMode reports them for the ends that are present.
constexpr int kNewStart = 1;
constexpr int kNewEnd = 2;
}  // namespace

CMLine::CMLine() = default;

// Mode 4 sets the ownership flag and is then rewritten to 3, so both tests below succeed. Modes 1
// to 3 also allocate points but leave them unowned: the destructor will not delete them, and
// whoever keeps the joints must.
CMLine::CMLine(int pointMode)
{
    if (pointMode == kOwnedPoints) {
        ownsPoints = 1;
        pointMode = kNewStart | kNewEnd;
    }
    if (pointMode == kNewStart || pointMode == (kNewStart | kNewEnd)) {
        start = new C2DPoint;
    }
    if (pointMode == kNewEnd || pointMode == (kNewStart | kNewEnd)) {
        end = new C2DPoint;
    }
}

CMLine::~CMLine() { DeleteOwnedPoints(); }

void CMLine::DeleteOwnedPoints()
{
    if (!OwnsPoints()) {
        return;
    }
    delete start;
    // Both ends may be the same joint, which must be deleted only once.
    if (end != start) {
        delete end;
    }
    start = end = nullptr;
}

CMLine* CMLine::Create(int pointMode, bool arc)
{
    return arc ? new CMArc(pointMode) : new CMLine(pointMode);
}

void CMLine::Draw()
{
    // The completeness test has to come first, because IsZeroLength dereferences both ends.
    if (!IsComplete() || IsZeroLength()) {
        return;
    }
    glBegin(GL_LINES);
    glVertex2d(start->x, start->y);
    glVertex2d(end->x, end->y);
    glEnd();
}

// Returns -1 when that end is missing, otherwise 1 or 0 as the point's MoveTo reports.
int CMLine::MovePoint(bool atStart, const C2DPoint& p, bool saveState)
{
    C2DPoint* point = GetPointRef(atStart);
    if (point == nullptr) {
        return -1;
    }
    return point->MoveTo(p, saveState) ? 1 : 0;
}

int CMLine::ClearCurvature() { return 0; }

void CMLine::AssignPoints(const CMLine* other)
{
    // An owner copies coordinates into its own points, so that no point gets two owners. A segment
    // that does not own its points takes over the other's pointers and from then on shares its
    // joints.
    if (OwnsPoints()) {
        if (start != nullptr && end != nullptr && other->start != nullptr && other->end != nullptr) {
            start->MoveTo(*other->start, false);
            end->MoveTo(*other->end, false);
        }
    } else {
        start = other->start;
        end = other->end;
    }
    SetTag(other->GetTag());
}

bool CMLine::SharePoints(CMLine* other, int mode)
{
    if (other == this) {
        return false;
    }
    CElem::Assign(other);
    bool taken = false;
    if (mode == kNewStart || mode == (kNewStart | kNewEnd)) {
        start = other->start;
        taken = true;
    }
    if (mode == kNewEnd || mode == (kNewStart | kNewEnd)) {
        end = other->end;
        taken = true;
    }
    // A borrowed joint belongs to someone else. Clearing the flag keeps this segment's destructor
    // from deleting it.
    if (taken) {
        ownsPoints = 0;
    }
    return false;
}

bool CMLine::Validate(bool) { return true; }

// Only the pointers change places. The joints keep their coordinates, so neighbours sharing them
// are not affected.
void CMLine::Reverse() { std::swap(start, end); }

// Writes through the joint, so a neighbour sharing it moves too. The start must exist, and neither
// the modified flag nor the saved state is touched.
void CMLine::SetStart(double x, double y)
{
    start->x = x;
    start->y = y;
}

void CMLine::SetEnd(double x, double y)
{
    end->x = x;
    end->y = y;
}

int CMLine::GetPointMode() const
{
    return (start != nullptr ? kNewStart : 0) | (end != nullptr ? kNewEnd : 0);
}

void CMLine::SetEndFromStart(const C2DPoint& offset)
{
    const C2DPoint moved = *start + offset;
    SetEnd(moved.x, moved.y);
}

// A joint shared with the neighbour may already have moved in this edit: it must not move twice.
bool CMLine::MovePoints(const C2DPoint& delta, bool saveState)
{
    bool moved = false;
    for (C2DPoint* point : {start, end}) {
        if (point == nullptr || point->IsModified()) {
            continue;
        }
        // The state has to be pushed before the shift, so that the old position is what gets
        // saved.
        if (saveState) {
            point->PushState();
        }
        *point += delta;
        // Further calls skip this point until its flag is cleared, as
        // CMLineStrip::SetModified(false) does for its joints. The flag also stops a second shift
        // when start and end are one point.
        point->SetModified(true);
        moved = true;
    }
    if (moved) {
        SetModified(true);
    }
    return moved;
}

// Carries a joint's flag up to the segment and stores it there, whereas IsModifiedDeep answers the
// same question without changing anything.
bool CMLine::CheckPointsModified()
{
    if ((start != nullptr && start->IsModified()) || (end != nullptr && end->IsModified())) {
        SetModified(true);
    }
    return IsModified();
}

bool CMLine::IsModifiedDeep(bool withPoints) const
{
    if (IsModified()) {
        return true;
    }
    return withPoints &&
           ((start != nullptr && start->IsModified()) || (end != nullptr && end->IsModified()));
}

int CMLine::MoveThrough(const C2DPoint& p, bool saveState)
{
    C2DPoint foot;
    FindPtToLineProjection(p, &foot);
    // The offset is perpendicular to the line, so the segment shifts without turning. For
    // (0,0)-(10,0) and p = (4,3) the foot is (4,0), the offset (0,3), and both unmodified ends
    // rise by 3.
    const C2DPoint offset = p - foot;
    if (offset.Length() < num::kTolerance) {
        return 0;
    }
    return MovePoints(offset, saveState) ? 1 : 0;
}

int CMLine::Drag(const C2DPoint& to, const C2DPoint& from) { return MovePoints(to - from, true) ? 1 : 0; }

bool CMLine::IsComplete() { return start != nullptr && end != nullptr; }

CMLine* CMLine::NewElement(int pointMode) { return new CMLine(pointMode); }

void CMLine::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        LoadSegment(ar, nullptr);
        return;
    }
    CLineElem::Serialize(ar);
    // LoadSegment reads in this same order: base record, start, end. The two must change together.
    ar << start << end;
}

// An owning segment deletes its points with itself: one read before it belongs to someone else,
// or would be deleted twice.
void CMLine::LoadSegment(CArchive& ar, double* curvature)
{
    const BYTE oldOwns = ownsPoints;
    const size_t mark = ar.GetLoadMark();
    C2DPoint* loaded[2] = {nullptr, nullptr};
    double loadedCurvature = 0.0;
    try {
        CLineElem::Serialize(ar);
        for (C2DPoint*& point : loaded) {
            ar >> point;
            // The base record has been read by now, so OwnsPoints() reflects the loaded flag, not
            // the one this segment had before.
            if (OwnsPoints() && point != nullptr && !ar.WasCreatedSince(mark, point)) {
                throw CArchiveException(CArchiveException::badIndex);
            }
        }
        if (curvature != nullptr) ReadFinite(ar, loadedCurvature);
    } catch (...) {
        // The members start and end have not been assigned yet, so restoring the flag makes it
        // match the old points again.
        ownsPoints = oldOwns;
        ar.DeleteCreatedSince(mark, {loaded[0], loaded[1]});
        throw;
    }
    const BYTE newOwns = ownsPoints;
    // DeleteOwnedPoints goes by the flag, so the old value must be back while the old points are
    // dropped. With the loaded value, borrowed points could be deleted or owned ones leaked.
    ownsPoints = oldOwns;
    DeleteOwnedPoints();  // a segment read into an owning one must not leak its old points
    ownsPoints = newOwns;
    start = loaded[0];
    end = loaded[1];
    if (curvature != nullptr) *curvature = loadedCurvature;
}

void CMLine::TakeApart(std::vector<CObject*>& parts)
{
    for (C2DPoint* point : {start, end}) {
        if (point != nullptr) parts.push_back(point);
    }
    start = end = nullptr;
    ownsPoints = 0;
}

CString CMLine::GetTypeName() const { return "2D line"; }

CElem* CMLine::CopyTo(CElem* target) const
{
    CLineElem::CopyTo(target);
    if (auto* line = dynamic_cast<CMLine*>(target)) {
        // An end missing here leaves the target's pointer as it was. An end that exists is shared
        // with the target, not duplicated.
        if (start != nullptr) {
            line->start = start;
        }
        if (end != nullptr) {
            line->end = end;
        }
    }
    return target;
}

bool CMLine::Assign(const CElem* source)
{
    CElem::Assign(source);
    const auto* line = dynamic_cast<const CMLine*>(source);
    // False means that no points were taken over, yet the base attributes have already been
    // assigned by then.
    if (line == nullptr || (line->start == start && line->end == end)) {
        return false;
    }
    AssignPoints(line);
    return true;
}

bool CMLine::IsModified() const { return CElem::IsModified(); }

int CMLine::GetElemType() const { return 3; }
