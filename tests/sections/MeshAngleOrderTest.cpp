// The fronts' order by angle: the smallest angle first, equal angles in the order they came,
// and a node taken out and put back goes behind the others of its angle.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <vector>

#include "MeshAngleOrder.h"

namespace {

using Positions = std::list<int>;
using Order = MeshAngleOrder<Positions::iterator>;

struct Insertion {
    double angle;
    int node;
};

class MeshAngleOrderTest : public ::testing::Test {
protected:
    void Insert(double angle, int node)
    {
        nodes.push_back(node);
        handles[node] = order.insert(angle, std::prev(nodes.end()));
    }

    void Reinsert(double angle, int node)
    {
        const Positions::iterator pos = handles[node]->second;
        order.erase(handles[node]);
        handles[node] = order.insert(angle, pos);
    }

    // The nodes in the order they come off the head.
    std::vector<int> Drain()
    {
        std::vector<int> out;
        while (!order.empty()) {
            const int node = *order.front();
            out.push_back(node);
            order.erase(handles[node]);
        }
        return out;
    }

    Positions nodes;
    Order order;
    std::map<int, Order::Handle> handles;
};

TEST_F(MeshAngleOrderTest, SmallestFirstAndEqualAnglesInArrivalOrder)
{
    const std::vector<Insertion> in{{2.0, 1}, {1.0, 2}, {2.0, 3}, {0.5, 4}, {1.0, 5}, {2.0, 6}};
    for (const Insertion& i : in) Insert(i.angle, i.node);
    EXPECT_EQ(Drain(), (std::vector<int>{4, 2, 5, 1, 3, 6}));
}

TEST_F(MeshAngleOrderTest, ReinsertedNodeGoesBehindItsEquals)
{
    Insert(1.0, 1);
    Insert(1.0, 2);
    Insert(1.0, 3);
    Insert(0.5, 4);
    // Node 1 leaves and comes back with the same angle, as a resorted node does; node 4 comes
    // back with a larger one.
    Reinsert(1.0, 1);
    Reinsert(3.0, 4);
    EXPECT_EQ(Drain(), (std::vector<int>{2, 3, 1, 4}));
}

}  // namespace
