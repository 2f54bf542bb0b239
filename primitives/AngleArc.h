#pragma once
// An arc of angles in radians, counter-clockwise from min to max (clockwise when inverted),
// with a state: full, empty or partial. Unlike an angular AngleInterval, a set arc never wraps
// through pi: ends that would need it give the empty arc.
#include "Interval.h"

class AngleArc : public Interval {
public:
    AngleArc();
    AngleArc(const AngleArc&) = default;
    AngleArc& operator=(const AngleArc&) = default;
    AngleArc& operator=(const Interval& o);
    ~AngleArc() override = default;

    int GetKind() const override { return 2; }
    void Set(double a, double b) override;

    bool IsFull() const { return state == arc::kFull; }
    bool IsEmpty() const { return state == arc::kEmpty; }
    void SetFull();
    void SetEmpty() { state = arc::kEmpty; }

    bool Assign(const Interval& o);
    bool Contains(double x) const;
    bool ContainsArc(const AngleArc& o) const;
    // The counter-clockwise position of x along the arc, 0 at min and 1 at max; 0 on a full arc
    // and on an arc of no length, where every x is at min.
    double GetFraction(double x) const;

    int state = arc::kFull;
};
