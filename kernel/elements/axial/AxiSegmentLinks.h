#pragma once
// Relinking the end points of axial segments. A profile owns the points its segments share and
// rewires them when it builds, splits or retypes segments; CAxiLine keeps its point links for
// itself, so this narrow accessor is the profile's only way in.
#include "CAxiLine.h"

class AxiSegmentLinks : private CAxiLine {
public:
    static void SetStart(CAxiLine& s, CAxiPointBase* p) { s.*(&AxiSegmentLinks::start) = p; }
    static void SetEnd(CAxiLine& s, CAxiPointBase* p) { s.*(&AxiSegmentLinks::end) = p; }
    static void SetKnotIndex(CAxiLine& s, int i) { s.*(&AxiSegmentLinks::knotIndex) = i; }
};
