#include "CSectionAxiBase.h"

#include <memory>

#include "CArchiveException.h"
#include "ModelContext.h"
#include "NumericConstants.h"

namespace {

// The rotation a new morphed section starts with, at z = 1, so that the morphing shows.
constexpr double kDefaultRotation = num::kPi / 4.0;
constexpr double kDefaultRotationZ = 1.0;

}  // namespace

CSectionAxiBase::~CSectionAxiBase() { delete morphism; }

int CSectionAxiBase::InsertKnot(int index, double z)
{
    if (morphism != nullptr && index >= 1 && index < GetKnotCount()) {
        // The base does not hold the new knot yet: the profiles interpolate over the old
        // interval, so the new knot takes the value the morphism had at z.
        AxiBaseScope scope(this);
        morphism->InsertKnot(index, z);
    }
    return CAxiBase::InsertKnot(index, z);
}

int CSectionAxiBase::ResolveSplitKnot(double z)
{
    if (GetKnotCount() < 2 || z <= GetFirstKnot() + num::kTolerance || z >= GetLastKnot() - num::kTolerance) return -1;
    const int i = FindInterval(z);
    if (IsAtKnot(z, i)) return i;
    if (IsAtKnot(z, i + 1)) return i + 1;
    InsertKnot(i + 1, z);
    return i + 1;
}

bool CSectionAxiBase::SplitAt(double z, int knot, CSectionAxiBase* tail)
{
    if (tail == nullptr || tail == this) return false;
    const int k = ResolveSplitKnot(z);
    if (k < 0 || k != knot) return false;
    const double zKnot = GetKnot(k);
    CAxiBase::SplitAt(zKnot, tail);
    delete tail->morphism;
    tail->morphism = nullptr;
    tail->morphingEnabled = morphingEnabled;
    if (morphism != nullptr) {
        std::unique_ptr<CBundleMorphism> part(morphism->CreateNew());
        morphism->SplitAt(zKnot, k, part.get());
        tail->morphism = static_cast<CBundlePolarMorphism*>(part.release());
        tail->morphism->SetAxis(tail);
    }
    return true;
}

void CSectionAxiBase::Activate(bool /*unused*/)
{
    SetInitialized();
    g_modelContext.sectionAxiBase = this;
    if (morphingEnabled == 0) {
        g_modelContext.morphism = nullptr;
        return;
    }
    if (morphism == nullptr) morphism = new CBundlePolarMorphism;
    g_modelContext.morphism = morphism;
    morphism->SetAxis(this);
    morphism->InitDefaults();
}

void CSectionAxiBase::InitKnots(double length, int n)
{
    InitUniform(length, n);
    Activate();
}

int CSectionAxiBase::InitDefaults()
{
    InitKnots(kDefaultLength, 1);
    if (morphingEnabled != 0 && morphism != nullptr) {
        morphism->GetRotation().SetValueAtZ(kDefaultRotationZ, kDefaultRotation, true);
    }
    return 1;
}

void CSectionAxiBase::SetModified(bool flag)
{
    CAxiBase::SetModified(flag);
    if (morphism != nullptr) morphism->SetModified(flag);
}

void CSectionAxiBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CAxiBase::Serialize(ar);
        ar << static_cast<const CObject*>(morphism);
        ar << static_cast<WORD>(morphingEnabled != 0 ? 1 : 0);
        return;
    }
    LoadRecord(ar);
}

// The knots go to a scratch base first: a record that breaks off after them, or whose morphism
// does not fit them, leaves this base with its previous knots, morphism and flag.
void CSectionAxiBase::LoadRecord(CArchive& ar)
{
    CAxiBase knots;
    knots.Serialize(ar);
    CBundleMorphism* loaded = nullptr;
    ar >> loaded;
    // A reference back to an object read earlier belongs to whoever read it (it may be the
    // very morphism whose profile holds this base): the base owns only a morphism it created.
    if (loaded != nullptr && !ar.LastReadCreatedObject()) throw CArchiveException(CArchiveException::badIndex);
    std::unique_ptr<CBundleMorphism> guard(loaded);
    WORD enabled = 0;
    ar >> enabled;
    // The section only ever morphs polar: another morphism class cannot be evaluated.
    if (loaded != nullptr && dynamic_cast<CBundlePolarMorphism*>(loaded) == nullptr) {
        throw CArchiveException(CArchiveException::badClass);
    }
    if (loaded != nullptr && !loaded->RefersOnlyToKnotsBelow(knots.GetKnotCount())) {
        throw CArchiveException(CArchiveException::badIndex);
    }
    SwapKnots(knots);
    delete morphism;
    morphism = static_cast<CBundlePolarMorphism*>(guard.release());
    morphingEnabled = enabled != 0 ? 1 : 0;
}
