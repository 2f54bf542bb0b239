#pragma once
// A bounded piece of a line: from `point` to point + length x direction.
#include "StraightLine.h"

class LineSegment : public StraightLine {
public:
    // Position codes of Classify (3 and 4 are not used).
    enum Position {
        kInside = 0,
        kAtStart = 1,
        kAtEnd = 2,
        kBeforeStart = 5,
        kBeyondEnd = 6,
        kOffLine = 7,
    };

    LineSegment();  // the unit segment from the origin along (1, 0, 0)

    int Classify(const Mat& p) const;
    void GetEndPoint(Mat& out) const;
    void SetEndPoint(const Mat& end);
    double ProjectClamped(const Mat& p, Mat& foot) const;
    double Split(const Mat& p, LineSegment& rest);

    double GetDistance(const Mat& p, Mat* foot = nullptr) const override;

    double length = 1.0;
};
