#pragma once
// A plane given by one of its points (`point`) and its unit normal (`direction`).
#include "StraightLine.h"

class Plane : public StraightLine {
public:
    Plane();  // through the origin with normal (1, 0, 0)

    bool Contains(const Mat& p) const override;
    // |(p - point) . normal|. The optional out receives point + t normal with t that signed
    // distance: the foot of p on the normal line through `point`, which is what callers use.
    double GetDistance(const Mat& p, Mat* out = nullptr) const override;
};
