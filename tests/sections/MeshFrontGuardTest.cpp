// The fronts' guard against running over themselves and the grid it finds the front near a
// step with: which new points and joins it lets through on a front with a slot cut into it,
// the same in the plane and in space; and which nodes the grid hands a check.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "MeshAdvancingFront.h"
#include "MeshEdge2D.h"
#include "MeshFrontGrid.h"
#include "MeshFrontGuard.h"
#include "MeshFrontNode2D.h"

namespace {

// ---- the grid ----

struct GridNode {
    double x = 0.0;
    bool onFront = true;
    bool HasAnglePos() const { return onFront; }
};

using Grid2 = MeshFrontGrid<GridNode, 2>;

// Nodes at x = 0, 1, ..., n - 1 on the line y = 0, bucketed in cells of two.
std::vector<GridNode> LineNodes(int n, Grid2& grid)
{
    std::vector<GridNode> nodes(static_cast<size_t>(n));
    grid.Reset({0.0, 0.0}, 2.0);
    for (int i = 0; i < n; ++i) {
        nodes[static_cast<size_t>(i)].x = i;
        grid.Add(&nodes[static_cast<size_t>(i)], {static_cast<double>(i), 0.0});
    }
    return nodes;
}

std::vector<double> Xs(const std::vector<GridNode*>& found)
{
    std::vector<double> xs;
    for (const GridNode* n : found) xs.push_back(n->x);
    return xs;
}

TEST(MeshFrontGrid, BoxReadsOnlyTheCellsItMeets)
{
    Grid2 grid;
    std::vector<GridNode> nodes = LineNodes(1000, grid);
    std::vector<GridNode*> found;
    // Cells [10, 12) and [12, 14); within a cell the newest node first.
    grid.Collect({10.5, -0.5}, {12.5, 0.5}, found);
    EXPECT_EQ(Xs(found), (std::vector<double>{11, 10, 13, 12}));
    grid.Collect({10.5, 3.0}, {12.5, 4.0}, found);
    EXPECT_TRUE(found.empty());
}

TEST(MeshFrontGrid, NodesOffTheFrontAreNotRead)
{
    Grid2 grid;
    std::vector<GridNode> nodes = LineNodes(20, grid);
    nodes[11].onFront = false;
    std::vector<GridNode*> found;
    grid.Collect({10.0, 0.0}, {11.0, 0.0}, found);
    EXPECT_EQ(Xs(found), (std::vector<double>{10}));
    // Dropped for good: back on the front it needs adding again.
    nodes[11].onFront = true;
    grid.Collect({10.0, 0.0}, {11.0, 0.0}, found);
    EXPECT_EQ(Xs(found), (std::vector<double>{10}));
}

TEST(MeshFrontGrid, FarNodesAndBoxesStillMeet)
{
    MeshFrontGrid<GridNode, 3> grid;
    grid.Reset({0.0, 0.0, 0.0}, 1e-6);
    GridNode nearNode{0.0};
    GridNode farNode{1e300};
    GridNode lost{std::nan("")};
    grid.Add(&nearNode, {0.0, 0.0, 0.0});
    grid.Add(&farNode, {1e300, -1e300, 1e300});
    grid.Add(&lost, {std::nan(""), 0.0, 0.0});
    std::vector<GridNode*> found;
    grid.Collect({1e299, -HUGE_VAL, 1e299}, {HUGE_VAL, -1e299, HUGE_VAL}, found);
    EXPECT_EQ(Xs(found), (std::vector<double>{1e300}));
    grid.Collect({-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, found);
    EXPECT_EQ(Xs(found), (std::vector<double>{0.0}));
}

// ---- the guard ----

// The plane turned about the y axis into space: distances are the plane's, the grid is 3D.
struct TiltedSpace {
    using Node = MeshFrontNode2D;
    static constexpr int kDim = 3;
    using Point = std::array<double, kDim>;
    static constexpr bool kPlaneIsSpace = true;
    static constexpr double kCos = 0.6;
    static constexpr double kSin = 0.8;

    static Point At(const MeshFrontNode2D& n) { return {kCos * n.x, n.y, kSin * n.x}; }
    static const C2DPoint& InPlane(const MeshFrontNode2D& n) { return n; }
    static double Sense() { return 1.0; }
    static double CellFor(double cell, const Point&, const Point&, int) { return cell; }
};

// A counterclockwise front round a 5 x 3 block with a slot of width 1 cut down from the top
// to y = 1 between x = 2 and x = 3; nodes a step (1) apart.
constexpr double kSlotted[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3},
                                  {3, 3}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};

template <class Space>
struct SlottedFront {
    MeshAdvancingFront<MeshFrontNode2D> nodes;
    BYTE counterclockwise = 1;
    std::unique_ptr<MeshFrontGuard<Space>> guard;

    SlottedFront()
    {
        for (const auto& p : kSlotted) nodes.Append(std::make_unique<MeshFrontNode2D>(p[0], p[1]));
        for (auto pos = nodes.Begin(); pos != nodes.End(); ++pos) nodes.InsertByAngle(0.0, pos);
        guard = std::make_unique<MeshFrontGuard<Space>>(nodes, MakeSpace());
        guard->Reset(1.0);
    }
    Space MakeSpace()
    {
        if constexpr (std::is_same_v<Space, PlaneGuardSpace>) {
            return PlaneGuardSpace{&counterclockwise};
        } else {
            return Space{};
        }
    }
    MeshFrontNode2D* At(double x, double y)
    {
        for (MeshFrontNode2D* n : nodes.Front()) {
            if (n->x == x && n->y == y) return n;
        }
        return nullptr;
    }
};

template <class Space>
class MeshFrontGuardTest : public ::testing::Test {};
using Spaces = ::testing::Types<PlaneGuardSpace, TiltedSpace>;
TYPED_TEST_SUITE(MeshFrontGuardTest, Spaces);

struct PointCase {
    const char* what;
    double c[2];
    bool withPrev;
    double x[2];
    int clearance;  // MeshFrontGuard::Clearance
};

constexpr int kClear = 0;
constexpr int kCrowded = 1;
constexpr int kCrossing = 2;

TYPED_TEST(MeshFrontGuardTest, NewPointsAcrossOrCloseToTheFrontAreCaught)
{
    const PointCase cases[] = {
        {"inside, clear of the front", {4, 0}, true, {4, 0.8}, kClear},
        {"turned out of the block", {4, 0}, true, {4, -0.5}, kCrossing},
        {"in the slot, over its corner", {3, 0}, true, {3, 1.5}, kCrossing},
        {"cut reaching into the slot", {2, 0}, false, {2.5, 1.5}, kCrossing},
        {"past the top side", {1, 0}, true, {1, 3.5}, kCrossing},
        {"a fifth of a step from a node", {4, 0}, true, {4.9, 0.8}, kCrowded},
        {"a tenth of a step from an edge", {4, 0}, true, {4.5, 2.9}, kCrowded},
    };
    for (const PointCase& k : cases) {
        SlottedFront<TypeParam> front;
        MeshFrontNode2D* c = front.At(k.c[0], k.c[1]);
        ASSERT_NE(c, nullptr) << k.what;
        const auto pos = c->GetAnglePos()->second;
        const MeshFrontNode2D* p = k.withPrev ? *front.nodes.Prev(pos) : nullptr;
        const MeshFrontNode2D x(k.x[0], k.x[1]);
        const auto clearance = front.guard->NewPointIsClear(p, *c, **front.nodes.Next(pos), x);
        EXPECT_EQ(static_cast<int>(clearance), k.clearance) << k.what;
    }
}

struct JoinCase {
    const char* what;
    double c[2];
    double b[2];
    bool clear;
};

TYPED_TEST(MeshFrontGuardTest, JoinsMustBeProperAndClearOfTheFront)
{
    const JoinCase cases[] = {
        {"across the bottom corner", {3, 0}, {5, 1}, true},
        {"a flat triangle", {0, 0}, {2, 0}, false},
        {"over the slot's corner", {2, 0}, {3, 2}, false},
        {"through the slot's floor", {1, 0}, {3, 2}, false},
    };
    for (const JoinCase& k : cases) {
        SlottedFront<TypeParam> front;
        MeshFrontNode2D* c = front.At(k.c[0], k.c[1]);
        MeshFrontNode2D* b = front.At(k.b[0], k.b[1]);
        ASSERT_TRUE(c != nullptr && b != nullptr) << k.what;
        const MeshFrontNode2D* q = *front.nodes.Next(c->GetAnglePos()->second);
        EXPECT_EQ(front.guard->JoinIsClear(nullptr, *c, *q, *b), k.clear) << k.what;
    }
}

TYPED_TEST(MeshFrontGuardTest, EdgeJoinsAreOfferedWithinReachOfBothEnds)
{
    SlottedFront<TypeParam> front;
    MeshFrontNode2D* c = front.At(2, 0);
    MeshFrontNode2D* q = front.At(3, 0);
    std::vector<MeshFrontNode2D*> candidates;
    front.guard->EdgeJoinCandidates(*c, *q, candidates);
    // The slot's floor; not the node before the edge, (1, 0), though as near as it.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_TRUE((candidates[0] == front.At(2, 1) && candidates[1] == front.At(3, 1)) ||
                (candidates[0] == front.At(3, 1) && candidates[1] == front.At(2, 1)));
    // The node after the edge may close the corner at its end.
    front.guard->EdgeJoinCandidates(*front.At(4, 3), *front.At(3, 3), candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0], front.At(3, 2));
}

}  // namespace
