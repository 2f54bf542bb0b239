/*
 * Evaluates and projects onto the line; the parameter equals distance from the origin only while
 * direction has unit length.
 */
#include "C2DStraightLine.h"

void C2DStraightLine::GetPoint(double t, C2DPoint& out) const
{
    out.x = origin.x + t * direction.x;
    out.y = origin.y + t * direction.y;
}

double C2DStraightLine::Project(const C2DPoint& p, C2DPoint* foot) const
{
    const double t = (p - origin).Dot(direction);
    if (foot != nullptr) {
        GetPoint(t, *foot);
    }
    return t;
}
