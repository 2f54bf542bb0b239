#pragma once
// The symmetries of one section, in the order the section's draw applies them, with the
// ISymmetries face through which a host reaches them.
//
// The array owns its symmetries: it holds the first COM reference of each and gives it back
// when it is destroyed or emptied, so a symmetry a host still holds lives on until the host
// releases it. A copy holds clones. The owning section is held, not owned; it is typed only
// where the section class is known (SetOwner/GetOwner are templates for that reason), and is
// stored in the record as an object reference. The array's own COM count starts at 1 for the
// section that embeds it and never deletes the array; inside a section, CountReferencesOn makes
// every reference a reference to the section, so a face a host holds keeps the section alive.
#include <vector>

#include "CObArray.h"
#include "ISymmetries.h"
#include "RefCount.h"
#include "Symmetry.h"

class CSection;

class CSymmetryArray : public CObArray {
    DECLARE_DYNAMIC(CSymmetryArray)
public:
    CSymmetryArray() = default;
    // Clones of other's symmetries; no owner.
    CSymmetryArray(const CSymmetryArray& other);
    // Clones of other's symmetries in place of this array's; the owner stays.
    CSymmetryArray& operator=(const CSymmetryArray& other);
    ~CSymmetryArray() override;

    template <class Section = CSection>
    void SetOwner(Section* section)
    {
        m_owner = section;
    }
    template <class Section = CSection>
    Section* GetOwner() const
    {
        return static_cast<Section*>(m_owner);
    }

    // The most times one frame may draw a section through its symmetries. Each copy is a whole
    // surface draw, and a frame of a real model must stay interactive: 4096 copies admit any
    // one symmetry a file may hold (1001 copies), doubled by a mirror, and keep the draw loop
    // itself to a few milliseconds (about a microsecond a copy).
    static constexpr long long kMaxCopies = 4096;

    int GetCount() const { return GetSize(); }
    // The copies one frame draws: the product of (repeat count + 1) over the symmetries, with
    // changed's count taken as repeat when given. Counting stops once past kMaxCopies, and a
    // count outside what a symmetry accepts gives kMaxCopies + 1.
    long long CountCopies(const Symmetry* changed = nullptr, int repeat = 0) const;
    // Index outside the array: std::out_of_range.
    Symmetry* GetSymmetry(int index) const;
    // Takes over the caller's reference and returns the index. A null symmetry, and one whose
    // repeat count would take the section past kMaxCopies, is refused (-1) and stays the caller's.
    int AddSymmetry(Symmetry* symmetry);
    // Gives back the array's references and empties it.
    void RemoveAllSymmetries();
    // Clones of source's symmetries (the generic ones, which do not clone, are left out).
    void CopyFrom(const CSymmetryArray& source);

    // The element count, each symmetry as a tagged object, the owner as an object reference.
    // Loading replaces the symmetries only when the whole record was read, every entry is a
    // symmetry of its own and the owner is null or a section read before.
    void Serialize(CArchive& ar) override;
    // Each symmetry's shared record in order.
    void SerializeShared(int pass, CArchive& ar);
    // Hands over the symmetries (not the owner, which holds this array); the array is then empty.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- COM ----
    // ISymmetries gives the ISymmetries table. Inside a holder every other interface, IUnknown
    // too, is the holder's answer: the table is one more face of the section. On its own the
    // array answers IUnknown with the table.
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    ISymmetries* GetInterface() { return &m_face; }
    // From now on AddRef and Release count on holder; a copy of the array counts on itself.
    void CountReferencesOn(IUnknown* holder) { m_count.CountOn(holder); }

private:
    // A symmetry comes in only through AddSymmetry, a copy or a load, so that the array knows it
    // and the copies stay within kMaxCopies, and goes only through RemoveAllSymmetries, a copy,
    // a load or TakeApart, which give back the array's reference and clear the symmetry's link
    // to the array: the platform array's own ways in and out are closed.
    using CObArray::Add;
    using CObArray::Append;
    using CObArray::Copy;
    using CObArray::ElementAt;
    using CObArray::GetData;
    using CObArray::InsertAt;
    using CObArray::RemoveAll;
    using CObArray::RemoveAt;
    using CObArray::SetAt;
    using CObArray::SetAtGrow;
    using CObArray::SetSize;
    using CObArray::operator[];

    class XSymmetries final : public ISymmetries {
    public:
        explicit XSymmetries(CSymmetryArray& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_owner.AddRef(); }
        ULONG Release() override { return m_owner.Release(); }
        HRESULT GetCount(int* pnCount) override;
        HRESULT GetSymmetry(int index, ISymmetry** ppISymmetry) override;

    private:
        CSymmetryArray& m_owner;
    };

    void LoadSymmetries(CArchive& ar);
    bool Admits(const Symmetry& symmetry) const;
    // The array's symmetries know it, so that a count set on one is checked against all.
    void Adopt(const std::vector<CObject*>& symmetries);
    static void Disown(const std::vector<CObject*>& symmetries);
    static CObject* ReadOwner(CArchive& ar);

    XSymmetries m_face{*this};
    CObject* m_owner = nullptr;  // the section; not owned
    HeldCount m_count;  // on what embeds the array (not owned), else on the array
};
