/*
 * Implements what real and angle points share: comparing, copying, archiving the knot index and
 * placing a 2D point at the knot. Values are read and written through the virtual GetValue and
 * SetValue, so each kind keeps its own rules. A point stores only an index, and BaseWithKnot
 * checks that index against the current axial base before it is used.
 */
#include "CAxiPointBase.h"

#include <cmath>

#include "C2DPoint.h"
#include "CArchive.h"
#include "CAxiBase.h"
#include "CAxiPoint.h"
#include "CAxiPointS1.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiPointBase, CElem, VERSIONABLE_SCHEMA | 19)

namespace {

// The current axial base when it has knot i; else null.
const CAxiBase* BaseWithKnot(int i)
{
    const CAxiBase* base = g_modelContext.axiBase;
    // The range test comes before GetAt: a base with 4 knots accepts 0 to 3, and an empty slot
    // counts as no knot.
    if (base == nullptr || i < 0 || i >= base->GetKnotCount() || base->GetAt(i) == nullptr) return nullptr;
    return base;
}

}  // namespace

CAxiPointBase* CreateAxiPoint(int kind)
{
    if (kind == CAxiPointBase::kRealKind) return new CAxiPoint;
    if (kind == CAxiPointBase::kAngleKind) return new CAxiPointS1;
    return nullptr;
}

bool CAxiPointBase::Assign(const CAxiPointBase& other, bool record)
{
    if (IsEqual(other)) return false;
    knotIndex = other.knotIndex;
    // The virtual SetValue lets the receiving kind adapt the number: 3 pi from a real point
    // arrives in an angle point as pi.
    return SetValue(other.GetValue(), record);
}

double CAxiPointBase::GetInterpolated(const CAxiPointBase&, double) const { return 0.0; }

// The plain base holds no value, so the setters report no change and take no snapshot.
bool CAxiPointBase::AddValue(double, bool) { return false; }

bool CAxiPointBase::SetValue(double, bool) { return false; }

CElem* CAxiPointBase::CreateNew() const
{
    // The runtime class is that of the actual object, so a derived point yields its own kind.
    return static_cast<CElem*>(GetRuntimeClass()->CreateObject());
}

void CAxiPointBase::CopyFrom(const CElem* source)
{
    // A null source, or an element that is not an axial point, changes nothing.
    if (const auto* point = dynamic_cast<const CAxiPointBase*>(source)) Assign(*point, false);
}

bool CAxiPointBase::IsModified() const
{
    if (CElem::IsModified()) return true;
    const CAxiBase* base = BaseWithKnot(knotIndex);
    return base != nullptr && base->IsKnotModified(knotIndex);
}

bool CAxiPointBase::IsEqual(const CAxiPointBase& other) const
{
    // The kind is not compared: a real and an angle point at the same knot, both reading 1.0, are
    // equal.
    return knotIndex == other.knotIndex && std::fabs(GetValue() - other.GetValue()) < num::kTolerance;
}

CAxiPointBase* CAxiPointBase::Clone() const
{
    auto* copy = static_cast<CAxiPointBase*>(CreateNew());
    copy->Assign(*this, false);
    return copy;
}

// A coordinate already within tolerance keeps its exact old number. With the knot at z = 10 and
// value 5, (10, 2) has only y rewritten and the result is true.
bool CAxiPointBase::UpdatePoint(C2DPoint& p) const
{
    const CAxiBase* base = BaseWithKnot(knotIndex);
    if (base == nullptr) return false;
    bool changed = false;
    const double z = base->GetKnot(knotIndex);
    if (std::fabs(p.x - z) >= num::kTolerance) {
        p.x = z;
        changed = true;
    }
    const double v = GetValue();
    if (std::fabs(p.y - v) >= num::kTolerance) {
        p.y = v;
        changed = true;
    }
    return changed;
}

// No knot has a negative index; such a record cannot stand on any axial base.
void CAxiPointBase::Serialize(CArchive& ar)
{
    CElem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(knotIndex);
        return;
    }
    LONG index = 0;
    ar >> index;
    // The index is checked before it reaches knotIndex. An upper bound depends on the axial base,
    // so BaseWithKnot tests it at each use.
    if (index < 0) throw CArchiveException(CArchiveException::badIndex);
    knotIndex = index;
}
