// A section's symmetry array: it holds the first reference of each symmetry, copies by cloning
// and hands its symmetries over when a refused load takes it apart.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AxialSymmetry.h"
#include "CSymmetryArray.h"
#include "MirrorSymmetry.h"
#include "TranslationSymmetry.h"

TEST(CSymmetryArray, NewArrayIsEmptyWithoutOwner)
{
    CSymmetryArray array;
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetOwner<CObject>(), nullptr);
    EXPECT_STREQ(array.GetRuntimeClass()->m_lpszClassName, "CSymmetryArray");
}

TEST(CSymmetryArray, AddKeepsOrderAndRefusesNull)
{
    CSymmetryArray array;
    auto* mirror = new MirrorSymmetry;
    auto* translation = new TranslationSymmetry;
    EXPECT_EQ(array.AddSymmetry(mirror), 0);
    EXPECT_EQ(array.AddSymmetry(nullptr), -1);
    EXPECT_EQ(array.AddSymmetry(translation), 1);
    ASSERT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.GetSymmetry(0), mirror);
    EXPECT_EQ(array.GetSymmetry(1), translation);
    EXPECT_THROW(array.GetSymmetry(2), std::out_of_range);
}

// A host that still holds a symmetry keeps it alive after the section let it go.
TEST(CSymmetryArray, DestroyingGivesBackTheArraysReferenceOnly)
{
    auto* held = new AxialSymmetry;
    {
        CSymmetryArray array;
        array.AddSymmetry(held);
        array.AddSymmetry(new MirrorSymmetry);
        held->AddRef();
        EXPECT_EQ(held->GetRefCount(), 2);
    }
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(held->GetAngle(), 3.14159265358979);
    EXPECT_EQ(held->Release(), 0u);
}

TEST(CSymmetryArray, CopiesHoldClonesAndLeaveOutGenericSymmetries)
{
    CSymmetryArray source;
    source.AddSymmetry(new TranslationSymmetry);
    source.AddSymmetry(new Symmetry);
    source.AddSymmetry(new AxialSymmetry);
    source.GetSymmetry(2)->SetRepeatCount(5);

    const CSymmetryArray copy(source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetSymmetry(0)->GetKind(), TranslationSymmetry::kKind);
    EXPECT_NE(copy.GetSymmetry(0), source.GetSymmetry(0));
    EXPECT_EQ(copy.GetSymmetry(1)->GetRepeatCount(), 5);
    EXPECT_STREQ(copy.GetSymmetry(1)->GetRuntimeClass()->m_lpszClassName, "AxialSymmetry");
    EXPECT_EQ(copy.GetOwner<CObject>(), nullptr);
}

TEST(CSymmetryArray, AssignmentReplacesTheSymmetriesAndKeepsTheOwner)
{
    CSymmetryArray owner;  // any object will do as the owner here
    CSymmetryArray target;
    target.SetOwner<CObject>(&owner);
    auto* old = new MirrorSymmetry;
    old->AddRef();
    target.AddSymmetry(old);
    CSymmetryArray source;
    source.AddSymmetry(new TranslationSymmetry);

    target = source;
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetSymmetry(0)->GetKind(), TranslationSymmetry::kKind);
    EXPECT_EQ(target.GetOwner<CObject>(), &owner);
    EXPECT_EQ(old->GetRefCount(), 1);  // the array's reference was given back
    old->Release();

    const CSymmetryArray& same = target;
    target = same;
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetSymmetry(0)->GetKind(), TranslationSymmetry::kKind);
}

TEST(CSymmetryArray, TakeApartHandsOverTheSymmetriesButNotTheOwner)
{
    CSymmetryArray owner;
    CSymmetryArray array;
    array.SetOwner<CObject>(&owner);
    auto* a = new AxialSymmetry;
    auto* b = new MirrorSymmetry;
    array.AddSymmetry(a);
    array.AddSymmetry(b);
    std::vector<CObject*> parts;
    array.TakeApart(parts);
    EXPECT_EQ(array.GetCount(), 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], a);
    EXPECT_EQ(parts[1], b);
    for (CObject* part : parts) delete part;
}

TEST(CSymmetryArray, RemoveAllGivesBackEveryReference)
{
    CSymmetryArray array;
    auto* kept = new TranslationSymmetry;
    kept->AddRef();
    array.AddSymmetry(kept);
    array.RemoveAllSymmetries();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(kept->GetRefCount(), 1);
    kept->Release();
}

// A symmetry comes in whole or not at all: one whose count would take the section past the
// copies a frame may draw is refused, and the caller keeps it.
TEST(CSymmetryArray, AddRefusesASymmetryThatTakesTheCopiesPastTheBound)
{
    constexpr int kMost = Symmetry::kMaxRepeatCount;
    const int fits = static_cast<int>(CSymmetryArray::kMaxCopies / (kMost + 1)) - 1;
    const struct {
        const char* what;
        std::vector<int> held;  // repeat counts of the symmetries already in the array
        int added;
        bool accepted;
    } cases[] = {
        {"alone, the most a symmetry makes", {}, kMost, true},
        {"the most beside the most", {kMost}, kMost, false},
        {"just within the bound", {kMost}, fits, true},
        {"just past the bound", {kMost}, fits + 1, false},
        {"past the bound through two held", {kMost, fits}, 1, false},
        {"no copy adds nothing", {kMost, fits}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSymmetryArray array;
        for (int repeat : c.held) {
            auto* held = new TranslationSymmetry;
            ASSERT_TRUE(held->SetRepeatCount(repeat) || repeat == 1);
            ASSERT_GE(array.AddSymmetry(held), 0);
        }
        auto* added = new AxialSymmetry;
        ASSERT_TRUE(added->SetRepeatCount(c.added) || c.added == 1);
        const int index = array.AddSymmetry(added);
        EXPECT_EQ(index >= 0, c.accepted);
        EXPECT_EQ(array.GetCount(), static_cast<int>(c.held.size()) + (c.accepted ? 1 : 0));
        EXPECT_LE(array.CountCopies(), CSymmetryArray::kMaxCopies);
        if (!c.accepted) {
            EXPECT_EQ(added->GetRefCount(), 1) << "the caller's reference only";
            added->Release();
        }
    }
}

namespace {

// Whether each of the platform array's own ways to put an entry in, or to take one out without
// giving its reference back, can be called on Array.
template <class A>
constexpr bool kAdd = requires(A& a, CObject* o) { a.Add(o); };
template <class A>
constexpr bool kSetAt = requires(A& a, CObject* o) { a.SetAt(0, o); };
template <class A>
constexpr bool kSetAtGrow = requires(A& a, CObject* o) { a.SetAtGrow(0, o); };
template <class A>
constexpr bool kInsertAt = requires(A& a, CObject* o) { a.InsertAt(0, o); };
template <class A>
constexpr bool kAppend = requires(A& a, const A& other) { a.Append(other); };
template <class A>
constexpr bool kCopy = requires(A& a, const A& other) { a.Copy(other); };
template <class A>
constexpr bool kSetSize = requires(A& a) { a.SetSize(1); };
template <class A>
constexpr bool kElementAt = requires(A& a) { a.ElementAt(0); };
template <class A>
constexpr bool kSubscript = requires(A& a) { a[0]; };
template <class A>
constexpr bool kGetData = requires(A& a) { a.GetData(); };
template <class A>
constexpr bool kRemoveAt = requires(A& a) { a.RemoveAt(0); };
template <class A>
constexpr bool kRemoveAll = requires(A& a) { a.RemoveAll(); };

}  // namespace

// Every symmetry comes in through AddSymmetry, a copy or a load, never past the bound, and goes
// with its reference given back and its link to the array cleared.
TEST(CSymmetryArray, ThePlatformArraysWaysInAndOutAreClosed)
{
    const struct {
        const char* way;
        bool onPlatformArray;
        bool onSymmetryArray;
    } ways[] = {
        {"Add", kAdd<CObArray>, kAdd<CSymmetryArray>},
        {"SetAt", kSetAt<CObArray>, kSetAt<CSymmetryArray>},
        {"SetAtGrow", kSetAtGrow<CObArray>, kSetAtGrow<CSymmetryArray>},
        {"InsertAt", kInsertAt<CObArray>, kInsertAt<CSymmetryArray>},
        {"Append", kAppend<CObArray>, kAppend<CSymmetryArray>},
        {"Copy", kCopy<CObArray>, kCopy<CSymmetryArray>},
        {"SetSize", kSetSize<CObArray>, kSetSize<CSymmetryArray>},
        {"ElementAt", kElementAt<CObArray>, kElementAt<CSymmetryArray>},
        {"operator[]", kSubscript<CObArray>, kSubscript<CSymmetryArray>},
        {"GetData", kGetData<CObArray>, kGetData<CSymmetryArray>},
        {"RemoveAt", kRemoveAt<CObArray>, kRemoveAt<CSymmetryArray>},
        {"RemoveAll", kRemoveAll<CObArray>, kRemoveAll<CSymmetryArray>},
    };
    for (const auto& w : ways) {
        EXPECT_TRUE(w.onPlatformArray) << w.way << ": the check sees the platform array's own";
        EXPECT_FALSE(w.onSymmetryArray) << w.way;
    }
}
