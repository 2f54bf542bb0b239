#pragma once
// A typical section of each kind, written out by hand: shared by the model-file tests and the
// fuzz seeds, so that every kind's record is both checked and fuzzed.
#include "ModelFileBytes.h"

namespace model_bytes {

// A square of four straight elements over three knots, one corner among smooth joints.
inline Swept SquareOutline()
{
    Swept s;
    s.knots = {0.0, 4.0, 10.0};
    s.elementCount = 4;
    s.radius = 3.0;
    s.joints = {{3.0, 0.0, '1'}, {0.0, 3.0, '0'}, {-3.0, 0.0, '1'}, {0.0, -3.0, '1'}};
    return s;
}

// The cylindrical section's own layout: one straight element between two corners.
inline Swept CylinderOutline()
{
    Swept s;
    s.knots = {0.0, 8.0};
    s.elementCount = 1;
    s.radius = 10.0;
    s.joints = {{10.0, 0.0, '0'}, {-10.0, 0.0, '0'}};
    s.closed = false;
    return s;
}

// The class that stores each kind.
inline const char* ClassOf(Kind kind)
{
    switch (kind) {
    case Kind::Swept:
        return "C3DSection";
    case Kind::Cylinder:
        return "CCylindSect";
    case Kind::Revolution:
        return "CSectSOR";
    case Kind::Flat:
        break;
    }
    return "Section2D";
}

inline Section SectionOfKind(Kind kind)
{
    Section s;
    s.cls = ClassOf(kind);
    s.kind = kind;
    if (kind == Kind::Swept) s.swept = SquareOutline();
    if (kind == Kind::Cylinder) {
        s.swept = CylinderOutline();
        s.cylinderRadius = 12.5;
    }
    if (kind == Kind::Revolution) s.revolution.points = {{0.0, 10.0, 1}, {10.0, 10.0, 0}, {20.0, 20.0, 1}};
    return s;
}

inline constexpr Kind kAllKinds[] = {Kind::Flat, Kind::Swept, Kind::Cylinder, Kind::Revolution};

}  // namespace model_bytes
