/*
 * Keeps a real value at a knot; SetValue and AddValue ignore changes below tolerance, snapshot the
 * old value on request, then write and mark the point modified.
 */
#include "CAxiPoint.h"

#include <cmath>

#include "CArchive.h"
#include "MathArchive.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiPoint, CAxiPointBase, VERSIONABLE_SCHEMA | 19)

double CAxiPoint::GetInterpolated(const CAxiPointBase& other, double t) const
{
    // t = 0 gives this point's value and t = 1 the other's: 2 and 6 at t = 0.25 give 1.5 + 1.5 =
    // 3.
    return t * other.GetValue() + (1.0 - t) * value;
}

bool CAxiPoint::SetValue(double v, bool record)
{
    if (std::fabs(value - v) < num::kTolerance) return false;
    // The snapshot copies the current value, so it has to be taken before the write.
    if (record) PushState();
    value = v;
    StoreModified(true);
    return true;
}

bool CAxiPoint::AddValue(double delta, bool record)
{
    if (std::fabs(delta) < num::kTolerance) return false;
    if (record) PushState();
    value += delta;
    StoreModified(true);
    return true;
}

void CAxiPoint::Serialize(CArchive& ar)
{
    CAxiPointBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << value;
    } else {
        ReadFinite(ar, value);
    }
}
