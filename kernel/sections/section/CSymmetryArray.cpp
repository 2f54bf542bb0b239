#include "CSymmetryArray.h"

#include <utility>

#include "AnswerOwnInterface.h"
#include "ArchiveOwnedObjects.h"
#include "ArchiveReference.h"
#include "CArchive.h"
#include "ComGuard.h"

IMPLEMENT_DYNAMIC(CSymmetryArray, CObArray)

namespace {
// Named rather than included: the section class is built above this one.
constexpr char kSectionClassName[] = "CSection";
}  // namespace

CSymmetryArray::CSymmetryArray(const CSymmetryArray& other) : CObArray() { CopyFrom(other); }

CSymmetryArray& CSymmetryArray::operator=(const CSymmetryArray& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

CSymmetryArray::~CSymmetryArray() { RemoveAllSymmetries(); }

Symmetry* CSymmetryArray::GetSymmetry(int index) const { return static_cast<Symmetry*>(GetAt(index)); }

int CSymmetryArray::AddSymmetry(Symmetry* symmetry)
{
    if (symmetry == nullptr || !Admits(*symmetry)) return -1;
    symmetry->m_array = this;
    return Add(symmetry);
}

bool CSymmetryArray::Admits(const Symmetry& symmetry) const
{
    const int repeat = symmetry.GetRepeatCount();
    if (repeat < 0 || repeat > Symmetry::kMaxRepeatCount) return false;
    // Every way in keeps the array within the bound, so a symmetry that repeats nothing keeps it
    // there without counting: a record of many such symmetries is not read in quadratic time.
    if (repeat == 0) return true;
    return CountCopies() * (repeat + 1) <= kMaxCopies;
}

void CSymmetryArray::RemoveAllSymmetries()
{
    std::vector<CObject*> held;
    held.swap(m_data);
    Disown(held);
    for (CObject* symmetry : held) static_cast<Symmetry*>(symmetry)->Release();
}

long long CSymmetryArray::CountCopies(const Symmetry* changed, int repeat) const
{
    long long copies = 1;
    for (CObject* object : m_data) {
        const auto* symmetry = static_cast<const Symmetry*>(object);
        const int count = symmetry == changed ? repeat : symmetry->GetRepeatCount();
        if (count < 0 || count > Symmetry::kMaxRepeatCount) return kMaxCopies + 1;
        copies *= count + 1;
        if (copies > kMaxCopies) return copies;
    }
    return copies;
}

void CSymmetryArray::Adopt(const std::vector<CObject*>& symmetries)
{
    for (CObject* symmetry : symmetries) static_cast<Symmetry*>(symmetry)->m_array = this;
}

void CSymmetryArray::Disown(const std::vector<CObject*>& symmetries)
{
    for (CObject* symmetry : symmetries) static_cast<Symmetry*>(symmetry)->m_array = nullptr;
}

void CSymmetryArray::CopyFrom(const CSymmetryArray& source)
{
    std::vector<CObject*> clones;
    clones.reserve(source.m_data.size());
    for (CObject* symmetry : source.m_data) {
        Symmetry* clone = static_cast<Symmetry*>(symmetry)->Clone();
        if (clone != nullptr) clones.push_back(clone);
    }
    RemoveAllSymmetries();
    m_data = std::move(clones);
    Adopt(m_data);
}

void CSymmetryArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObArray::Serialize(ar);
        ar.WriteObject(m_owner);
        return;
    }
    LoadSymmetries(ar);
}

// The old symmetries stay until the whole record was read: the new ones are read into a scratch
// array, which gives them back when an entry or the owner is refused.
void CSymmetryArray::LoadSymmetries(CArchive& ar)
{
    CSymmetryArray loaded;
    ReadOwnedObjects<Symmetry>(ar, [&loaded](Symmetry* symmetry) { loaded.m_data.push_back(symmetry); });
    CObject* owner = ReadOwner(ar);
    RemoveAllSymmetries();
    m_data.swap(loaded.m_data);
    Adopt(m_data);
    m_owner = owner;
}

// The owner is the section whose record holds this array, read before it: an object this
// reference creates, or one of another class, is refused (a created one is deleted first).
CObject* CSymmetryArray::ReadOwner(CArchive& ar)
{
    CObject* owner = ReadEarlierObject(ar, nullptr);
    if (owner == nullptr) return nullptr;
    const CRuntimeClass* section = CRuntimeClass::FromName(kSectionClassName);
    if (section == nullptr || !owner->IsKindOf(section)) throw CArchiveException(CArchiveException::badClass);
    return owner;
}

void CSymmetryArray::SerializeShared(int pass, CArchive& ar)
{
    for (CObject* symmetry : m_data) static_cast<Symmetry*>(symmetry)->SerializeShared(pass, ar);
}

void CSymmetryArray::TakeApart(std::vector<CObject*>& parts)
{
    Disown(m_data);
    CObArray::TakeApart(parts);
}

// ---- COM ----

HRESULT CSymmetryArray::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerHeldInterface(static_cast<ISymmetries*>(&m_face), m_count.Holder(), IID_ISymmetries, riid, ppv);
}

ULONG CSymmetryArray::AddRef() { return m_count.Add(); }

// The array lives inside what holds it, which deletes it; without a holder the count only tells.
ULONG CSymmetryArray::Release()
{
    bool last = false;
    return m_count.Drop(last);
}

HRESULT CSymmetryArray::XSymmetries::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<ISymmetries*>(this), m_owner, IID_ISymmetries, riid, ppv);
}

HRESULT CSymmetryArray::XSymmetries::GetCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_owner.GetCount();
        return S_OK;
    });
}

HRESULT CSymmetryArray::XSymmetries::GetSymmetry(int index, ISymmetry** ppISymmetry)
{
    return ComGuard([&] {
        if (ppISymmetry == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (index < 0 || index >= m_owner.GetCount()) return DISP_E_BADINDEX;
        return m_owner.GetSymmetry(index)->QueryInterface(kSymmetryFaceIid, reinterpret_cast<void**>(ppISymmetry));
    });
}
