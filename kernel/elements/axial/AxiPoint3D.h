#pragma once
// The two axial points of one outline point at one knot, read together as a 2D point: (x, y),
// or (radius, angle) when the second is an angle. Neither point is owned; the profiles own them.
// Never stored: it is rebuilt with the surface curves.
#include "CAxiPointBase.h"

class C2DPoint;

class AxiPoint3D : public CElem {
    DECLARE_DYNAMIC(AxiPoint3D)

public:
    AxiPoint3D() = default;
    AxiPoint3D(CAxiPointBase* first, CAxiPointBase* second) : first(first), second(second) {}

    // 1 for a polar pair, else 0.
    int GetKind() const;
    // A polar pair is converted to Cartesian unless keepPolar is set.
    void GetPoint(C2DPoint& out, bool keepPolar) const;

    void AcceptChanges() override;
    void Revert() override;
    void PopState() override;

    CAxiPointBase* first = nullptr;
    CAxiPointBase* second = nullptr;
};
