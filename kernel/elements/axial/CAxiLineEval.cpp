// Evaluation and editing of the straight axial segment over its knot interval.
#include <algorithm>
#include <cmath>

#include "CAxiLine.h"
#include "CMLine.h"
#include "NumericConstants.h"

double CAxiLine::GetValueAtParam(double t) const
{
    if (!HasBothPoints()) return -num::kUnbounded;
    return start->GetInterpolated(*end, t);
}

double CAxiLine::GetValueAt(double z) const { return GetValueAtParam(ParamAt(z)); }

// An angle segment across the seam is read the short way, as ToMLine maps it: the negative end
// value is taken one turn up, so slope, extremes and crossings follow the unwrapped values.
CAxiLine::EndValues CAxiLine::GetUnwrappedValues() const
{
    EndValues v{GetStartValue(), GetEndValue()};
    if (!HasBothPoints() || !start->IsPeriodic()) return v;
    if (v.start * v.end < 0.0 && std::fabs(v.start - v.end) > num::kPi) {
        if (v.start < 0.0) {
            v.start += num::kTwoPi;
        } else {
            v.end += num::kTwoPi;
        }
    }
    return v;
}

double CAxiLine::GetSlopeAt(double) const
{
    const EndValues v = GetUnwrappedValues();
    return (v.end - v.start) / (GetEndZ() - GetStartZ());
}

bool CAxiLine::CrossesZero() const
{
    const EndValues v = GetUnwrappedValues();
    return v.start * v.end < num::kTolerance;
}

double CAxiLine::GetMinValue(double* z) const
{
    const EndValues v = GetUnwrappedValues();
    const bool atStart = v.start < v.end;
    if (z != nullptr) *z = atStart ? GetStartZ() : GetEndZ();
    return atStart ? v.start : v.end;
}

double CAxiLine::GetMaxValue(double* z) const
{
    const EndValues v = GetUnwrappedValues();
    const bool atStart = v.start > v.end;
    if (z != nullptr) *z = atStart ? GetStartZ() : GetEndZ();
    return atStart ? v.start : v.end;
}

int CAxiLine::FindZAtValue(double value, double* z) const
{
    const EndValues v = GetUnwrappedValues();
    const double a = v.start;
    const double b = v.end;
    const auto inRange = [a, b](double x) {
        return x >= std::min(a, b) - num::kTolerance && x <= std::max(a, b) + num::kTolerance;
    };
    // On an unwrapped angle segment a negative angle is met one turn up.
    if (!inRange(value) && start != nullptr && start->IsPeriodic() && inRange(value + num::kTwoPi)) {
        value += num::kTwoPi;
    }
    if (!inRange(value)) return 0;
    const double z0 = GetStartZ();
    if (std::fabs(b - a) >= num::kTolerance) {
        if (z != nullptr) *z = z0 + (GetEndZ() - z0) * (value - a) / (b - a);
        return 1;
    }
    if (z != nullptr) *z = z0;
    return kConstantMatch;
}

bool CAxiLine::Tessellate(double, DoubleArray&) const { return false; }

bool CAxiLine::TakeCurvature(const CMLine*) { return false; }

int CAxiLine::SetEndValue(bool atStart, double value, bool record)
{
    CAxiPointBase* point = atStart ? start : end;
    if (point == nullptr) return -1;
    return point->SetValue(value, record) ? 1 : 0;
}

int CAxiLine::SetValueAt(double z, double value, bool record)
{
    if (std::fabs(z - GetStartZ()) < num::kTolerance) return CAxiLine::SetEndValue(true, value, record);
    if (std::fabs(z - GetEndZ()) < num::kTolerance) return CAxiLine::SetEndValue(false, value, record);
    return PassThrough(z, value, record, false);
}

// A parallel shift of the whole segment; periodic points wrap by themselves.
int CAxiLine::PassThrough(double z, double value, bool record, bool)
{
    if (!HasBothPoints()) return -1;
    const double d = value - GetValueAt(z);
    if (std::fabs(d) < num::kTolerance) return 0;
    start->AddValue(d, record);
    if (end != start) end->AddValue(d, record);
    StoreModified(true);
    return 1;
}

// The 2D segment has z on the first axis and the value on the second. An angle segment across
// the seam is unwrapped so that it takes the short way.
bool CAxiLine::ToMLine(CMLine& m) const
{
    bool changed = false;
    if (start != nullptr && m.GetStart() != nullptr) changed = start->UpdatePoint(*m.GetStart());
    if (end != nullptr && m.GetEnd() != nullptr) changed = end->UpdatePoint(*m.GetEnd()) || changed;
    if (!HasBothPoints() || !start->IsPeriodic() || m.GetStart() == nullptr || m.GetEnd() == nullptr) {
        return changed;
    }
    const EndValues v = GetUnwrappedValues();
    if (v.start != GetStartValue()) m.GetStart()->y = v.start;
    if (v.end != GetEndValue()) m.GetEnd()->y = v.end;
    return changed;
}

CAxiLine* CAxiLine::SplitAt(double z)
{
    const CAxiPointBase* pattern = start != nullptr ? start : end;
    if (pattern == nullptr) return nullptr;
    const double v = GetValueAt(z);
    const int kind = pattern->IsPeriodic() ? CAxiPointBase::kAngleKind : CAxiPointBase::kRealKind;
    if (OwnsPoints()) {
        // Each part keeps points of its own: the old end moves to the new segment as a copy.
        CAxiLine* n = Create(kind, knotIndex + 1, kOwnedPoints);
        n->start->SetValue(v, false);
        if (end != nullptr) n->end->SetValue(end->GetValue(), false);
        if (end != nullptr) end->SetValue(v, false);
        return n;
    }
    CAxiLine* n = Create(kind, knotIndex + 1, kNewStart);
    n->start->SetValue(v, false);
    n->end = end;
    end = n->start;
    return n;
}
