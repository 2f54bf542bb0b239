#pragma once
// The plane's geometry for the front rules and the front's guard: distances, and orientations
// in the plane itself, the loop's interior on the side its sense says.
#include <array>

#include "AfxTypes.h"
#include "C2DPoint.h"
#include "MeshFrontNode2D.h"

struct PlaneFrontGeometry {
    using Node = MeshFrontNode2D;
    using Vec = C2DPoint;
    static constexpr int kDim = 2;
    using Point = std::array<double, kDim>;
    static constexpr bool kPlaneIsSpace = true;

    static double Dist(const C2DPoint& a, const C2DPoint& b) { return a.Dist(b); }
    static double Length(const C2DPoint& v) { return v.Length(); }
    static C2DPoint Unit(C2DPoint v)
    {
        v.Normalize();
        return v;
    }

    static Point At(const MeshFrontNode2D& node) { return {node.x, node.y}; }
    static const C2DPoint& InPlane(const MeshFrontNode2D& node) { return node; }
    double Sense() const { return *counterclockwise != 0 ? 1.0 : -1.0; }
    static double CellFor(double cell, const Point& low, const Point& high, int count);

    const BYTE* counterclockwise;  // the mesher's flag
};
