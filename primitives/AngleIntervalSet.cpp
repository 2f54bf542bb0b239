#include "AngleIntervalSet.h"

#include <algorithm>

#include "AngleArc.h"

namespace {

// An arc as it runs counter-clockwise: an inverted arc runs clockwise from min to max, that is
// counter-clockwise from max to min.
struct CcwArc {
    double start;
    double end;
};

CcwArc ToCcw(const AngleArc& a)
{
    return a.inverted ? CcwArc{a.max, a.min} : CcwArc{a.min, a.max};
}

}  // namespace

AngleIntervalSet::AngleIntervalSet(const AngleIntervalSet& o) : count(o.count), growBy(o.growBy)
{
    Reserve(o.capacity);
    std::copy(o.intervals.get(), o.intervals.get() + o.capacity, intervals.get());
}

AngleIntervalSet& AngleIntervalSet::operator=(const AngleIntervalSet& o)
{
    if (this != &o) {
        AngleIntervalSet copy(o);
        std::swap(capacity, copy.capacity);
        std::swap(count, copy.count);
        std::swap(growBy, copy.growBy);
        std::swap(intervals, copy.intervals);
    }
    return *this;
}

void AngleIntervalSet::Reserve(int n)
{
    if (n <= capacity) {
        return;
    }
    intervals = std::make_unique<AngleInterval[]>(n);
    capacity = n;
}

void AngleIntervalSet::SetFull()
{
    Reserve(1);
    count = 1;
    intervals[0].SetFull();
}

void AngleIntervalSet::SetFullCircle()
{
    Reserve(1);
    count = 1;
    intervals[0].SetFullCircle();
}

int AngleIntervalSet::Find(double x) const
{
    for (int i = 0; i < count; ++i) {
        if (intervals[i].Contains(x)) {
            return i;
        }
    }
    return -1;
}

// A slot may hold an inverted or degree interval from earlier use; results are counter-clockwise
// radian arcs.
AngleInterval& AngleIntervalSet::PrepareArc(int i)
{
    AngleInterval& slot = intervals[i];
    slot.angular = 1;
    slot.inverted = false;
    slot.degrees = false;
    slot.state = arc::kPartial;
    return slot;
}

void AngleIntervalSet::SetArc(int i, double from, double to)
{
    PrepareArc(i).Set(from, to);
    count = std::max(count, i + 1);
}

// With a and b as counter-clockwise runs, a piece of the intersection starts where one arc
// starts inside the other and ends at the end of that other arc.
void AngleIntervalSet::SetIntersection(const AngleArc& a, const AngleArc& b)
{
    Reserve(2);
    count = 1;
    PrepareArc(0);
    if (a.IsEmpty() || b.IsEmpty()) {
        count = 0;
        return;
    }
    if (a.ContainsArc(b)) {
        intervals[0].Assign(b);
        return;
    }
    if (b.ContainsArc(a)) {
        intervals[0].Assign(a);
        return;
    }
    const CcwArc ca = ToCcw(a);
    const CcwArc cb = ToCcw(b);
    const bool startOnA = a.Contains(cb.start);
    const bool endOnA = a.Contains(cb.end);
    CcwArc intoA{cb.start, ca.end};
    CcwArc outOfA{ca.start, cb.end};
    if (!startOnA && !endOnA) {
        count = 0;
    } else if (!startOnA) {
        SetArc(0, outOfA.start, outOfA.end);
    } else if (!endOnA) {
        SetArc(0, intoA.start, intoA.end);
    } else {
        // b runs through a's gap: two pieces, the one bounded by b.min first.
        if (b.inverted) {
            std::swap(intoA, outOfA);
        }
        SetArc(0, intoA.start, intoA.end);
        SetArc(1, outOfA.start, outOfA.end);
    }
}
