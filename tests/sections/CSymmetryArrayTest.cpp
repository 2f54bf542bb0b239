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
