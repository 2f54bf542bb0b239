/*
 * Exercises a front node's two angles, its sharing of normal records with the vertex it is built
 * from, and the angle it measures between two neighbours.
 */
#include <gtest/gtest.h>

#include "MeshFrontNode.h"
#include "SMat.h"

namespace {

TEST(MeshFrontNode, ProjectedAngleStandsUntilTheNextFrontAngle)
{
    MeshFrontNode node;
    EXPECT_EQ(node.GetAngle(), MeshFrontNode::kNoAngle);
    node.SetAngle(1.0);
    EXPECT_EQ(node.GetAngle(), 1.0);
    node.SetProjectedAngle(2.5);
    EXPECT_EQ(node.GetAngle(), 2.5);
    EXPECT_EQ(node.GetFrontAngle(), 1.0);
    // A new front angle also clears the projected one, which otherwise takes precedence in
    // GetAngle.
    node.SetAngle(0.5);
    EXPECT_EQ(node.GetAngle(), 0.5);
    EXPECT_EQ(node.GetProjectedAngle(), MeshFrontNode::kNoAngle);
}

TEST(MeshFrontNode, CopySharesTheVertexRecords)
{
    CVertex v;
    v.SetPosition(1, 2, 3);
    v.SetParam(0.25, 0.75);
    v.SetRecordCount(1);
    MeshFrontNode node(v);
    EXPECT_FALSE(node.OwnsRecords());
    EXPECT_FALSE(node.IsBoundary());
    EXPECT_EQ(node.GetLink(), nullptr);
    EXPECT_EQ(node.GetY(), 2.0);
    EXPECT_EQ(node.GetParam().y, 0.75);
    v.SetNormal(0, SMat(0, 0, 1));  // written after the copy
    SMat n;
    node.GetNormal(0, n);
    EXPECT_EQ(n(3), 1.0);
}

TEST(MeshFrontNode, CollinearNeighboursMakeAStraightOrZeroAngle)
{
    // Rounding takes the cosine of these collinear points to 1 + 2e-16.
    MeshFrontNode c;
    MeshFrontNode a;
    MeshFrontNode b;
    c.SetPosition(0.0, 0.0, 0.0);
    a.SetPosition(-0.1, 0.7, 0.0);
    // b is a scaled by 0.3, on the same side of c, so the angle is 0; the negated factor below
    // puts b opposite and gives pi. An acos of a cosine above 1 would be NaN and fail both checks.
    b.SetPosition(0.3 * -0.1, 0.3 * 0.7, 0.0);
    EXPECT_EQ(c.Angle(a, b), 0.0);
    b.SetPosition(-0.3 * -0.1, -0.3 * 0.7, 0.0);
    EXPECT_NEAR(c.Angle(a, b), 3.14159265358979, 1e-12);
}

}  // namespace
