/*
 * Reads two axial points as one 2D point and forwards accept, revert and pop to both, the first
 * before the second. A null point is skipped, so GetPoint then leaves that coordinate as the
 * caller set it, before a possible polar conversion.
 */
#include "AxiPoint3D.h"

#include "C2DPoint.h"

IMPLEMENT_DYNAMIC(AxiPoint3D, CElem)

int AxiPoint3D::GetKind() const { return second != nullptr && second->IsPeriodic() ? 1 : 0; }

void AxiPoint3D::GetPoint(C2DPoint& out, bool keepPolar) const
{
    if (first != nullptr) out.x = first->GetValue();
    if (second != nullptr) out.y = second->GetValue();
    if (GetKind() == 1 && !keepPolar) out.PolarToCartesian();
}

void AxiPoint3D::AcceptChanges()
{
    for (CAxiPointBase* point : {first, second}) {
        if (point != nullptr) point->AcceptChanges();
    }
}

void AxiPoint3D::Revert()
{
    for (CAxiPointBase* point : {first, second}) {
        if (point != nullptr) point->Revert();
    }
}

void AxiPoint3D::PopState()
{
    for (CAxiPointBase* point : {first, second}) {
        if (point != nullptr) point->PopState();
    }
}
