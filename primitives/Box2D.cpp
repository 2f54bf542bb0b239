/*
 * Combines a u and a v interval into a box, handling each direction on its own; the diagonal
 * follows Pythagoras, so lengths 3 and 4 give 5.
 */
#include "Box2D.h"

#include <cmath>

void Box2D::Unite(const Box2D& o)
{
    u.Unite(o.u);
    v.Unite(o.v);
}

double Box2D::GetDiagonalSquared() const
{
    const double du = u.GetNonNegativeLength();
    const double dv = v.GetNonNegativeLength();
    return du * du + dv * dv;
}

double Box2D::GetDiagonal() const
{
    return std::sqrt(GetDiagonalSquared());
}

void Box2D::SetEmpty()
{
    u.SetEmpty();
    v.SetEmpty();
}

void Box2D::Reset()
{
    u.Interval::Reset();
    v.Interval::Reset();
}

bool Box2D::Include(double pu, double pv)
{
    // Both calls run before the or, which would skip v once u had changed.
    const bool changedU = u.Include(pu);
    const bool changedV = v.Include(pv);
    return changedU || changedV;
}

bool Box2D::Extend(const Box2D& o)
{
    const bool changedU = u.Interval::Extend(o.u);
    const bool changedV = v.Interval::Extend(o.v);
    return changedU || changedV;
}
