#pragma once
// An interval that, switched to angular mode, is an arc of angles in radians or degrees with a
// state (full, empty or partial). The full and the empty arc both hold min = max = pi (180 in
// degrees); only the state tells them apart. Out of angular mode it is a plain Interval.
#include "Interval.h"

class AngleInterval : public Interval {
public:
    AngleInterval() = default;
    AngleInterval(const AngleInterval&) = default;
    AngleInterval& operator=(const AngleInterval& o);
    AngleInterval& operator=(const Interval& o);
    ~AngleInterval() override = default;

    int GetKind() const override { return 1; }
    void Set(double a, double b) override;

    bool IsFull() const;
    bool IsEmpty() const;
    void SetFull();
    void SetEmpty();

    bool Contains(double x) const;
    bool ContainsInterval(const AngleInterval& o) const;
    bool Assign(const Interval& o);
    void Unite(const AngleInterval& o);
    // The same in both modes: the range only. Into an empty range it gives [x, x].
    bool Include(double x);

    void ToRadians();
    bool ToRadians(double& x);
    bool ConvertToRadians();

    int state = arc::kFull;
    bool degrees = false;
    int angular = 0;

private:
    bool IsAngular() const { return angular != 0; }
    double HalfTurn() const;
    void SetCoincidingState(const Interval& o);
};
