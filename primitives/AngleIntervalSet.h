#pragma once
// Zero, one or two arcs of angles: the result of intersecting two arcs.
#include <memory>

#include "AngleInterval.h"

class AngleArc;

class AngleIntervalSet {
public:
    AngleIntervalSet() = default;
    AngleIntervalSet(const AngleIntervalSet& o);
    AngleIntervalSet& operator=(const AngleIntervalSet& o);
    virtual ~AngleIntervalSet() = default;

    virtual void SetFull();
    void SetFullCircle();
    // Makes room for n intervals; the contents are not kept across a reallocation.
    void Reserve(int n);
    void SetIntersection(const AngleArc& a, const AngleArc& b);
    // Index of the first interval that contains x, -1 when none does.
    int Find(double x) const;

    int GetCount() const { return count; }
    const AngleInterval& GetAt(int i) const { return intervals[i]; }
    AngleInterval& GetAt(int i) { return intervals[i]; }

private:
    static constexpr int kGrowBy = 3;

    AngleInterval& PrepareArc(int i);
    void SetArc(int i, double from, double to);

    int capacity = 0;
    int count = 0;
    int growBy = kGrowBy;
    std::unique_ptr<AngleInterval[]> intervals;
};
