/*
 * Checks integer positions on a cycle of fixed size, and ranges laid over such a cycle. An index
 * is wrapped into 0..size-1 when it is built, when an int is assigned to it and by the static
 * Wrap. It also carries a step kind, and the range tests depend on it: whether an end position
 * counts as inside differs for a set, an incremented and a marked index.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CyclicIndex.h"
#include "CyclicRange.h"

namespace {

struct WrapCase {
    int size, in, out;
};

TEST(CyclicIndex, WrapsEveryIndexIntoTheCycle)
{
    // The result must not be negative: -11 on 5 gives 4, since -11 + 3 * 5 = 4, while C++ % alone
    // would give -1.
    const WrapCase cases[] = {
        {5, -1, 4}, {5, 7, 2},  {5, -6, 4}, {5, -5, 0}, {5, -11, 4},
        {5, 0, 0},  {5, 10, 0}, {1, -3, 0}, {1, 4, 0},  {2, -3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " on " << c.size);
        EXPECT_EQ(CyclicIndex(c.size, c.in).GetIndex(), c.out);
        EXPECT_EQ(CyclicIndex::Wrap(c.size, c.in), c.out);
        CyclicIndex i(c.size);
        const CyclicIndex r = (i = c.in);
        EXPECT_EQ(i.GetIndex(), c.out);
        EXPECT_EQ(r.GetIndex(), c.out);
        EXPECT_EQ(i.GetStep(), CyclicIndex::kStepSet);
    }
}

TEST(CyclicIndex, RefusesSizesBelowOne)
{
    for (int size : {0, -1, -5}) {
        EXPECT_THROW(CyclicIndex{size}, std::invalid_argument);
        EXPECT_THROW(CyclicIndex(size, 0), std::invalid_argument);
        EXPECT_THROW(CyclicIndex::Wrap(size, 3), std::invalid_argument);
        CyclicRange r;
        EXPECT_THROW(r.SetSize(size), std::invalid_argument);
        // A refused size must leave the range as it was, here at its default of 2.
        EXPECT_EQ(r.GetSize(), 2);
    }
}

TEST(CyclicIndex, IncrementWrapsAndMarksTheStep)
{
    CyclicIndex i(5, 4);
    const CyclicIndex r = ++i;
    EXPECT_EQ(i.GetIndex(), 0);
    EXPECT_EQ(r.GetIndex(), 0);
    EXPECT_EQ(i.GetStep(), CyclicIndex::kStepIncrement);
    ++i;
    EXPECT_EQ(i.GetIndex(), 1);

    // The increment does not wrap 0 back to 0 here: the index becomes unset and its step reads as
    // set, not increment.
    CyclicIndex one(1, 0);
    ++one;
    EXPECT_EQ(one.GetIndex(), -1);
    EXPECT_EQ(one.GetStep(), CyclicIndex::kStepSet);
}

TEST(CyclicIndex, IsBetweenWrapsTheBounds)
{
    const CyclicIndex unset(5);
    EXPECT_FALSE(unset.IsBetween(0, 4));
    struct Case {
        int i, j;
        const char* inside;  // indices 0..4 of a cycle of 5
    };
    // Bounds are wrapped first, and i > j runs through the end: -2..1 becomes 3..1, which takes in
    // 3, 4, 0 and 1.
    const Case cases[] = {
        {3, 1, "11011"}, {1, 3, "01110"}, {-2, 1, "11011"}, {6, 8, "01110"}, {2, 2, "00100"},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message() << k << " in " << c.i << ".." << c.j);
            EXPECT_EQ(CyclicIndex(5, k).IsBetween(c.i, c.j), c.inside[k] == '1');
        }
    }
}

TEST(CyclicIndex, Follows)
{
    struct Case {
        int size, index, previous;
        bool follows;
    };
    const Case cases[] = {
        {5, 0, 4, true},  {5, 2, 1, true},  {5, 1, 2, false}, {5, 4, 0, false},
        {2, 1, 1, false}, {2, 0, 1, true},  {2, 1, 0, true},  {1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " after " << c.previous << " on " << c.size);
        EXPECT_EQ(CyclicIndex(c.size, c.index).Follows(CyclicIndex(c.size, c.previous)), c.follows);
    }
}

TEST(CyclicIndex, NormalizeKeepsAWrappedIndexAndRecoversAnUnsetOne)
{
    CyclicIndex wrapped(5, 7);
    EXPECT_EQ(wrapped.Normalize(), 0);
    EXPECT_EQ(wrapped.GetIndex(), 2);

    CyclicIndex one(1, 0);
    ++one;  // -1: no next position on a cycle of one
    EXPECT_EQ(one.Normalize(), 0);
    EXPECT_EQ(one.GetIndex(), 0);
}

TEST(CyclicRange, EmptyFullAndContains)
{
    CyclicRange r;
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(r.IsFull());
    EXPECT_EQ(r.GetSize(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(r.Contains(CyclicIndex(2, k)));
    }

    r.SetSize(5);
    // From 2 round to 1 covers all five positions, so the range is full.
    r.Set(2, 1);
    EXPECT_TRUE(r.IsFull());
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        CyclicIndex set(5, k);
        EXPECT_TRUE(r.Contains(set));
        // k = 0 starts from -1, which wraps to 4, and then steps onto 0. An index that arrives by
        // increment is outside at the start, 2; a marked one is outside at the end, 1.
        CyclicIndex stepped(5, k - 1);
        ++stepped;
        EXPECT_EQ(r.Contains(stepped), k != 2);
        CyclicIndex marked(5, k);
        marked.SetStep(CyclicIndex::kStepMarked);
        EXPECT_EQ(r.Contains(marked), k != 1);
    }

    r.Set(3, 0);
    EXPECT_FALSE(r.IsFull());
    const bool inside[] = {true, false, false, true, true};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(r.Contains(CyclicIndex(5, k)), inside[k]) << k;
    }

    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.GetStart(), 0);
    EXPECT_EQ(r.GetEnd(), -1);
}

}  // namespace
