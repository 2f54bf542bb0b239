/*
 * Checks the guard that wraps a change to an element: it may save a copy of the state, and then
 * accepting keeps the new value while refusing restores the old one. A joint edit saves and marks
 * the element modified at once; a parameter edit marks it on success and saves on request. Edits
 * can follow an accepted change that is still open, whose flag and saved copy must survive a later
 * refusal. An edit left undecided is refused by its destructor, so the element must outlive it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Elem.h"
#include "TestElements.h"

namespace {

// An element with one accepted change that its owner has not closed yet: value 1 -> 2.
void AcceptEarlierChange(TestValueElem& e)
{
    ElemEdit edit = ElemEdit::ForJoint(e);
    e.m_value = 2.0;
    edit.Accept();
}

}  // namespace

TEST(ElemEditTest, AcceptedJointEditStaysModifiedWithItsCopy)
{
    TestValueElem e(1.0);
    AcceptEarlierChange(e);
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 1);
    // Accepting kept the saved copy, so the owner can still go back to the value before the edit.
    e.Revert();
    EXPECT_EQ(e.m_value, 1.0);
}

TEST(ElemEditTest, JointIsMarkedModifiedBeforeTheOwnerDecides)
{
    TestValueElem e(1.0);
    ElemEdit edit = ElemEdit::ForJoint(e);
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 1);
    edit.Refuse();
}

TEST(ElemEditTest, RefusedEditOfFreshElementRestoresEverything)
{
    TestValueElem e(1.0);
    ElemEdit edit = ElemEdit::ForJoint(e);
    e.m_value = 5.0;
    edit.Refuse();
    EXPECT_EQ(e.m_value, 1.0);
    EXPECT_FALSE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 0);
}

// A refusal must neither clear the flag of an earlier accepted change nor drop its saved copy.
TEST(ElemEditTest, RefusedEditKeepsEarlierAcceptedChange)
{
    TestValueElem e(1.0);
    AcceptEarlierChange(e);
    // A second edit on top of the open one: its refusal goes back to 2, the value at its own
    // start, and not to the original 1.
    ElemEdit edit = ElemEdit::ForJoint(e);
    e.m_value = 3.0;
    edit.Refuse();
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 1);
    // The copy that remains is the one from the first edit, so reverting gives 1.
    e.Revert();
    EXPECT_EQ(e.m_value, 1.0);
}

TEST(ElemEditTest, ParameterEditMarksModifiedOnlyOnSuccess)
{
    TestValueElem e(1.0);
    ElemEdit edit = ElemEdit::ForParameter(e, true);
    EXPECT_FALSE(e.IsModified());
    e.m_value = 4.0;
    // Finish passes its argument back as the result, and with true it accepts the edit and sets
    // the modified flag.
    EXPECT_TRUE(edit.Finish(true));
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 1);
}

TEST(ElemEditTest, RefusedParameterEditRestoresValueAndEarlierFlag)
{
    TestValueElem e(1.0);
    AcceptEarlierChange(e);
    ElemEdit edit = ElemEdit::ForParameter(e, true);
    e.m_value = 7.0;
    EXPECT_FALSE(edit.Finish(false));
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 1);
}

TEST(ElemEditTest, RefusedParameterEditWithoutSaveTouchesNoOlderCopy)
{
    TestValueElem e(1.0);
    AcceptEarlierChange(e);
    {
        // Without a saved copy there is nothing of this edit's to restore. Taking the earlier copy
        // instead would set the value back to 1 and lose the accepted change.
        ElemEdit edit = ElemEdit::ForParameter(e, false);
        edit.Refuse();
    }
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_EQ(e.GetStateCount(), 1);
    EXPECT_TRUE(e.IsModified());
}

TEST(ElemEditTest, ChangeLeftByExceptionIsRefused)
{
    TestValueElem e(1.0);
    try {
        ElemEdit edit = ElemEdit::ForJoint(e);
        e.m_value = 9.0;
        // Leaves the block with the edit undecided; its destructor runs during unwinding, before
        // the handler is entered.
        throw std::runtime_error("strip update failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(e.m_value, 1.0);
    EXPECT_FALSE(e.IsModified());
    EXPECT_EQ(e.GetStateCount(), 0);
}

TEST(ElemEditTest, SecondDecisionIsIgnored)
{
    TestValueElem e(1.0);
    ElemEdit edit = ElemEdit::ForJoint(e);
    e.m_value = 2.0;
    edit.Accept();
    // The first decision is final, so this call must not bring back the value 1.
    edit.Refuse();
    EXPECT_EQ(e.m_value, 2.0);
    EXPECT_TRUE(e.IsModified());
}
