/*
 * Exercises lines in space held as a point and a direction, segments that add a length to such a
 * line, and a record made of an axis, an angle and a translation. Distances, projections and feet
 * are compared with hand-worked coordinates, mostly on lines along a coordinate axis so that the
 * numbers can be read off. A parameter along the line is a true distance only while the direction
 * has unit length, so the tests also pin which calls normalise it and which keep the values given.
 * Segments reuse the line's point and direction but apply their own distance rule at the ends.
 */
#include "LineAndVector.h"
#include "LineSegment.h"
#include "NumericConstants.h"
#include "StraightLine.h"
#include "Vec3Expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// --- StraightLine ------------------------------------------------------------------------------

TEST(StraightLineTest, ConstructorsSetPointAndDirection) {
    // The default line is the x axis through the origin. Many later tests start from it without
    // setting anything, so their expected values depend on this state.
    const StraightLine line;
    EXPECT_TRUE(IsVec3Near(line.point, {0, 0, 0}));
    EXPECT_TRUE(IsVec3Near(line.direction, {1, 0, 0}));

    // The vector (0, 3, 4) has length 5, which gives 0.6 and 0.8.
    const StraightLine normalised(0.0, 3.0, 4.0);
    EXPECT_TRUE(IsVec3Near(normalised.direction, {0, 0.6, 0.8}));

    // A direction given as a matrix is taken as it stands, unnormalised.
    const StraightLine raw(SMat(0.0, 3.0, 4.0));
    EXPECT_TRUE(IsVec3Near(raw.direction, {0, 3, 4}));
    EXPECT_TRUE(IsVec3Near(raw.point, {0, 0, 0}));
}

TEST(StraightLineTest, DistanceProjectionAndFoot) {
    // t is the signed distance along the direction from the line's point, and foot is the nearest
    // point on the line. For (-2, 1, 3) against the point (1, 1, 0), t is -2 - 1 = -3 and the
    // distance is the height 3.
    struct Case {
        Vec3 p;
        double distance;
        double t;
        Vec3 foot;
    };
    // The line through (1, 1, 0) along (1, 0, 0).
    const Case cases[] = {
        {{4, 5, 0}, 4, 3, {4, 1, 0}},
        {{-2, 1, 3}, 3, -3, {-2, 1, 0}},
        {{1, 1, 0}, 0, 0, {1, 1, 0}},
    };
    StraightLine line;
    line.SetPoint(1, 1, 0);
    for (const Case& c : cases) {
        SMat foot;
        EXPECT_NEAR(line.GetDistance(ToSMat(c.p), &foot), c.distance, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(foot, c.foot));
        // The foot argument is optional, and leaving it out must not alter the distance.
        EXPECT_NEAR(line.GetDistance(ToSMat(c.p)), c.distance, kVecTolerance);
        SMat projected;
        EXPECT_NEAR(line.Project(ToSMat(c.p), &projected), c.t, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(projected, c.foot));
    }
}

TEST(StraightLineTest, FootIntoEmptyMatrixTakesVectorShape) {
    const StraightLine line;
    // This matrix does not arrive as a vector of three, so GetDistance has to give it that shape
    // before the foot can be read from it.
    Mat foot;
    line.GetDistance(SMat(2, 3, 0), &foot);
    EXPECT_TRUE(foot.Is3Vector());
    EXPECT_TRUE(IsVec3Near(foot, {2, 0, 0}));
}

TEST(StraightLineTest, ContainsWithinTolerance) {
    struct Case {
        Vec3 p;
        bool inside;
    };
    // The tolerance applies to the distance from the line, not to the position along it. An offset
    // of 5e-11 still counts as on the line and 2e-10 does not, while x may be 5 or -7 because the
    // line runs on in both directions.
    const Case cases[] = {
        {{5, 0, 0}, true},
        {{-7, 5e-11, 0}, true},
        {{5, 2e-10, 0}, false},
        {{0, 0, 1}, false},
    };
    const StraightLine line;
    for (const Case& c : cases) {
        EXPECT_EQ(line.Contains(ToSMat(c.p)), c.inside) << c.p[0] << " " << c.p[1] << " " << c.p[2];
    }
}

TEST(StraightLineTest, DirectionAndMove) {
    StraightLine line;
    // The length 2 is divided out. Otherwise Move(2.5) below would shift the point by 5 instead of
    // taking z from 3 to 5.5.
    EXPECT_TRUE(line.SetDirection(0, 0, 2));
    EXPECT_TRUE(IsVec3Near(line.direction, {0, 0, 1}));
    line.SetPoint(1, 2, 3);
    line.Move(2.5);
    EXPECT_TRUE(IsVec3Near(line.point, {1, 2, 5.5}));
    SMat at;
    // Measured from the current point, which Move has already taken to z = 5.5, so -1 gives 4.5.
    line.GetPointAt(-1, at);
    EXPECT_TRUE(IsVec3Near(at, {1, 2, 4.5}));

    // A zero vector cannot be normalised, and 1e-11 is refused in the same way, so the caller has
    // to read the result.
    EXPECT_FALSE(line.SetDirection(0, 0, 0));
    EXPECT_FALSE(line.SetDirection(1e-11, 0, 0));
}

TEST(StraightLineTest, RotatePointAboutLine) {
    struct Case {
        Vec3 p;
        double angle;
        Vec3 expected;
    };
    // About the z direction through (0, 1, 0).
    const Case cases[] = {
        {{1, 1, 0}, num::kPi / 2, {0, 2, 0}},
        {{1, 1, 4}, num::kPi, {-1, 1, 4}},
        {{0, 1, 3}, 1.0, {0, 1, 3}},  // on the axis
    };
    // With the axis moved to (0, 1, 0), the point (1, 1, 0) has the offset (1, 0, 0) from it. A
    // positive quarter turn takes that offset to (0, 1, 0), counterclockwise seen from +z, so the
    // result is (0, 2, 0). The height along the axis is kept, as the 4 in the half turn shows.
    StraightLine line(0, 0, 1);
    line.SetPoint(0, 1, 0);
    for (const Case& c : cases) {
        SMat p = ToSMat(c.p);
        line.RotatePoint(p, c.angle);
        EXPECT_TRUE(IsVec3Near(p, c.expected, 1e-12));
    }
}

TEST(StraightLineTest, ProjectToNormalPlaneMovesAlongLine) {
    StraightLine line;
    line.SetPoint(1, 0, 0);
    SMat p(4, 2, -1);
    // The point is changed in place: its offset along the line, 4 - 1 = 3, is returned and
    // removed, which leaves it in the plane through the line's point. The parts across the line, 2
    // and -1, stay.
    EXPECT_NEAR(line.ProjectToNormalPlane(p), 3.0, kVecTolerance);
    EXPECT_TRUE(IsVec3Near(p, {1, 2, -1}));
}

TEST(StraightLineTest, PlaneEquationRoundTrip) {
    // e is the plane a x + b y + c z + d = 0, point and direction are the line made from it, and
    // back is the equation read out again with a unit normal.
    struct Case {
        PlaneEquation e;
        Vec3 point;
        Vec3 direction;
        PlaneEquation back;
    };
    // The point comes from solving for one coordinate with the others at 0, not from the foot of
    // the origin. For 3x + 4y + 10 = 0 that gives x = -10/3, although the nearest point to the
    // origin is (-1.2, -1.6, 0). Reading the equation back divides by the normal's length 5, so 10
    // becomes 2.
    const Case cases[] = {
        {{0, 0, 2, -4}, {0, 0, 2}, {0, 0, 1}, {0, 0, 1, -2}},
        {{3, 4, 0, 10}, {-10.0 / 3, 0, 0}, {0.6, 0.8, 0}, {0.6, 0.8, 0, 2}},
        {{1, 0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        StraightLine line;
        EXPECT_TRUE(line.SetFromPlaneEquation(c.e));
        EXPECT_TRUE(IsVec3Near(line.point, c.point));
        EXPECT_TRUE(IsVec3Near(line.direction, c.direction));
        PlaneEquation back;
        line.GetPlaneEquation(back);
        EXPECT_NEAR(back.a, c.back.a, kVecTolerance);
        EXPECT_NEAR(back.b, c.back.b, kVecTolerance);
        EXPECT_NEAR(back.c, c.back.c, kVecTolerance);
        EXPECT_NEAR(back.d, c.back.d, kVecTolerance);
    }
}

TEST(StraightLineTest, SetFromEquationRejectsZeroAndMisshapenRows) {
    StraightLine line;
    // A point other than the default, so that the checks at the end would notice both a partial
    // write and a reset. A refused equation must leave the line as it was.
    line.SetPoint(1, 2, 3);
    EXPECT_FALSE(line.SetFromEquation(Mat(1, 3), 5.0));
    EXPECT_FALSE(line.SetFromEquation(Mat(1, 4), 5.0));  // would be solved past the point
    EXPECT_FALSE(line.SetFromPlaneEquation(PlaneEquation{0, 0, 0, 1}));
    EXPECT_TRUE(IsVec3Near(line.point, {1, 2, 3}));
    EXPECT_TRUE(IsVec3Near(line.direction, {1, 0, 0}));
}

TEST(StraightLineTest, PointOffShapeThrowsMatrixException) {
    const StraightLine line;
    // Three values laid out as a row are not accepted as a point. A wrong shape here raises an
    // exception, unlike a refused equation, which returns false.
    const Mat row(1, 3);
    EXPECT_THROW(line.Project(row), CMatrExeption);
}

// --- LineSegment -------------------------------------------------------------------------------

TEST(LineSegmentTest, ClassifyOnDefaultSegment) {
    struct Case {
        Vec3 p;
        int code;
    };
    // The ends are matched within the tolerance before a point counts as outside, so 1 + 5e-11 is
    // at the end and not beyond it. The point (0.5, 1, 0) projects into the segment but lies 1
    // away from its line, which makes it off the line.
    const Case cases[] = {
        {{0.5, 0, 0}, LineSegment::kInside},
        {{0, 0, 0}, LineSegment::kAtStart},
        {{1, 0, 0}, LineSegment::kAtEnd},
        {{-1, 0, 0}, LineSegment::kBeforeStart},
        {{2, 0, 0}, LineSegment::kBeyondEnd},
        {{0.5, 1, 0}, LineSegment::kOffLine},
        {{1 + 5e-11, 0, 0}, LineSegment::kAtEnd},
        {{-5e-11, 0, 0}, LineSegment::kAtStart},
    };
    const LineSegment segment;
    EXPECT_EQ(segment.length, 1.0);
    for (const Case& c : cases) {
        EXPECT_EQ(segment.Classify(ToSMat(c.p)), c.code) << c.p[0] << " " << c.p[1];
    }
}

TEST(LineSegmentTest, DistanceUsesNearerEndOutsideTheSegment) {
    struct Case {
        Vec3 p;
        double distance;
        Vec3 foot;
    };
    // Past an end the distance runs to that end and not to the line: (2, 1, 0) is 1 from the line
    // but sqrt(2) from (1, 0, 0), and (-3, 4, 0) is 5 from the start. For (1, 0, 2), which
    // projects exactly onto the end, both rules agree.
    const Case cases[] = {
        {{2, 1, 0}, std::sqrt(2.0), {1, 0, 0}},
        {{0.5, 1, 0}, 1, {0.5, 0, 0}},
        {{-3, 4, 0}, 5, {0, 0, 0}},
        {{1, 0, 2}, 2, {1, 0, 0}},
    };
    const LineSegment segment;
    for (const Case& c : cases) {
        SMat foot;
        EXPECT_NEAR(segment.GetDistance(ToSMat(c.p), &foot), c.distance, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(foot, c.foot));
        // The virtual reaches the segment's rule through a line reference too.
        const StraightLine& asLine = segment;
        EXPECT_NEAR(asLine.GetDistance(ToSMat(c.p)), c.distance, kVecTolerance);
    }
}

TEST(LineSegmentTest, ProjectClampedToEnds) {
    struct Case {
        Vec3 p;
        double t;
        Vec3 foot;
    };
    // The parameter is held between 0 and the length, and the foot follows the clamped value: 7
    // becomes 1 and -2 becomes 0.
    const Case cases[] = {
        {{0.25, 3, 0}, 0.25, {0.25, 0, 0}},
        {{7, 1, 1}, 1, {1, 0, 0}},
        {{-2, 0, 1}, 0, {0, 0, 0}},
    };
    const LineSegment segment;
    for (const Case& c : cases) {
        SMat foot;
        EXPECT_NEAR(segment.ProjectClamped(ToSMat(c.p), foot), c.t, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(foot, c.foot));
    }
}

TEST(LineSegmentTest, SplitAtProjectedPoint) {
    struct Case {
        Vec3 p;
        double head;
        Vec3 restStart;
    };
    // The cut is made at the clamped projection, and the two lengths add up to the original 1. A
    // point past the end leaves the segment whole and gives a rest of length 0 there; a point
    // before the start hands the whole length to the rest.
    const Case cases[] = {
        {{0.25, 3, 0}, 0.25, {0.25, 0, 0}},
        {{5, 0, 0}, 1, {1, 0, 0}},
        {{-1, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        LineSegment segment;
        LineSegment rest;
        // Differs from the segment's direction, so the last check shows that Split overwrites it.
        rest.SetDirection(0, 1, 0);
        EXPECT_NEAR(segment.Split(ToSMat(c.p), rest), c.head, kVecTolerance);
        EXPECT_NEAR(segment.length, c.head, kVecTolerance);
        EXPECT_NEAR(rest.length, 1 - c.head, kVecTolerance);
        EXPECT_TRUE(IsVec3Near(rest.point, c.restStart));
        EXPECT_TRUE(IsVec3Near(rest.direction, {1, 0, 0}));
    }
}

TEST(LineSegmentTest, SetEndPoint) {
    struct Case {
        Vec3 end;
        double length;
        Vec3 direction;
        Vec3 endBack;  // what GetEndPoint gives afterwards
    };
    // From the start point (1, 1, 1). A tiny difference is kept unnormalised as the direction,
    // so the end point read back collapses onto the start.
    const Case cases[] = {
        {{1, 4, 5}, 5, {0, 0.6, 0.8}, {1, 4, 5}},
        {{1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}},
        {{1 + 5e-11, 1, 1}, 5e-11, {5e-11, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        LineSegment segment;
        segment.SetPoint(1, 1, 1);
        segment.SetEndPoint(ToSMat(c.end));
        // The tight tolerance is needed to tell a stored length of 5e-11 from zero.
        EXPECT_NEAR(segment.length, c.length, 1e-15);
        EXPECT_TRUE(IsVec3Near(segment.direction, c.direction, 1e-15));
        SMat end;
        // The end is the point plus direction times length. In the tiny case that adds 5e-11 *
        // 5e-11 = 2.5e-21 to 1, which is lost in rounding, so the start comes back.
        segment.GetEndPoint(end);
        EXPECT_TRUE(IsVec3Near(end, c.endBack, 1e-15));
    }
}

// --- LineAndVector -----------------------------------------------------------------------------

TEST(LineAndVectorTest, DefaultsToNoMotion) {
    // The axis still gets a unit direction, though with an angle of 0 its choice has no effect.
    const LineAndVector pending;
    EXPECT_EQ(pending.angle, 0.0);
    EXPECT_TRUE(IsVec3Near(pending.axis.point, {0, 0, 0}));
    EXPECT_TRUE(IsVec3Near(pending.axis.direction, {1, 0, 0}));
    EXPECT_TRUE(IsVec3Near(pending.translation, {0, 0, 0}));
}

}  // namespace
