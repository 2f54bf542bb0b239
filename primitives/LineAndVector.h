#pragma once
// A pending rigid motion: a rotation by `angle` about `axis.direction`, or a translation by
// `translation` (then `angle` is 0).
#include "StraightLine.h"

class LineAndVector {
public:
    LineAndVector();
    virtual ~LineAndVector();

    double angle = 0.0;
    StraightLine axis;
    SMat translation;
};
