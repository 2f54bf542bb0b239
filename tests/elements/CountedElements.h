#pragma once
// Point classes that count their live instances, for records whose refusal must delete exactly
// what the load created: a count left above its start is a leak, one below it a point deleted
// twice. Their records are those of the classes they derive from.
#include "C2DPoint.h"
#include "CAxiPoint.h"

class CountedPoint : public C2DPoint {
    DECLARE_SERIAL(CountedPoint)
public:
    CountedPoint() { ++s_live; }
    ~CountedPoint() override { --s_live; }
    static int s_live;
};

class CountedAxiPoint : public CAxiPoint {
    DECLARE_SERIAL(CountedAxiPoint)
public:
    CountedAxiPoint() { ++s_live; }
    ~CountedAxiPoint() override { --s_live; }
    static int s_live;
};

// Live counted points of both classes.
inline int LiveCountedPoints() { return CountedPoint::s_live + CountedAxiPoint::s_live; }
