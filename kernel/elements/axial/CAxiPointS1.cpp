/*
 * Changes, blends, checks and archives a value that lives on the circle, with the same order for
 * edits as the real point: compare, snapshot, write, mark modified.
 */
#include "CAxiPointS1.h"

#include <cmath>

#include "AngleFunctions.h"
#include "CArchive.h"
#include "MathArchive.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiPointS1, CAxiPointBase, VERSIONABLE_SCHEMA | 19)

double CAxiPointS1::GetInterpolated(const CAxiPointBase& other, double t) const
{
    // Blending is done on angles, not plain numbers: halfway from 3.0 to -3.0 lies at pi, not at
    // 0.
    return angle.Interpolate(AngleValue(other.GetValue()), t).Get();
}

// Compared after normalising, so 3 pi and pi are one value.
bool CAxiPointS1::SetValue(double v, bool record)
{
    const double a = NormalizeAngle(v);
    if (std::fabs(angle.Get() - a) < num::kTolerance) return false;
    if (record) PushState();
    angle.Set(v);
    StoreModified(true);
    return true;
}

bool CAxiPointS1::AddValue(double delta, bool record)
{
    // The normalised delta is tested, so adding 2 pi counts as no change and leaves neither a
    // snapshot nor a modified mark.
    if (std::fabs(NormalizeAngle(delta)) < num::kTolerance) return false;
    if (record) PushState();
    angle += AngleValue(delta);
    StoreModified(true);
    return true;
}

bool CAxiPointS1::IsValid()
{
    return angle.IsNormalized() && CElem::IsValid();
}

void CAxiPointS1::Serialize(CArchive& ar)
{
    CAxiPointBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << angle.Get();
        return;
    }
    double radians = 0.0;
    ReadFinite(ar, radians);
    angle.Set(radians);
}
