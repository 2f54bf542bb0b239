// The advancing front both meshers keep their nodes in: a cyclic front, its angle order and
// the nodes taken off it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MeshAdvancingFront.h"
#include "MeshFrontNode2D.h"

namespace {

using Front = MeshAdvancingFront<MeshFrontNode2D>;

// A front of nodes at x = 0, 1, 2, ... with the given angles, each in the angle list.
void Fill(Front& front, const std::vector<double>& angles)
{
    for (size_t i = 0; i < angles.size(); ++i) {
        auto node = std::make_unique<MeshFrontNode2D>(static_cast<double>(i), 0.0);
        node->SetAngle(angles[i]);
        front.Append(std::move(node));
    }
    for (auto pos = front.Begin(); pos != front.End(); ++pos) front.InsertByAngle((*pos)->GetAngle(), pos);
}

double XOfSmallest(const Front& front) { return (*front.Smallest())->x; }

TEST(MeshAdvancingFront, SmallestAngleFirstAndEqualAnglesAsTheyCame)
{
    Front front;
    Fill(front, {2.0, 1.0, 3.0, 1.0});
    EXPECT_EQ(XOfSmallest(front), 1.0);
    front.RemoveNode(front.Smallest());
    EXPECT_EQ(XOfSmallest(front), 3.0);
    EXPECT_EQ(front.Size(), 3);
    EXPECT_EQ(front.FinishedCount(), 1);
    EXPECT_EQ(front.AngleList().size(), 3u);
}

TEST(MeshAdvancingFront, ResortedNodesTakeTheirNewAngles)
{
    Front front;
    Fill(front, {2.0, 1.0, 3.0, 1.5});
    // The last node and, cyclically after it, the first become the sharpest.
    auto last = std::prev(front.End());
    (*last)->SetAngle(0.5);
    (*front.Begin())->SetAngle(0.5);
    front.ResortNodes(last, 2);
    EXPECT_EQ(XOfSmallest(front), 3.0);
    front.RemoveNode(front.Smallest());
    EXPECT_EQ(XOfSmallest(front), 0.0);
}

TEST(MeshAdvancingFront, NeighboursWrapRoundTheFront)
{
    Front front;
    Fill(front, {1.0, 1.0, 1.0});
    EXPECT_EQ((*front.Prev(front.Begin()))->x, 2.0);
    EXPECT_EQ((*front.Next(std::prev(front.End())))->x, 0.0);
    const auto inserted = front.InsertAfter(front.Begin(), std::make_unique<MeshFrontNode2D>(0.5, 0.0));
    EXPECT_FALSE((*inserted)->HasAnglePos());
    EXPECT_EQ((*front.Next(front.Begin()))->x, 0.5);
    EXPECT_EQ(front.AngleList().size(), 3u);
}

TEST(MeshAdvancingFront, FinishingAllEmptiesTheFrontAndItsAngles)
{
    Front front;
    Fill(front, {1.0, 2.0, 3.0});
    front.FinishAll();
    EXPECT_TRUE(front.Empty());
    EXPECT_TRUE(front.AngleList().empty());
    EXPECT_EQ(front.FinishedCount(), 3);
    front.DeleteFinished();
    EXPECT_EQ(front.FinishedCount(), 0);
}

}  // namespace
