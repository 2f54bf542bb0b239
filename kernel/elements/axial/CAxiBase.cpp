// Knot search, layout and editing of the axial base.
#include "CAxiBase.h"

#include <cmath>
#include <stdexcept>

#include "CArchive.h"
#include "Interval.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CAxiBase, CObArray, VERSIONABLE_SCHEMA | 19)

namespace {
constexpr int kInitialEntries = 2;
constexpr int kGrowBy = 8;
}  // namespace

// The array starts with two empty entries while knotCount stays 0. The size counts entries and
// knotCount counts knots, so loops over knots must run to knotCount.
CAxiBase::CAxiBase() { SetSize(kInitialEntries, kGrowBy); }

CAxiBase::~CAxiBase() { DeleteKnots(); }

void CAxiBase::DeleteKnots()
{
    // The base owns its knots; deleting an empty entry does nothing. Afterwards the array has no
    // entries at all, unlike a fresh base.
    for (CObject* knot : m_data) delete knot;
    m_data.clear();
    knotCount = 0;
}

// Entries without a knot exist (a fresh base has two); reaching one is a caller's error, never a
// null dereference.
CAxiKnot* CAxiBase::KnotAt(int i) const
{
    auto* knot = static_cast<CAxiKnot*>(GetAt(i));
    if (knot == nullptr) throw std::out_of_range("axial base entry holds no knot");
    return knot;
}

double CAxiBase::GetKnot(int i) const { return KnotAt(i)->z; }

double CAxiBase::GetFirstKnot() const { return knotCount < 1 ? 0.0 : GetKnot(0); }

double CAxiBase::GetLastKnot() const { return knotCount < 1 ? 0.0 : GetKnot(knotCount - 1); }

bool CAxiBase::IsInRange(double z) const
{
    return knotCount > 0 && GetFirstKnot() - num::kTolerance < z && z <= GetLastKnot() + num::kTolerance;
}

int CAxiBase::FindInterval(double z) const
{
    // Bisection that keeps lo at a knot not above z, if there is one. With knots 0, 2, 5, 9 and z
    // = 5, lo goes 0, 1, 2 and the result is 2, so a knot belongs to the interval it starts. Below
    // the first knot the result is 0; at or beyond the last it is the last interval, here also 2.
    int hi = knotCount - 1;
    if (hi <= 0) return 0;
    int lo = 0;
    for (int round = 0; round < knotCount && lo != hi; ++round) {
        const int mid = (lo + hi) / 2;
        if (GetKnot(mid) <= z) {
            if (lo == mid) break;
            lo = mid;
        } else {
            if (hi == mid) break;
            hi = mid;
        }
    }
    return lo;
}

double CAxiBase::GetParamInInterval(double z, int i) const
{
    const double a = GetKnot(i);
    const double b = GetKnot(i + 1);
    if (z < a - num::kTolerance || z > b + num::kTolerance) z = Interval::Clamp(a, b, z);
    // An interval of almost no width has no usable ratio; its middle is returned, which also
    // avoids a division by zero.
    if (b - a < num::kTolerance) return 0.5;
    return (z - a) / (b - a);
}

bool CAxiBase::IsAtKnot(double z, int i) const { return std::fabs(z - GetKnot(i)) < num::kTolerance; }

bool CAxiBase::IsAtIntervalEnd(double z, int i) const { return IsAtKnot(z, i) || IsAtKnot(z, i + 1); }

double CAxiBase::GetZAtParam(double t) const
{
    t = Interval::Clamp(0.0, 1.0, t);
    const double first = GetFirstKnot();
    return first + t * (GetLastKnot() - first);
}

double CAxiBase::GetZInInterval(double t, int i) const
{
    t = Interval::Clamp(0.0, 1.0, t);
    const double a = GetKnot(i);
    return a + t * (GetKnot(i + 1) - a);
}

bool CAxiBase::ClampToInterval(int i, double* z) const
{
    if (z == nullptr || i < 0 || i >= GetSize() - 1) return false;
    const double clamped = Interval::Clamp(GetKnot(i), GetKnot(i + 1), *z);
    // True means that z was moved; a z inside the interval, or outside by less than the tolerance,
    // stays untouched.
    if (std::fabs(clamped - *z) < num::kTolerance) return false;
    *z = clamped;
    return true;
}

bool CAxiBase::IsIncreasing() const
{
    if (knotCount < 2) return false;
    for (int i = 1; i < knotCount; ++i) {
        if (GetKnot(i) - GetKnot(i - 1) < kMinKnotGap) return false;
    }
    return true;
}

void CAxiBase::InitUniform(double length, int n)
{
    // A base that already has knots is left alone, and n = 0 does nothing. A negative n lays out
    // no knots but still sets the flag below.
    if (knotCount > 0 || n == 0) return;
    if (n > 0) {
        for (int i = 0; i <= n; ++i) {
            const double z = i * length / n;
            // Entries that already exist are filled in place and the rest are added. On a fresh
            // base with length 10 and n = 4, knots 0 and 2.5 fill the two empty entries, and 5,
            // 7.5 and 10 are inserted.
            if (i < GetSize()) {
                PutKnot(i, z);
            } else {
                InsertKnot(i, z);
            }
        }
    }
    initialised = 1;
}

int CAxiBase::InsertKnot(int index, double z)
{
    auto* knot = new CAxiKnot(z);
    // Until the array holds the knot nobody else owns it, so a failed insertion must delete it
    // here.
    try {
        InsertAt(index, knot);
    } catch (...) {
        delete knot;
        throw;
    }
    return ++knotCount;
}

CAxiKnot* CAxiBase::PutKnot(int i, double z)
{
    if (i < 0) throw std::out_of_range("negative knot index");
    auto* knot = new CAxiKnot(z);
    if (i >= GetSize()) SetSize(i + 1);
    delete GetAt(i);  // a replaced knot would otherwise be lost
    SetAt(i, knot);
    if (knotCount < i + 1) knotCount = i + 1;
    return knot;
}

int CAxiBase::SetKnot(int i, double z)
{
    const double old = GetKnot(i);
    if (std::fabs(old - z) < num::kTolerance) return 0;
    // The value is set first so that IsIncreasing can judge the whole row, and is put back on
    // refusal. With knots 0, 2, 5, moving knot 1 to 6 gives -1 and leaves 2. A base with a single
    // knot refuses every real change, as it never counts as increasing.
    SetKnotRaw(i, z);
    if (IsIncreasing()) {
        MarkKnotModified(i, true);
        return 1;
    }
    SetKnotRaw(i, old);
    return -1;
}

void CAxiBase::SetKnotRaw(int i, double z) { KnotAt(i)->z = z; }

void CAxiBase::MarkKnotModified(int i, bool flag) { KnotAt(i)->SetModified(flag); }

bool CAxiBase::IsKnotModified(int i) const { return KnotAt(i)->IsModified(); }

void CAxiBase::SetModified(bool flag)
{
    for (CObject* entry : m_data) {
        if (entry != nullptr) static_cast<CAxiKnot*>(entry)->SetModified(flag);
    }
    modified = flag ? 1 : 0;
}

void CAxiBase::Shift(double dz)
{
    if (std::fabs(dz) < num::kTolerance || knotCount < 1) return;
    modified = 1;
    for (int i = 0; i < knotCount; ++i) KnotAt(i)->z += dz;
    // The cross position does not travel with the knots; it moves to the middle only when they
    // leave it behind. With knots 0 to 10 and the position at 4, a shift by 3 keeps 4, while a
    // shift by 5 gives 10.
    if (!IsInRange(crossPosition)) crossPosition = GetZAtParam(0.5);
}

void CAxiBase::SplitAt(double z, CAxiBase* tail)
{
    if (tail == nullptr || tail == this) return;
    // Emptied before any early return, so a cut that finds nothing to cut off leaves an empty
    // tail.
    tail->DeleteKnots();
    if (knotCount < 1) return;
    int i = FindInterval(z);
    // Outside the base there is nothing to cut off; inserting there would break the order.
    if (z > GetLastKnot() - num::kTolerance || z < GetFirstKnot() - num::kTolerance) return;
    // The cut needs a knot at z. With knots 0, 4, 10 and z = 6 the row becomes 0, 4, 6, 10 and i
    // becomes 2; this base then keeps 0, 4, 6, and the tail gets 6, 10, shifted to 0, 4.
    if (!IsAtKnot(z, i)) {
        InsertKnot(i + 1, z);
        ++i;
    }
    const int moved = knotCount - i;
    tail->m_data.assign(m_data.begin() + i, m_data.begin() + knotCount);
    // Both bases need the cut knot and each deletes its own knots, so the tail gets a copy; a
    // shared pointer would be deleted twice.
    tail->m_data[0] = new CAxiKnot(*KnotAt(i));
    tail->knotCount = moved;
    // Erased without deleting, because the tail owns these knots now.
    m_data.erase(m_data.begin() + i + 1, m_data.begin() + knotCount);
    knotCount = i + 1;
    tail->Shift(-z);
    // Set after Shift, which may itself move the cross position. The modified flags are cleared
    // last for the same reason: Shift sets the tail's.
    tail->crossPosition = 0.0;
    tail->SetModified(false);
}
