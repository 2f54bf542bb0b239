#pragma once
// The parameter box of an element: a u and a v interval.
#include "AngleInterval.h"

class Box2D {
public:
    Box2D() = default;
    Box2D(const Box2D&) = default;
    Box2D& operator=(const Box2D&) = default;
    virtual ~Box2D() = default;

    void Unite(const Box2D& o);
    double GetDiagonalSquared() const;
    double GetDiagonal() const;
    void SetEmpty();
    void Reset();
    bool Include(double pu, double pv);
    bool Extend(const Box2D& o);

    AngleInterval u;
    AngleInterval v;
};
