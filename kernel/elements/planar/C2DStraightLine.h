#pragma once
// An infinite line in the plane: an origin and a direction that the operations take as a unit
// vector. A value class: not an element, not stored.
#include "C2DPoint.h"

class C2DStraightLine {
public:
    C2DStraightLine() = default;
    C2DStraightLine(const C2DStraightLine& o) = default;
    C2DStraightLine& operator=(const C2DStraightLine& o) = default;
    virtual ~C2DStraightLine() = default;

    void GetPoint(double t, C2DPoint& out) const;
    double Project(const C2DPoint& p, C2DPoint* foot) const;

    C2DPoint direction;
    C2DPoint origin;
};
