#pragma once
// Orientation tests in a plane, shared by the fronts that check their new triangles against
// themselves: the planar front in its own plane, the surface front in its cell's unit square.
#include <algorithm>

#include "C2DPoint.h"

// Twice the signed area of (a, b, c): positive when c lies left of a-b.
inline double Orient(const C2DPoint& a, const C2DPoint& b, const C2DPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The side of a line an orientation puts a point on: 1 left, -1 right, 0 within touch of it.
inline int SideOf(double orient, double touch) { return orient > touch ? 1 : (orient < -touch ? -1 : 0); }

// Segments a-b and u-v cross or touch, with orientations within touch counted as on the line.
inline bool SegmentsMeet(const C2DPoint& a, const C2DPoint& b, const C2DPoint& u, const C2DPoint& v, double touch)
{
    const int s1 = SideOf(Orient(a, b, u), touch);
    const int s2 = SideOf(Orient(a, b, v), touch);
    if (s1 * s2 > 0) return false;
    const int s3 = SideOf(Orient(u, v, a), touch);
    const int s4 = SideOf(Orient(u, v, b), touch);
    if (s3 * s4 > 0) return false;
    if (s1 != 0 || s2 != 0) return true;
    // On one line: they meet when their extents overlap.
    return std::max(std::min(a.x, b.x), std::min(u.x, v.x)) <= std::min(std::max(a.x, b.x), std::max(u.x, v.x)) &&
           std::max(std::min(a.y, b.y), std::min(u.y, v.y)) <= std::min(std::max(a.y, b.y), std::max(u.y, v.y));
}
