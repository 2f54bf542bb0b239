#pragma once
// The rectangle [0, w] x [0, h] of a surface cell's parameter domain; the unit square by default.
// Its edges are numbered counter-clockwise from the bottom: 0 v = 0, 1 u = w, 2 v = h, 3 u = 0.
#include "C2DPoint.h"

class C2DCircle;
class CMLine;

class ParamRect {
public:
    static constexpr int kEdgeCount = 4;

    ParamRect() = default;
    ParamRect(const ParamRect& o) = default;
    ParamRect& operator=(const ParamRect& o) = default;
    virtual ~ParamRect() = default;

    void GetEdge(int k, CMLine& out) const;
    bool IsInside(const C2DPoint& p) const;
    double GetCentreSide(C2DPoint a, C2DPoint b) const;
    // n points spread over the arc of the circle inside the unit square, as x, y pairs; over
    // the whole circle when it lies inside. False when no part of the circle is inside.
    static bool SampleCircle(const C2DPoint& centre, double radius, int n, double* out);

    double w = 1.0;
    double h = 1.0;

private:
    static bool SampleWholeCircle(const C2DCircle& circle, int n, double* out);
    // Sample i (from 1) into out[2(i - 1)] and out[2(i - 1) + 1].
    static void StoreSample(const C2DPoint& p, int i, double* out);
};
