// The edge array of flat sections: how Resize and SetCount size it and what they keep.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CEdgeArray.h"

namespace {

// A loop that counts its constructions and destructions and carries contents a section would
// have filled in. Constructions beyond a budget throw.
struct ProbeLoop {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline int budget = -1;  // constructions still allowed; -1: no limit

    ProbeLoop()
    {
        if (budget == 0) throw std::runtime_error("out of memory");
        if (budget > 0) --budget;
        ++constructed;
    }
    ~ProbeLoop() { ++destroyed; }
    ProbeLoop(const ProbeLoop&) = delete;
    ProbeLoop& operator=(const ProbeLoop&) = delete;

    int cells = 0;
};

using ProbeArray = EdgeArrayOf<ProbeLoop>;

class EdgeArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProbeLoop::constructed = 0;
        ProbeLoop::destroyed = 0;
        ProbeLoop::budget = -1;
    }
    void TearDown() override { ProbeLoop::budget = -1; }

    // Marks every record, so that a later look tells kept records from fresh ones.
    static void Fill(ProbeArray& a, int cells)
    {
        for (int i = 0; i < a.GetCapacity(); ++i) a.GetAt(i)->cells = cells;
    }
    static bool AllHold(const ProbeArray& a, int cells)
    {
        for (int i = 0; i < a.GetCapacity(); ++i)
            if (a.GetAt(i)->cells != cells) return false;
        return true;
    }
};

}  // namespace

TEST_F(EdgeArrayTest, NewArrayHasNoRecords)
{
    ProbeArray a;
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetGrowBy(), 3);
    EXPECT_EQ(a.GetAt(0), nullptr);
    EXPECT_EQ(ProbeLoop::constructed, 0);
}

// Each step from the state the previous one left: a size not above the capacity keeps every
// record with its contents; a larger one replaces all of them by n fresh records.
TEST_F(EdgeArrayTest, ResizeRebuildsOnlyWhenGrowing)
{
    struct Step {
        int n;
        int capacity;
        int constructed;  // totals since the array was made
        int destroyed;
        bool kept;
    };
    const Step steps[] = {
        {2, 2, 2, 0, false}, {2, 2, 2, 0, true},  {1, 2, 2, 0, true},   {0, 2, 2, 0, true},
        {-1, 2, 2, 0, true}, {5, 5, 7, 2, false}, {3, 5, 7, 2, true},   {6, 6, 13, 7, false},
    };
    ProbeArray a;
    int mark = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.n);
        a.Resize(s.n);
        EXPECT_EQ(a.GetCapacity(), s.capacity);
        EXPECT_EQ(a.GetCount(), 0);
        EXPECT_EQ(ProbeLoop::constructed, s.constructed);
        EXPECT_EQ(ProbeLoop::destroyed, s.destroyed);
        EXPECT_TRUE(AllHold(a, s.kept ? mark : 0));
        EXPECT_NE(a.GetAt(s.capacity - 1), nullptr);
        EXPECT_EQ(a.GetAt(s.capacity), nullptr);
        EXPECT_EQ(a.GetAt(-1), nullptr);
        Fill(a, ++mark);
    }
}

TEST_F(EdgeArrayTest, SetCountGrowsTheCapacityFirst)
{
    struct Step {
        int n;
        int capacity;
        int count;
        bool kept;
    };
    const Step steps[] = {{2, 2, 2, false}, {1, 2, 1, true}, {0, 2, 0, true}, {4, 4, 4, false}, {-3, 4, 0, true}};
    ProbeArray a;
    int mark = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.n);
        a.SetCount(s.n);
        EXPECT_EQ(a.GetCapacity(), s.capacity);
        EXPECT_EQ(a.GetCount(), s.count);
        EXPECT_TRUE(AllHold(a, s.kept ? mark : 0));
        Fill(a, ++mark);
    }
}

TEST_F(EdgeArrayTest, FailedGrowthKeepsTheOldRecords)
{
    ProbeArray a;
    a.SetCount(2);
    Fill(a, 9);
    ProbeLoop::budget = 3;
    EXPECT_THROW(a.Resize(5), std::runtime_error);
    EXPECT_EQ(a.GetCapacity(), 2);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_TRUE(AllHold(a, 9));
    // The three records made before the failure are gone again.
    EXPECT_EQ(ProbeLoop::destroyed, 3);
}

TEST_F(EdgeArrayTest, DestroyingTheArrayDestroysEveryRecord)
{
    {
        ProbeArray a;
        a.Resize(4);
        a.SetCount(1);
    }
    EXPECT_EQ(ProbeLoop::constructed, 4);
    EXPECT_EQ(ProbeLoop::destroyed, 4);
}

TEST_F(EdgeArrayTest, ClearDestroysEveryRecordAndLeavesNoPlace)
{
    ProbeArray a;
    a.Resize(3);
    a.SetCount(2);
    a.Clear();
    EXPECT_EQ(ProbeLoop::destroyed, 3);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetAt(0), nullptr);
    a.SetCount(1);
    EXPECT_EQ(a.GetCapacity(), 1) << "the array grows again from nothing";
}
