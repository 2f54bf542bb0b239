#pragma once
// Space's geometry for the front rules and the front's guard: nodes measured and bucketed by
// their positions, orientations decided in the cell's unit square, where the front runs
// clockwise.
#include <array>

#include "C2DPoint.h"
#include "MeshFrontNode.h"
#include "SMat.h"

class CCellQuad;

struct SurfaceFrontGeometry {
    using Node = MeshFrontNode;
    using Vec = SMat;
    static constexpr int kDim = 3;
    using Point = std::array<double, kDim>;
    static constexpr bool kPlaneIsSpace = false;

    static double Dist(const SMat& a, const SMat& b) { return a.Distance(b); }
    static double Dist(const CVertex& a, const CVertex& b) { return a.Distance(b); }
    static double Length(const SMat& v) { return v.Norm(); }
    static SMat Unit(SMat v)
    {
        v.Normalize();
        return v;
    }

    static Point At(const MeshFrontNode& node)
    {
        const double* at = node.GetPositionData();
        return {at[0], at[1], at[2]};
    }
    C2DPoint InPlane(const MeshFrontNode& node) const;
    static double Sense() { return -1.0; }
    static double CellFor(double cell, const Point&, const Point&, int) { return cell; }

    const CCellQuad* cell;
};
