#pragma once
// What an outline editor may do with a joint: the directions a segment may take there (the
// angle-interval set itself) and, per coordinate of the joint, the values that coordinate may
// take while the other end stays fixed (x and y, or radius and polar angle of a polar joint).
#include "AngleInterval.h"
#include "AngleIntervalSet.h"

class AngularRanges : public AngleIntervalSet {
public:
    static constexpr int kCoordCount = 2;

    // Every direction, and every coordinate unbounded.
    void SetFull() override;
    void SetRangesUnbounded();

    AngleInterval& GetRange(int coord) { return ranges[coord]; }
    const AngleInterval& GetRange(int coord) const { return ranges[coord]; }

private:
    AngleInterval ranges[kCoordCount];
};
