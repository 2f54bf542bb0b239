/*
 * Tests the state stack on its own, through two small owner types. An owner embeds the stack and
 * passes it a reference to itself; the stack then saves, restores and compares that owner through
 * the copy and compare functions given as template arguments. Most tests push, change the owner,
 * then pop, restore or drop, and look at the value, the count and the capacity. A capacity of -1
 * means that no array exists.
 */
#include "StateStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A minimal owner: `value` is its state, `scratch` is a field the stack must never touch.
struct Sample;
// Both are declared ahead of Sample because its stack member names them as template arguments,
// while their bodies need the complete type and so come after it.
void CopySample(Sample& to, const Sample& from);
bool SameSample(const Sample& a, const Sample& b);

struct Sample {
    int value = 0;
    int scratch = 0;
    StateStack<Sample, &CopySample, &SameSample> stack{*this};
};

void CopySample(Sample& to, const Sample& from) { to.value = from.value; }
bool SameSample(const Sample& a, const Sample& b) { return a.value == b.value; }

// The same mechanism bound through member functions, with an assignment-style copy that returns
// a reference, as owners with an operator= or Assign use it.
struct Member {
    double x = 0.0;
    Member& Assign(const Member& m) {
        x = m.x;
        return *this;
    }
    bool IsEqual(const Member& m) const { return x == m.x; }
    StateStack<Member, &Member::Assign, &Member::IsEqual> stack{*this, 3};
};

TEST(StateStackTest, FreshStackIsEmptyAndUnallocated) {
    Sample s;
    EXPECT_EQ(s.stack.GetCount(), 0);
    EXPECT_EQ(s.stack.GetCapacity(), -1);
    EXPECT_EQ(s.stack.GetDefaultCapacity(), 1);
    EXPECT_EQ(&s.stack.GetOwner(), &s);
}

TEST(StateStackTest, CapacityDoublesWhenFull) {
    struct Case {
        WORD defaultCapacity;
        std::vector<int> capacityAfterPush;
    };
    // With a default of 1 the fifth push finds four slots full and doubles them to 8; with 7 the
    // eighth push gives 14.
    const Case cases[] = {
        {1, {1, 2, 4, 4, 8}},
        {7, {7, 7, 7, 7, 7, 7, 7, 14}},
        {0, {1, 2, 4}},  // an empty first array must still grow on the first push
    };
    for (const Case& c : cases) {
        Sample s;
        // Must come before the first push, which allocates the array with this capacity.
        s.stack.SetDefaultCapacity(c.defaultCapacity);
        for (std::size_t i = 0; i < c.capacityAfterPush.size(); ++i) {
            s.stack.Push();
            EXPECT_EQ(s.stack.GetCapacity(), c.capacityAfterPush[i])
                << "default " << c.defaultCapacity << ", push " << i + 1;
            EXPECT_EQ(s.stack.GetCount(), static_cast<int>(i + 1));
        }
    }
}

TEST(StateStackTest, PopsRestoreInReverseOrderOfPushes) {
    Sample s;
    for (int v : {10, 20, 30}) {
        s.value = v;
        s.stack.Push();
    }
    // This value is never pushed, so the first pop has to replace it with 30.
    s.value = 99;
    for (int expected : {30, 20, 10}) {
        s.stack.Pop();
        EXPECT_EQ(s.value, expected);
    }
    EXPECT_EQ(s.stack.GetCount(), 0);
}

TEST(StateStackTest, PopOnEmptyStackChangesNothing) {
    Sample s;
    s.value = 5;
    s.stack.Pop();
    EXPECT_EQ(s.value, 5);
    EXPECT_EQ(s.stack.GetCount(), 0);
    s.stack.Push();
    s.stack.Pop();
    // The stack has been used and is empty again, unlike the fresh one above. The old copy of 5
    // must not come back.
    s.value = 6;
    s.stack.Pop();
    EXPECT_EQ(s.value, 6);
    EXPECT_EQ(s.stack.GetCount(), 0);
}

TEST(StateStackTest, OnlyStateFieldsAreSavedAndRestored) {
    Sample s;
    s.value = 1;
    s.scratch = 1;
    s.stack.Push();
    s.value = 2;
    s.scratch = 2;
    s.stack.Pop();
    EXPECT_EQ(s.value, 1);
    EXPECT_EQ(s.scratch, 2);
}

// RestoreIfChanged and DropState, with and without a change after the push.
TEST(StateStackTest, RestoreIfChangedAndDropFollowTheComparison) {
    struct Case {
        bool change;
        bool useDrop;
        bool expectedResult;
        int expectedValue;
        int expectedCount;
    };
    // Drop removes the copy in either case and reports whether the state had changed.
    // RestoreIfChanged removes it only when it restores, so after a false result on a non-empty
    // stack the copy is still there for the caller to deal with.
    const Case cases[] = {
        {true, false, true, 1, 0},    // restored
        {false, false, false, 1, 1},  // unchanged: the copy stays
        {true, true, true, 2, 0},     // dropped, change kept
        {false, true, false, 1, 0},   // dropped, nothing changed
    };
    for (const Case& c : cases) {
        Sample s;
        s.value = 1;
        s.stack.Push();
        if (c.change) {
            s.value = 2;
        }
        const bool result = c.useDrop ? s.stack.Drop() : s.stack.RestoreIfChanged();
        EXPECT_EQ(result, c.expectedResult) << c.change << c.useDrop;
        EXPECT_EQ(s.value, c.expectedValue) << c.change << c.useDrop;
        EXPECT_EQ(s.stack.GetCount(), c.expectedCount) << c.change << c.useDrop;
    }
}

TEST(StateStackTest, EmptyStackRestoresAndDropsNothing) {
    Sample s;
    s.value = 3;
    // False therefore means either that nothing changed or that there was no copy to compare with.
    EXPECT_FALSE(s.stack.RestoreIfChanged());
    EXPECT_FALSE(s.stack.Drop());
    EXPECT_EQ(s.value, 3);
    EXPECT_EQ(s.stack.GetCount(), 0);
}

TEST(StateStackTest, InitOnAllocatedStackKeepsCopiesThatFit) {
    struct Case {
        int capacity;
        int expectedCapacity;
        int expectedCount;
    };
    // Three copies are on the stack each time. A capacity of 2 keeps 10 and 20, 8 keeps all three,
    // -1 falls back to the default of 1 and keeps 10, and 0 keeps none.
    const Case cases[] = {{2, 2, 2}, {8, 8, 3}, {-1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        Sample s;
        for (int v : {10, 20, 30}) {
            s.value = v;
            s.stack.Push();
        }
        s.stack.Init(c.capacity);
        EXPECT_EQ(s.stack.GetCapacity(), c.expectedCapacity) << c.capacity;
        // Stops the test on a wrong count, since the pop below depends on it.
        ASSERT_EQ(s.stack.GetCount(), c.expectedCount) << c.capacity;
        if (c.expectedCount > 0) {
            s.stack.Pop();
            // Pushed values are ten times their position, so with two copies left the top one must
            // be 20.
            EXPECT_EQ(s.value, 10 * c.expectedCount) << c.capacity;
        }
        s.value = 77;  // the stack must still take pushes after any re-initialisation
        s.stack.Push();
        s.value = 0;
        s.stack.Pop();
        EXPECT_EQ(s.value, 77) << c.capacity;
    }
}

TEST(StateStackTest, GrowKeepsLeadingCopies) {
    Sample s;
    for (int v : {1, 2}) {
        s.value = v;
        s.stack.Push();
    }
    s.stack.Grow(5);
    // The argument is the total capacity, not the number of slots to add: two slots become 5, not
    // 7.
    EXPECT_EQ(s.stack.GetCapacity(), 5);
    EXPECT_EQ(s.stack.GetCount(), 2);
    s.stack.Pop();
    EXPECT_EQ(s.value, 2);
    s.stack.Pop();
    EXPECT_EQ(s.value, 1);
}

TEST(StateStackTest, ClearKeepsArrayAndFreeReleasesIt) {
    Sample s;
    s.stack.Push();
    s.stack.Push();
    s.stack.Clear();
    EXPECT_EQ(s.stack.GetCount(), 0);
    EXPECT_EQ(s.stack.GetCapacity(), 2);
    s.stack.Free();
    EXPECT_EQ(s.stack.GetCount(), 0);
    EXPECT_EQ(s.stack.GetCapacity(), -1);
    s.stack.Push();
    // After Free the next push starts from the default of 1 again, not from the 2 reached earlier.
    EXPECT_EQ(s.stack.GetCapacity(), 1);
}

TEST(StateStackTest, MemberFunctionBindingAndDefaultCapacity) {
    Member m;
    EXPECT_EQ(m.stack.SetDefaultCapacity(3), 3);
    m.x = 1.5;
    m.stack.Push();
    EXPECT_EQ(m.stack.GetCapacity(), 3);
    m.x = 2.5;
    // Uses both bound members: IsEqual finds 2.5 different from the saved 1.5, and Assign puts 1.5
    // back.
    EXPECT_TRUE(m.stack.RestoreIfChanged());
    EXPECT_EQ(m.x, 1.5);
}

}  // namespace
