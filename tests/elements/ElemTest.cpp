/*
 * Checks the flags, saved copies, class conversion and pick names of CElem through its public
 * calls. The plain CElem tests cover what the base does without state storage, while TestValueElem
 * adds a value, a validation level and a stack of copies that PushState fills. Accepting,
 * reverting or clearing the modified flag then decides whether a copy is consumed, so the state
 * tests push first, change the value next and set the flag last. Conversions go through CloneAs,
 * whose path is told apart by counters in the test elements.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CMemFile.h"
#include "Elem.h"
#include "TestElements.h"

TEST(ElemTest, StartsUnmodifiedUnselectedWithInvalidGeometryAndTagZero)
{
    CElem e;
    EXPECT_FALSE(e.IsModified());
    EXPECT_FALSE(e.IsSelected());
    EXPECT_FALSE(e.IsGeometryValid());
    EXPECT_FALSE(e.HasEditMark());
    EXPECT_EQ(e.GetTag(), 0);
    EXPECT_TRUE(e.IsValid());
}

TEST(ElemTest, BaseDefaults)
{
    CElem e;
    EXPECT_EQ(e.GetElemType(), 1);
    EXPECT_STREQ(e.GetTypeName(), "Base element");
    // Here -1 is the base's answer for having no level, and for GetStateCount no storage at all.
    // An element with storage but nothing saved answers 0 instead.
    EXPECT_EQ(e.GetValidationLevel(), -1);
    EXPECT_EQ(e.GetStateCount(), -1);
    EXPECT_TRUE(e.RestoreIfChanged());
    EXPECT_FALSE(e.DropState());
    EXPECT_TRUE(e.Update());
}

TEST(ElemTest, IsCreatableByNameAndVersionable)
{
    const CRuntimeClass* rtc = CRuntimeClass::FromName("CElem");
    ASSERT_EQ(rtc, RUNTIME_CLASS(CElem));
    // The versionable flag is OR-ed into the schema number, so both the flag and the number 19
    // must match.
    EXPECT_EQ(rtc->m_wSchema, VERSIONABLE_SCHEMA | 19);
    std::unique_ptr<CObject> made(rtc->CreateObject());
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CElem)));
    // The temporary dies at the end of this statement, so the new element must not depend on it;
    // the caller owns the result.
    std::unique_ptr<CElem> fresh(CElem().CreateNew());
    EXPECT_EQ(fresh->GetRuntimeClass(), RUNTIME_CLASS(CElem));
}

TEST(ElemTest, SerializeWritesAndReadsNothing)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CElem e;
        e.SetTag(7);
        e.SetSelected(true);
        e.Serialize(ar);
        // Closing flushes the archive's buffer, so the zero length measured below means nothing
        // was written rather than that bytes are still pending.
        ar.Close();
    }
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(ElemTest, SetSelectedReportsChange)
{
    CElem e;
    EXPECT_TRUE(e.SetSelected(true));
    // The result tells whether the flag changed, not what it is now: selecting twice gives true,
    // then false.
    EXPECT_FALSE(e.SetSelected(true));
    EXPECT_TRUE(e.IsSelected());
    e.Deselect();
    EXPECT_FALSE(e.IsSelected());
    EXPECT_FALSE(e.SetSelected(false));
}

TEST(ElemTest, SelectionIsIndependentOfModification)
{
    CElem e;
    e.SetModified(true);
    e.SetSelected(true);
    e.AcceptChanges();
    EXPECT_TRUE(e.IsSelected());
    EXPECT_FALSE(e.IsModified());
}

TEST(ElemTest, CopyToCopiesTagAndSelectionOnly)
{
    CElem source;
    source.SetTag(42);
    source.SetSelected(true);
    source.SetModified(true);
    CElem target;
    // CopyTo returns its argument, so null comes back as null. The target stays unmodified
    // although the source is modified.
    EXPECT_EQ(source.CopyTo(&target), &target);
    EXPECT_EQ(target.GetTag(), 42);
    EXPECT_TRUE(target.IsSelected());
    EXPECT_FALSE(target.IsModified());
    EXPECT_EQ(source.CopyTo(nullptr), nullptr);
}

TEST(ElemTest, AssignTakesSelectionAndReportsNoChange)
{
    CElem source;
    source.SetSelected(true);
    source.SetTag(5);
    CElem target;
    // The result is false even though the target's selection goes from off to on, so callers can't
    // use it to detect a selection change.
    EXPECT_FALSE(target.Assign(&source));
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetTag(), 0);
    EXPECT_FALSE(target.Assign(nullptr));
    EXPECT_TRUE(target.IsSelected());
}

TEST(ElemTest, BeginChangeSetsEditMarkAndSavesState)
{
    TestValueElem e(1.0);
    e.BeginChange();
    EXPECT_TRUE(e.HasEditMark());
    // BeginChange saves one copy itself, taking the count from 0 to 1 without a PushState by the
    // caller.
    EXPECT_EQ(e.GetStateCount(), 1);
}

// Validity: unmodified is valid; modified depends on the validation level and saved copies.
struct ValidityCase {
    bool modified;
    // In the rows below, -1 accepts a modified element without copies, 0 refuses one despite a
    // copy, and 1 makes the answer depend on the copies.
    int level;
    // Number of PushState calls made before the element is marked modified.
    int savedCopies;
    bool valid;
};

class ElemValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ElemValidityTest, FollowsLevelAndStateCount)
{
    const ValidityCase& c = GetParam();
    TestValueElem e;
    e.m_validationLevel = c.level;
    for (int i = 0; i < c.savedCopies; ++i) e.PushState();
    if (c.modified) e.SetModified(true);
    EXPECT_EQ(e.IsValid(), c.valid);
}

// The last two rows differ only in their copies: at level 1, none gives invalid and two give
// valid. The first two show that an unmodified element needs no copy at level 0 or 1.
INSTANTIATE_TEST_SUITE_P(Cases, ElemValidityTest,
                         ::testing::Values(ValidityCase{false, 0, 0, true}, ValidityCase{false, 1, 0, true},
                                           ValidityCase{true, -1, 0, true}, ValidityCase{true, 0, 1, false},
                                           ValidityCase{true, 1, 0, false}, ValidityCase{true, 1, 2, true}));

TEST(ElemStateTest, SetModifiedFalseDropsExactlyOneCopyOfAModifiedElement)
{
    TestValueElem e(1.0);
    e.PushState();
    e.PushState();
    e.SetModified(true);
    // The step from modified to unmodified drops one copy, 2 to 1. The next test makes the same
    // call without that step and keeps both.
    e.SetModified(false);
    EXPECT_EQ(e.GetStateCount(), 1);
    EXPECT_FALSE(e.IsModified());
}

TEST(ElemStateTest, SetModifiedFalseOnUnmodifiedElementDropsNothing)
{
    TestValueElem e(1.0);
    e.PushState();
    e.PushState();
    e.SetModified(false);
    EXPECT_EQ(e.GetStateCount(), 2);
}

TEST(ElemStateTest, AcceptChangesKeepsValueAndDropsCopy)
{
    TestValueElem e(1.0);
    e.PushState();
    e.m_value = 2.0;
    e.SetModified(true);
    // The dropped copy held 1.0; it is discarded without being restored, so the value stays 2.0.
    e.AcceptChanges();
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_EQ(e.GetStateCount(), 0);
    EXPECT_FALSE(e.IsModified());
}

TEST(ElemStateTest, AcceptChangesOfUnmodifiedElementKeepsCopies)
{
    TestValueElem e(1.0);
    e.PushState();
    e.AcceptChanges();
    EXPECT_EQ(e.GetStateCount(), 1);
}

TEST(ElemStateTest, RevertRestoresChangedValue)
{
    TestValueElem e(1.0);
    e.PushState();
    e.m_value = 2.0;
    e.SetModified(true);
    // Restoring uses up the copy: the value returns to 1.0 and the count falls from 1 to 0.
    e.Revert();
    EXPECT_EQ(e.m_value, 1.0);
    EXPECT_EQ(e.GetStateCount(), 0);
    EXPECT_FALSE(e.IsModified());
}

TEST(ElemStateTest, RevertChangesCanKeepModifiedFlag)
{
    TestValueElem e(1.0);
    e.PushState();
    e.m_value = 2.0;
    e.SetModified(true);
    // Passing false restores the value but leaves the modified flag set.
    e.RevertChanges(false);
    EXPECT_EQ(e.m_value, 1.0);
    EXPECT_TRUE(e.IsModified());
}

TEST(ElemStateTest, RevertOfUnchangedValueKeepsItsCopy)
{
    TestValueElem e(1.0);
    e.PushState();
    e.SetModified(true);
    // The value still equals its copy, so there is nothing to restore: the flag is cleared but the
    // count stays 1, unlike after a real change.
    e.Revert();
    EXPECT_EQ(e.GetStateCount(), 1);
    EXPECT_FALSE(e.IsModified());
}

TEST(ElemStateTest, ClearStatesForgetsAllCopies)
{
    TestValueElem e(1.0);
    e.PushState();
    e.PushState();
    e.ClearStates();
    EXPECT_EQ(e.GetStateCount(), 0);
}

TEST(ElemCloneTest, ToDerivedClassCopiesUpdatesAndMarksModified)
{
    TestLineElem line;
    line.m_length = 3.5;
    line.SetTag(9);
    std::unique_ptr<CElem> clone(CElem::CloneAs(line, RUNTIME_CLASS(TestArcElem)));
    auto* arc = dynamic_cast<TestArcElem*>(clone.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->m_length, 3.5);
    EXPECT_EQ(arc->GetTag(), 9);
    // One update and no assign show that the way down to a derived class copies the element, tag
    // included, and then recomputes it.
    EXPECT_EQ(arc->m_updates, 1);
    EXPECT_EQ(arc->m_assigns, 0);
    EXPECT_TRUE(arc->IsModified());
}

TEST(ElemCloneTest, ToBaseClassAssignsAndMarksModified)
{
    TestArcElem arc;
    arc.m_length = 2.0;
    arc.SetTag(4);
    std::unique_ptr<CElem> clone(CElem::CloneAs(arc, RUNTIME_CLASS(TestLineElem)));
    auto* line = dynamic_cast<TestLineElem*>(clone.get());
    ASSERT_NE(line, nullptr);
    // The dynamic_cast would also accept a class derived from TestLineElem, so the exact class is
    // compared too.
    EXPECT_EQ(line->GetRuntimeClass(), RUNTIME_CLASS(TestLineElem));
    EXPECT_EQ(line->m_assigns, 1);
    EXPECT_EQ(line->m_updates, 0);
    EXPECT_EQ(line->m_length, 2.0);
    EXPECT_EQ(line->GetTag(), 0);  // Assign takes the selection, not the tag
    EXPECT_TRUE(line->IsModified());
}

TEST(ElemCloneTest, ToUnrelatedClassCopiesFrom)
{
    TestLineElem line;
    std::unique_ptr<CElem> clone(CElem::CloneAs(line, RUNTIME_CLASS(TestOtherElem)));
    auto* other = dynamic_cast<TestOtherElem*>(clone.get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_copiesFrom, 1);
    // Unlike the two conversions between related classes, this one leaves the clone unmodified.
    EXPECT_FALSE(other->IsModified());
}

TEST(ElemCloneTest, ToNonElementClassGivesNull)
{
    TestLineElem line;
    EXPECT_EQ(CElem::CloneAs(line, RUNTIME_CLASS(CObject)), nullptr);
    EXPECT_EQ(CElem::CloneAs(line, nullptr), nullptr);
}

TEST(ElemPickNameTest, NamesLeadBackToLiveElementsOnly)
{
    auto a = std::make_unique<CElem>();
    CElem b;
    const UINT nameA = CElem::PickNameOf(a.get());
    const UINT nameB = CElem::PickNameOf(&b);
    EXPECT_NE(nameA, 0u);
    EXPECT_NE(nameA, nameB);
    // Asking again for the same element must give the same name, not a fresh one.
    EXPECT_EQ(CElem::PickNameOf(a.get()), nameA);
    EXPECT_EQ(CElem::FromPickName(nameA), a.get());
    EXPECT_EQ(CElem::FromPickName(nameB), &b);
    // Once the element is destroyed its name must stop resolving, so a stale name yields null
    // instead of a dangling pointer.
    a.reset();
    EXPECT_EQ(CElem::FromPickName(nameA), nullptr);
    // 0 stands for no element, which is why a live element's name is checked to differ from it.
    EXPECT_EQ(CElem::PickNameOf(nullptr), 0u);
}
