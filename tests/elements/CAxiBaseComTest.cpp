// IAxiBase as a host calls it: through the interface pointer handed out by QueryInterface.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "AxialTestSupport.h"
#include "UnrelatedInterface.h"

using axial_test::MakeBase;

namespace {

// The controlling object of an aggregated base: counts the references the interface takes.
struct CountingOuter final : IUnknown {
    // Refuses every interface, so a successful query through the face cannot have been answered by
    // this object.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Counts without ever deleting, because the tests keep the object on the stack. The count
    // starts at 1 for its creator.
    ULONG AddRef() override { return static_cast<ULONG>(++count); }
    ULONG Release() override { return static_cast<ULONG>(--count); }
    int count = 1;
};

// The query takes a reference, which matters once an outer object is set: the caller then owes a
// matching Release.
IAxiBase* FaceOf(CAxiBase& base)
{
    void* p = nullptr;
    EXPECT_EQ(base.QueryInterface(IID_IAxiBase, &p), S_OK);
    return static_cast<IAxiBase*>(p);
}

}  // namespace

// COM clients compare IUnknown pointers to decide whether two interfaces belong to one object, so
// the base and its face must hand out the same address for it.
TEST(IAxiBaseTest, QueryInterfaceRoutesBothIdentitiesToTheFace)
{
    CAxiBase base;
    IAxiBase* face = FaceOf(base);
    ASSERT_EQ(face, base.GetInterface());

    void* p = nullptr;
    EXPECT_EQ(base.QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(face));
    EXPECT_EQ(face->QueryInterface(IID_IAxiBase, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(face));
    // Cleared so that the pointer from the previous query cannot satisfy the next check.
    p = nullptr;
    EXPECT_EQ(face->QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(static_cast<IUnknown*>(face)));

    // Starting from a non-null pointer proves that a failed query resets it, as COM requires.
    p = &base;
    EXPECT_EQ(face->QueryInterface(IID_Unrelated, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    p = &base;
    EXPECT_EQ(base.QueryInterface(IID_Unrelated, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(face->QueryInterface(IID_IAxiBase, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(base.QueryInterface(IID_IAxiBase, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(IAxiBaseTest, WithoutAnOuterObjectTheCountsAreConstant)
{
    CAxiBase base;
    IAxiBase* face = FaceOf(base);
    // Repeating the pair shows that nothing accumulates: the returned numbers are fixed, not a
    // real count.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(face->AddRef(), 2u);
        EXPECT_EQ(face->Release(), 1u);
    }
    EXPECT_EQ(face->Release(), 1u);  // never deletes the base: its owner does
    EXPECT_EQ(base.AddRef(), 2u);
    EXPECT_EQ(base.Release(), 1u);
}

// The count goes from 1 to 2 in FaceOf and to 4 after two successful queries; the refused one must
// not add a reference. AddRef then makes 5, and four releases return it to the creator's 1. The
// outer object is declared before the base and so outlives it.
TEST(IAxiBaseTest, AnOuterObjectCountsEveryReference)
{
    CountingOuter outer;
    CAxiBase base;
    base.SetOuterUnknown(&outer);
    IAxiBase* face = FaceOf(base);
    EXPECT_EQ(outer.count, 2);
    void* p = nullptr;
    EXPECT_EQ(face->QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(face->QueryInterface(IID_IAxiBase, &p), S_OK);
    EXPECT_EQ(outer.count, 4);
    EXPECT_EQ(face->QueryInterface(IID_Unrelated, &p), E_NOINTERFACE);
    EXPECT_EQ(outer.count, 4);
    EXPECT_EQ(face->AddRef(), 5u);
    for (ULONG expected : {4u, 3u, 2u, 1u}) EXPECT_EQ(face->Release(), expected);
}

TEST(IAxiBaseTest, CrossPosition)
{
    auto base = MakeBase({0.0, 10.0});
    IAxiBase* face = base->GetInterface();
    struct Case {
        double z;
        HRESULT hr;
        double stored;
    };
    // The rows run in order on one base, so each stored value depends on the rows before it. A
    // position 5e-11 past the last knot is accepted and kept unclamped; a refused one leaves the
    // former position in place.
    const Case cases[] = {
        {4.0, S_OK, 4.0},       {10.00000000005, S_OK, 10.00000000005}, {10.001, DISP_E_PARAMNOTOPTIONAL, 10.00000000005},
        {-0.5, DISP_E_PARAMNOTOPTIONAL, 10.00000000005}, {0.0, S_OK, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face->SetCrossPosition(c.z), c.hr) << c.z;
        double z = -1.0;
        EXPECT_EQ(face->GetCrossPosition(&z), S_OK);
        EXPECT_EQ(z, c.stored);
    }
    EXPECT_EQ(face->GetCrossPosition(nullptr), DISP_E_PARAMNOTOPTIONAL);

    CAxiBase empty;  // no knots, no range: nothing is inside
    EXPECT_EQ(empty.GetInterface()->SetCrossPosition(0.0), DISP_E_PARAMNOTOPTIONAL);
}

TEST(IAxiBaseTest, CountIsTheNumberOfArrayEntries)
{
    CAxiBase fresh;
    int n = -1;
    EXPECT_EQ(fresh.GetInterface()->GetCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    // Three intervals need four knots, and the count is of knots, not intervals.
    fresh.InitUniformDefault(3);
    EXPECT_EQ(fresh.GetInterface()->GetCount(&n), S_OK);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(fresh.GetInterface()->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(IAxiBaseTest, KnotValuesReadAndWrite)
{
    auto base = MakeBase({0.0, 10.0, 20.0});
    IAxiBase* face = base->GetInterface();
    struct Case {
        int knot;
        double z;
        HRESULT hr;
    };
    // Order matters here too. Once knot 1 is at 12, moving it by 5e-11 is too small a change, and
    // 0.0005 would bring it too close to knot 0. Knot 2 is refused at 12.0005 because of the new
    // position of knot 1. The first knot has no lower neighbour and may move out to -2.
    const Case writes[] = {
        {1, 12.0, S_OK},
        {1, 12.00000000005, HR_CHANGE_REFUSED},
        {1, 0.0005, HR_CHANGE_REFUSED},
        {2, 12.0005, HR_CHANGE_REFUSED},
        {3, 30.0, TYPE_E_ELEMENTNOTFOUND},
        {-1, 1.0, TYPE_E_ELEMENTNOTFOUND},
        {0, -2.0, S_OK},
    };
    for (const Case& c : writes) EXPECT_EQ(face->SetKnotValue(c.knot, c.z), c.hr) << c.knot << " " << c.z;
    const double expected[] = {-2.0, 12.0, 20.0};
    for (int i = 0; i < 3; ++i) {
        double z = 0.0;
        EXPECT_EQ(face->GetKnotValue(i, &z), S_OK);
        EXPECT_EQ(z, expected[i]);
    }
    // Failed reads must leave this value untouched, which is checked after the last of them.
    double z = 7.0;
    EXPECT_EQ(face->GetKnotValue(3, &z), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(face->GetKnotValue(-1, &z), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(face->GetKnotValue(3, nullptr), TYPE_E_ELEMENTNOTFOUND);  // the index is checked first
    EXPECT_EQ(face->GetKnotValue(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(z, 7.0);
    EXPECT_TRUE(base->IsKnotModified(1));
}

// The count includes these entries, so an index below the count does not guarantee a value; the
// host must check the result.
TEST(IAxiBaseTest, EntriesWithoutAKnotAreNotFound)
{
    CAxiBase fresh;  // two entries, no knots: a host may ask for either
    IAxiBase* face = fresh.GetInterface();
    double z = 0.0;
    EXPECT_EQ(face->GetKnotValue(0, &z), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(face->GetKnotValue(1, &z), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(face->SetKnotValue(1, 3.0), TYPE_E_ELEMENTNOTFOUND);
}

// The three IUnknown methods take slots 0 to 2, so the interface's own methods start at 3.
// Reordering or inserting a method would make existing hosts call the wrong one. The typed aliases
// also pin each signature, since a changed one would no longer compile.
TEST(IAxiBaseTest, SlotsFollowIUnknownInDocumentedOrder)
{
    // A host binds by position: the table of the face must match the declared order.
    using GetCross = HRESULT (IAxiBase::*)(double*);
    using SetCross = HRESULT (IAxiBase::*)(double);
    using GetCount = HRESULT (IAxiBase::*)(int*);
    using GetKnot = HRESULT (IAxiBase::*)(int, double*);
    using SetKnot = HRESULT (IAxiBase::*)(int, double);
    auto slot = [](auto member) {
        std::uintptr_t raw = 0;
        // Just the first word of the member pointer is copied. With 8-byte pointers a stored 25
        // means offset 24, hence slot 3.
        std::memcpy(&raw, &member, sizeof raw);  // Itanium ABI: 1 + byte offset in the table
        return static_cast<int>((raw - 1) / sizeof(void*));
    };
    EXPECT_EQ(slot(static_cast<GetCross>(&IAxiBase::GetCrossPosition)), 3);
    EXPECT_EQ(slot(static_cast<SetCross>(&IAxiBase::SetCrossPosition)), 4);
    EXPECT_EQ(slot(static_cast<GetCount>(&IAxiBase::GetCount)), 5);
    EXPECT_EQ(slot(static_cast<GetKnot>(&IAxiBase::GetKnotValue)), 6);
    EXPECT_EQ(slot(static_cast<SetKnot>(&IAxiBase::SetKnotValue)), 7);
    EXPECT_EQ(FormatGuid(IID_IAxiBase), "{BBF3C596-9FE4-4D51-B711-7C47C1F582A5}");
}
