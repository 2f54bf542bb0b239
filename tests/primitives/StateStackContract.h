#pragma once
// The behaviour every owner of a state stack shares, as one typed test suite. An owner joins by
// specialising StateStackTraits and adding its type to the list of an instantiation:
//
//   template <> struct StateStackTraits<Frame> {
//       static constexpr int kDefaultCapacity = 1;
//       static void SetState(Frame& f, int k) { f.SetOrigin(k, 0, 0); }   // k-th distinct state
//       static int GetState(const Frame& f) { return static_cast<int>(f.origin(1)); }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Frames, StateStackContract, ::testing::Types<Frame>);
//
// SetState(o, k) must give states that the owner's compare tells apart for different k, and
// GetState must read back k from every field the owner's copy carries (so a partial restore
// shows).
#include <gtest/gtest.h>

#include <vector>

template <class T>
struct StateStackTraits;

template <class T>
class StateStackContract : public ::testing::Test {
protected:
    using Traits = StateStackTraits<T>;
};

TYPED_TEST_SUITE_P(StateStackContract);

TYPED_TEST_P(StateStackContract, FreshObjectHasNoArray) {
    TypeParam o;
    EXPECT_EQ(o.GetStateCount(), 0);
    EXPECT_EQ(o.GetStateCapacity(), -1);
}

TYPED_TEST_P(StateStackContract, FirstPushTakesTheDefaultCapacityThenDoubles) {
    using Traits = StateStackTraits<TypeParam>;
    TypeParam o;
    int capacity = Traits::kDefaultCapacity;
    for (int push = 1; push <= 4 * Traits::kDefaultCapacity + 1; ++push) {
        o.PushState();
        if (push > capacity) {
            capacity *= 2;
        }
        EXPECT_EQ(o.GetStateCapacity(), capacity) << "push " << push;
        EXPECT_EQ(o.GetStateCount(), push);
    }
}

TYPED_TEST_P(StateStackContract, PopsRestoreInReverseOrder) {
    using Traits = StateStackTraits<TypeParam>;
    TypeParam o;
    for (int k : {1, 2, 3}) {
        Traits::SetState(o, k);
        o.PushState();
    }
    Traits::SetState(o, 9);
    for (int expected : {3, 2, 1}) {
        o.PopState();
        EXPECT_EQ(Traits::GetState(o), expected);
    }
    o.PopState();  // empty: nothing happens
    EXPECT_EQ(Traits::GetState(o), 1);
    EXPECT_EQ(o.GetStateCount(), 0);
}

TYPED_TEST_P(StateStackContract, RestoreIfChangedAndDropFollowTheCompare) {
    using Traits = StateStackTraits<TypeParam>;
    struct Case {
        bool change;
        bool useDrop;
        bool result;
        int state;
        int count;
    };
    const Case cases[] = {
        {true, false, true, 1, 0},    // restored
        {false, false, false, 1, 1},  // unchanged: the copy stays
        {true, true, true, 2, 0},     // dropped, the change is kept
        {false, true, false, 1, 0},   // dropped, nothing had changed
    };
    for (const Case& c : cases) {
        TypeParam o;
        Traits::SetState(o, 1);
        o.PushState();
        if (c.change) {
            Traits::SetState(o, 2);
        }
        EXPECT_EQ(c.useDrop ? o.DropState() : o.RestoreIfChanged(), c.result) << c.change << c.useDrop;
        EXPECT_EQ(Traits::GetState(o), c.state) << c.change << c.useDrop;
        EXPECT_EQ(o.GetStateCount(), c.count) << c.change << c.useDrop;
    }
}

TYPED_TEST_P(StateStackContract, EmptyStackRestoresAndDropsNothing) {
    using Traits = StateStackTraits<TypeParam>;
    TypeParam o;
    Traits::SetState(o, 4);
    EXPECT_FALSE(o.RestoreIfChanged());
    EXPECT_FALSE(o.DropState());
    EXPECT_EQ(Traits::GetState(o), 4);
    EXPECT_EQ(o.GetStateCount(), 0);
}

TYPED_TEST_P(StateStackContract, SizeOperations) {
    using Traits = StateStackTraits<TypeParam>;
    TypeParam o;
    EXPECT_EQ(o.SetDefaultStackSize(3), 3);
    o.PushState();
    EXPECT_EQ(o.GetStateCapacity(), 3);
    for (int k : {1, 2}) {
        Traits::SetState(o, k);
        o.PushState();
    }
    o.InitStateStack(2);  // keeps the copies that fit
    EXPECT_EQ(o.GetStateCapacity(), 2);
    EXPECT_EQ(o.GetStateCount(), 2);
    o.GrowStateStack(5);
    EXPECT_EQ(o.GetStateCapacity(), 5);
    Traits::SetState(o, 7);
    o.PopState();
    EXPECT_EQ(Traits::GetState(o), 1);
}

REGISTER_TYPED_TEST_SUITE_P(StateStackContract, FreshObjectHasNoArray,
                            FirstPushTakesTheDefaultCapacityThenDoubles, PopsRestoreInReverseOrder,
                            RestoreIfChangedAndDropFollowTheCompare, EmptyStackRestoresAndDropsNothing,
                            SizeOperations);
