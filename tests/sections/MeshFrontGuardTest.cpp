// The fronts' guard against running over themselves and the grid it finds the front near a
// step with: which new points and joins it lets through on a front with a slot cut into it,
// the same in the plane and in space; and which nodes the grid hands a check.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "MeshAdvancingFront.h"
#include "MeshEdge2D.h"
#include "MeshFrontGrid.h"
#include "MeshFrontGuard.h"
#include "MeshFrontNode2D.h"
#include "MeshFrontRules.h"

namespace {

// ---- the grid ----

// A node of a chain along the line y = 0; its edge runs to next.
struct GridNode {
    double x = 0.0;
    const GridNode* next = nullptr;
    bool onFront = true;
};

bool OnChain(const GridNode* from, const GridNode* to) { return from->onFront && from->next == to; }

using Grid2 = MeshFrontGrid<GridNode, 2>;

// The chain's edges from x = 0, 1, ..., n - 1, each to the node one on, and a last edge of the
// given length; bucketed in cells of two.
std::vector<GridNode> LineChain(int n, double lastLength, Grid2& grid)
{
    std::vector<GridNode> nodes(static_cast<size_t>(n + 1));
    grid.Reset({0.0, 0.0}, 2.0);
    for (int i = 0; i <= n; ++i) nodes[static_cast<size_t>(i)].x = i < n ? i : n - 1 + lastLength;
    for (int i = 0; i < n; ++i) {
        GridNode& from = nodes[static_cast<size_t>(i)];
        from.next = &nodes[static_cast<size_t>(i + 1)];
        grid.Add(&from, from.next, {from.x, 0.0}, {from.next->x, 0.0});
    }
    return nodes;
}

std::vector<double> Xs(const std::vector<GridNode*>& found)
{
    std::vector<double> xs;
    for (const GridNode* n : found) xs.push_back(n->x);
    return xs;
}

TEST(MeshFrontGrid, BoxReadsEachEdgeItMeetsOnce)
{
    Grid2 grid;
    std::vector<GridNode> nodes = LineChain(1000, 1.0, grid);
    std::vector<GridNode*> found;
    // Cells [10, 12) and [12, 14): an edge in the first cell it shares with the box, within a
    // cell the newest first. 9-10 ends in the first cell; 11-12 spans both.
    ASSERT_TRUE(grid.Collect({10.5, -0.5}, {12.5, 0.5}, found, OnChain));
    EXPECT_EQ(Xs(found), (std::vector<double>{11, 10, 9, 13, 12}));
    ASSERT_TRUE(grid.Collect({10.5, 3.0}, {12.5, 4.0}, found, OnChain));
    EXPECT_TRUE(found.empty());
}

TEST(MeshFrontGrid, LongEdgesAreFoundAlongTheirWholeLength)
{
    struct Case {
        const char* what;
        double length;
    };
    // Sixty cells are bucketed one by one; three hundred are held apart.
    for (const Case& k : {Case{"in the cells it meets", 120.0}, Case{"held apart", 600.0}}) {
        Grid2 grid;
        std::vector<GridNode> nodes = LineChain(10, k.length, grid);
        std::vector<GridNode*> found;
        const double mid = 9.0 + k.length / 2;
        ASSERT_TRUE(grid.Collect({mid, -0.5}, {mid + 0.5, 0.5}, found, OnChain)) << k.what;
        EXPECT_EQ(Xs(found), (std::vector<double>{9})) << k.what;
        ASSERT_TRUE(grid.Collect({mid, 3.0}, {mid + 0.5, 4.0}, found, OnChain)) << k.what;
        EXPECT_TRUE(found.empty()) << k.what;
    }
}

TEST(MeshFrontGrid, EdgesOffTheFrontAreNotRead)
{
    Grid2 grid;
    std::vector<GridNode> nodes = LineChain(20, 1.0, grid);
    nodes[11].onFront = false;
    nodes[13].next = &nodes[15];  // 13 now runs elsewhere: its edge to 14 is gone
    std::vector<GridNode*> found;
    ASSERT_TRUE(grid.Collect({10.5, 0.0}, {13.5, 0.0}, found, OnChain));
    EXPECT_EQ(Xs(found), (std::vector<double>{10, 9, 12}));
    // Dropped for good: back on the front it needs adding again.
    nodes[11].onFront = true;
    ASSERT_TRUE(grid.Collect({10.5, 0.0}, {11.5, 0.0}, found, OnChain));
    EXPECT_EQ(Xs(found), (std::vector<double>{10, 9}));
}

TEST(MeshFrontGrid, StoreKeepsInProportionToTheFront)
{
    // A front of ten edges that moves on a thousand times, read each time where it is now: the
    // cells it left are never read again, yet their entries are reused.
    Grid2 grid;
    grid.Reset({0.0, 0.0}, 2.0);
    std::vector<std::vector<GridNode>> fronts(1000, std::vector<GridNode>(11));
    std::vector<GridNode*> found;
    for (int round = 0; round < 1000; ++round) {
        if (round > 0) {
            for (GridNode& n : fronts[static_cast<size_t>(round - 1)]) n.onFront = false;
        }
        std::vector<GridNode>& front = fronts[static_cast<size_t>(round)];
        const double base = 20.0 * round;
        for (int i = 0; i <= 10; ++i) front[static_cast<size_t>(i)].x = base + i;
        for (int i = 0; i < 10; ++i) {
            GridNode& from = front[static_cast<size_t>(i)];
            from.next = &front[static_cast<size_t>(i + 1)];
            grid.Add(&from, from.next, {from.x, 0.0}, {from.next->x, 0.0});
        }
        ASSERT_TRUE(grid.Collect({base + 0.5, 0.0}, {base + 3.5, 0.0}, found, OnChain));
        EXPECT_EQ(Xs(found), (std::vector<double>{base + 1, base, base + 3, base + 2}));
    }
    EXPECT_LE(grid.Held(), 200u);
}

TEST(MeshFrontGrid, FarEdgesAndBoxesStillMeet)
{
    MeshFrontGrid<GridNode, 3> grid;
    grid.Reset({0.0, 0.0, 0.0}, 1e-6);
    GridNode nearNode{0.0};
    GridNode farNode{1e300};
    nearNode.next = &nearNode;
    farNode.next = &farNode;
    grid.Add(&nearNode, &nearNode, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    grid.Add(&farNode, &farNode, {1e300, -1e300, 1e300}, {1e300, -1e300, 1e300});
    std::vector<GridNode*> found;
    ASSERT_TRUE(grid.Collect({1e299, -HUGE_VAL, 1e299}, {HUGE_VAL, -1e299, HUGE_VAL}, found, OnChain));
    EXPECT_EQ(Xs(found), (std::vector<double>{1e300}));
    ASSERT_TRUE(grid.Collect({-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, found, OnChain));
    EXPECT_EQ(Xs(found), (std::vector<double>{0.0}));
}

TEST(MeshFrontGrid, WhatCannotBeBucketedIsRefusedNotMissed)
{
    const double nan = std::nan("");
    GridNode node{0.0};
    node.next = &node;
    std::vector<GridNode*> found;
    {
        SCOPED_TRACE("a box that is not a number");
        Grid2 grid;
        grid.Reset({0.0, 0.0}, 1.0);
        grid.Add(&node, &node, {0.0, 0.0}, {0.0, 0.0});
        EXPECT_FALSE(grid.Collect({nan, -1.0}, {1.0, 1.0}, found, OnChain));
        EXPECT_TRUE(grid.Collect({-1.0, -1.0}, {1.0, 1.0}, found, OnChain));
    }
    {
        SCOPED_TRACE("an edge that is not a number");
        Grid2 grid;
        grid.Reset({0.0, 0.0}, 1.0);
        grid.Add(&node, &node, {0.0, nan}, {0.0, 0.0});
        EXPECT_FALSE(grid.Collect({-1.0, -1.0}, {1.0, 1.0}, found, OnChain));
    }
    for (const double cell : {nan, HUGE_VAL, 0.0}) {
        SCOPED_TRACE("a cell of no usable size");
        Grid2 grid;
        grid.Reset({0.0, 0.0}, cell);
        grid.Add(&node, &node, {0.0, 0.0}, {0.0, 0.0});
        EXPECT_FALSE(grid.Collect({-1.0, -1.0}, {1.0, 1.0}, found, OnChain));
    }
}

// ---- the guard ----

// The plane turned about the y axis into space: distances are the plane's, the grid is 3D.
struct TiltedSpace : PlaneFrontGeometry {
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
Space MakeSpace(const BYTE* counterclockwise)
{
    if constexpr (std::is_same_v<Space, PlaneFrontGeometry>) {
        return PlaneFrontGeometry{counterclockwise};
    } else {
        return Space{};
    }
}

MeshFrontNode2D* NodeAt(const MeshAdvancingFront<MeshFrontNode2D>& nodes, double x, double y)
{
    for (MeshFrontNode2D* n : nodes.Front()) {
        if (n->x == x && n->y == y) return n;
    }
    return nullptr;
}

// A front of the given points with its guard, a step of 1.
template <class Space>
struct GuardedFront {
    MeshAdvancingFront<MeshFrontNode2D> nodes;
    BYTE counterclockwise = 1;
    std::unique_ptr<MeshFrontGuard<Space>> guard;

    template <size_t N>
    explicit GuardedFront(const double (&points)[N][2])
    {
        for (const auto& p : points) nodes.Append(std::make_unique<MeshFrontNode2D>(p[0], p[1]));
        for (auto pos = nodes.Begin(); pos != nodes.End(); ++pos) nodes.InsertByAngle(0.0, pos);
        guard = std::make_unique<MeshFrontGuard<Space>>(nodes, MakeSpace<Space>(&counterclockwise));
        guard->Reset(1.0);
    }
    MeshFrontNode2D* At(double x, double y) { return NodeAt(nodes, x, y); }
};

template <class Space>
struct SlottedFront : GuardedFront<Space> {
    SlottedFront() : GuardedFront<Space>(kSlotted) {}
};

template <class Space>
class MeshFrontGuardTest : public ::testing::Test {};
using Spaces = ::testing::Types<PlaneFrontGeometry, TiltedSpace>;
TYPED_TEST_SUITE(MeshFrontGuardTest, Spaces);

struct PointCase {
    const char* what;
    double c[2];
    bool withPrev;
    double x[2];
    int clearance;  // MeshFrontGuard::Clearance
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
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
        {"not a number", {4, 0}, true, {kNaN, 0.8}, kCrossing},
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

// Only the front rules' close, on a front of the given points, with the guard a mesher keeps.
template <class Space>
class CloseOnly : public MeshFrontRules<CloseOnly<Space>, Space> {
    using Rules = MeshFrontRules<CloseOnly<Space>, Space>;

public:
    template <size_t N>
    explicit CloseOnly(const double (&points)[N][2]) : Rules(MakeSpace<Space>(&m_counterclockwise))
    {
        for (const auto& p : points) this->m_nodes.Append(std::make_unique<MeshFrontNode2D>(p[0], p[1]));
        for (auto pos = this->m_nodes.Begin(); pos != this->m_nodes.End(); ++pos) {
            (*pos)->SetAngle(1.0);
            this->m_nodes.InsertByAngle(1.0, pos);
        }
        this->SetStep(1.0);
        this->m_guard.Reset(1.0);
    }
    void CloseAt(double x, double y) { this->Close(NodeAt(this->m_nodes, x, y)->GetAnglePos()->second); }
    MeshFrontNode2D* At(double x, double y) { return NodeAt(this->m_nodes, x, y); }

    MeshFrontGuard<Space>& FrontGuard() { return this->m_guard; }
    void AddTriangle(const MeshFrontNode2D*, const MeshFrontNode2D*, const MeshFrontNode2D*) {}
    void UpdateAngle(typename Rules::Pos pos, double estimate) { (*pos)->SetAngle(estimate); }

private:
    BYTE m_counterclockwise = 1;
};

TYPED_TEST(MeshFrontGuardTest, TheEdgeAClosedCornerLeavesIsSeenAlongItsLength)
{
    // A counterclockwise strip 6 x 2 whose bottom side dips to (3, -0.1); closing the dip
    // leaves the bottom side one edge of six steps, ending at the corner checked.
    constexpr double kDipped[][2] = {{0, 0}, {3, -0.1}, {6, 0}, {6, 1}, {6, 2}, {5, 2},
                                     {4, 2}, {3, 2},    {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    CloseOnly<TypeParam> front(kDipped);
    front.CloseAt(3, -0.1);
    const MeshFrontNode2D below(5.5, -0.2);
    const MeshFrontNode2D inside(5.5, 1.0);
    auto& guard = front.FrontGuard();
    EXPECT_EQ(guard.NewPointIsClear(front.At(6, 0), *front.At(6, 1), *front.At(6, 2), below),
              MeshFrontGuard<TypeParam>::Clearance::crossing);
    EXPECT_EQ(guard.NewPointIsClear(front.At(6, 0), *front.At(6, 1), *front.At(6, 2), inside),
              MeshFrontGuard<TypeParam>::Clearance::clear);
}

// ---- what cannot be decided ----

// The plane as it is, but a point whose place in the plane is not a number stands at the
// origin in space, as a surface point may whose square point was lost.
struct LostInPlaneSpace {
    using Node = MeshFrontNode2D;
    static constexpr int kDim = 2;
    using Point = std::array<double, kDim>;
    static constexpr bool kPlaneIsSpace = true;

    static Point At(const MeshFrontNode2D& n)
    {
        return std::isnan(n.x) || std::isnan(n.y) ? Point{0.0, 0.0} : Point{n.x, n.y};
    }
    static const C2DPoint& InPlane(const MeshFrontNode2D& n) { return n; }
    static double Sense() { return 1.0; }
    static double CellFor(double cell, const Point&, const Point&, int) { return cell; }
};

TEST(MeshFrontGuard, APointNotInThePlaneIsNoClearStep)
{
    GuardedFront<LostInPlaneSpace> front(kSlotted);
    const MeshFrontNode2D* c = front.At(4, 0);
    for (const MeshFrontNode2D& x : {MeshFrontNode2D(kNaN, 0.8), MeshFrontNode2D(4.0, kNaN)}) {
        EXPECT_EQ(front.guard->NewPointIsClear(front.At(3, 0), *c, *front.At(5, 0), x),
                  MeshFrontGuard<LostInPlaneSpace>::Clearance::crossing);
        EXPECT_EQ(front.guard->NewPointIsClear(nullptr, *c, *front.At(5, 0), x),
                  MeshFrontGuard<LostInPlaneSpace>::Clearance::crossing);
    }
}

TEST(MeshFrontGuard, AFrontTheGridCannotBucketLetsNoStepThrough)
{
    // The slotted block, with its top reaching out along y = 4 and back along y = 5 to either
    // end of what a double holds: the loop's extent overflows.
    constexpr double kOverflowing[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1},
                                          {5, 2}, {5, 3}, {1.5e308, 4}, {-1.5e308, 5}, {0, 3}, {0, 2}, {0, 1}};
    GuardedFront<PlaneFrontGeometry> front(kOverflowing);
    const MeshFrontNode2D* c = front.At(4, 0);
    const MeshFrontNode2D* q = front.At(5, 0);
    EXPECT_EQ(front.guard->NewPointIsClear(front.At(3, 0), *c, *q, MeshFrontNode2D(4.0, 0.8)),
              MeshFrontGuard<PlaneFrontGeometry>::Clearance::crossing);
    EXPECT_FALSE(front.guard->JoinIsClear(nullptr, *c, *q, *front.At(5, 1)));
    std::vector<MeshFrontNode2D*> candidates;
    front.guard->EdgeJoinCandidates(*c, *q, candidates);
    EXPECT_TRUE(candidates.empty());
}

}  // namespace
