/*
 * Tests planes stored as a point and a normal direction, covering containment, distance and
 * construction from an equation. Containment and distance are also called through a StraightLine
 * reference, so they must dispatch to the plane's own rule.
 */
#include "Plane.h"
#include "PlaneEquation.h"
#include "Vec3Expect.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneTest, DefaultIsTheYZPlane) {
    const Plane plane;
    EXPECT_TRUE(IsVec3Near(plane.point, {0, 0, 0}));
    EXPECT_TRUE(IsVec3Near(plane.direction, {1, 0, 0}));
}

TEST(PlaneTest, ContainsWithinTolerance) {
    struct Case {
        Vec3 p;
        bool inside;
    };
    // The plane is x = 0, so only x matters: 5e-11 is inside and 2e-10 outside, on either side.
    const Case cases[] = {
        {{0, 5, -7}, true},
        {{5e-11, 1, 1}, true},
        {{2e-10, 1, 1}, false},
        {{-2e-10, 0, 0}, false},
        {{3, 0, 0}, false},
    };
    const Plane plane;
    for (const Case& c : cases) {
        EXPECT_EQ(plane.Contains(ToSMat(c.p)), c.inside) << c.p[0];
        const StraightLine& asLine = plane;  // the plane's rule, not the line's
        EXPECT_EQ(asLine.Contains(ToSMat(c.p)), c.inside) << c.p[0];
    }
}

// The optional output is point + t normal: the foot of p on the normal line through the plane's
// point (not on the plane), as the callers of this operation use it.
TEST(PlaneTest, DistanceIsAbsoluteAndOutputLiesOnNormalLine) {
    struct Case {
        Vec3 point;
        Vec3 p;
        double distance;
        Vec3 out;
    };
    // The distance has no sign but the output keeps it: x = -2 gives 2 and the point (-2, 0, 0).
    // For the plane through (1, 1, 1), p = (5, 6, 4) gives t = 4 and the point (5, 1, 1).
    const Case cases[] = {
        {{0, 0, 0}, {3, 7, 9}, 3, {3, 0, 0}},
        {{0, 0, 0}, {-2, 1, 1}, 2, {-2, 0, 0}},
        {{1, 1, 1}, {5, 6, 4}, 4, {5, 1, 1}},
        {{1, 1, 1}, {1, 9, 9}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Plane plane;
        plane.SetPoint(c.point[0], c.point[1], c.point[2]);
        SMat out;
        EXPECT_NEAR(plane.GetDistance(ToSMat(c.p), &out), c.distance, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(out, c.out));
        const StraightLine& asLine = plane;
        EXPECT_NEAR(asLine.GetDistance(ToSMat(c.p)), c.distance, kVecTolerance);
    }
}

TEST(PlaneTest, TiltedPlaneFromEquation) {
    Plane plane;
    ASSERT_TRUE(plane.SetFromPlaneEquation(PlaneEquation{0, 3, 4, -10}));  // 3y + 4z = 10
    EXPECT_TRUE(plane.Contains(SMat(7, 2, 1)));
    // The normal (0, 3, 4) has length 5, so (0, 0.6, 0.8) is one unit along it from (0, 2, 1):
    // (3*2.6 + 4*1.8 - 10) / 5 = 1.
    EXPECT_NEAR(plane.GetDistance(SMat(0, 2 + 0.6, 1 + 0.8)), 1.0, kVecTolerance);
}

TEST(PlaneEquationTest, DefaultIsTheYZPlane) {
    const PlaneEquation e;
    EXPECT_EQ(e.a, 1.0);
    EXPECT_EQ(e.b, 0.0);
    EXPECT_EQ(e.c, 0.0);
    EXPECT_EQ(e.d, 0.0);
}

}  // namespace
