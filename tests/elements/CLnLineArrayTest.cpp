// The segment's owning patch array: patches come from the segment and go with the array.
#include <gtest/gtest.h>

#include "CLnArc.h"
#include "CLnLineArray.h"
#include "PrLineTestSupport.h"

using namespace prline_test;

// The loop runs the same steps for a straight segment and for an arc, so the patch type is seen to
// follow the segment type, and the first patch to take the segment's axis.
TEST(CLnLineArrayTest, ResizeMakesThePatchesOfTheSegmentsKindOnlyWhenTheCountChanges)
{
    auto axis = MakeAxis(3);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    for (const bool arc : {false, true}) {
        HeldLine segment(arc ? new CPrArc : new CPrLine);
        segment->SetStartPoint(a.get());
        segment->SetEndPoint(b.get());
        segment->SetAxis(axis.get());
        CLnLineArray patches;
        patches.Resize(3, *segment);
        ASSERT_EQ(patches.GetCount(), 3);
        CLnLine* first = patches.GetAt(0);
        EXPECT_EQ(dynamic_cast<CLnArc*>(first) != nullptr, arc);
        EXPECT_EQ(first->GetAxis(), axis.get());
        // An equal count must leave the patches in place, which the unchanged address shows;
        // rebuilding them would leave pointers held by callers dangling.
        patches.Resize(3, *segment);
        EXPECT_EQ(patches.GetAt(0), first);
        patches.Resize(1, *segment);
        EXPECT_EQ(patches.GetCount(), 1);
        EXPECT_EQ(patches.GetAt(1), nullptr);
        EXPECT_EQ(patches.GetAt(-1), nullptr);
        // A negative count empties the array instead of failing.
        patches.Resize(-2, *segment);
        EXPECT_EQ(patches.GetCount(), 0);
    }
}

TEST(CLnLineArrayTest, SetAtGrowsTheArrayAndGrowNeverShrinksIt)
{
    CLnLineArray patches;
    auto* patch = new CLnLine;
    // Writing to index 2 of an empty array raises the count to 3 and leaves slots 0 and 1 null, so
    // readers have to expect null patches.
    patches.SetAt(2, patch);
    ASSERT_EQ(patches.GetCount(), 3);
    EXPECT_EQ(patches.GetAt(0), nullptr);
    EXPECT_EQ(patches.GetAt(2), patch);
    patches.SetAt(2, new CLnLine);  // the replaced patch is deleted
    EXPECT_NE(patches.GetAt(2), nullptr);
    patches.SetAt(-1, new CLnLine);  // nowhere to keep it: deleted, not leaked
    patches.Grow(1);
    EXPECT_EQ(patches.GetCount(), 3);
    patches.Grow(5);
    EXPECT_EQ(patches.GetCount(), 5);
    patches.DeleteAll();
    EXPECT_EQ(patches.GetCount(), 0);
}
