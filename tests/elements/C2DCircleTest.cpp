/*
 * Checks circle geometry in the plane: where a circle meets another circle, a segment, an arc or
 * the parameter square, and how points are sampled along the part inside the square. Expected
 * values come from small configurations that can be worked out by hand. Results come back through
 * caller-owned arrays or objects, with a return value that is a count or a special code, so
 * several tests preset the output and check what a call leaves untouched. The closing tests cover
 * the square's own edges and the projection onto a straight line.
 */
#include <cmath>

#include "AngleInterval.h"
#include "C2DCircle.h"
#include "C2DStraightLine.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"
#include "ParamRect.h"

using namespace elem2d_test;

// The rows are outer tangency (centre distance 2 = 1 + 1), inner tangency (distance 2 = 3 - 1,
// touching at x = 3), circles too far apart, and concentric circles of different radii. A tangency
// must give one point, not two equal ones.
TEST(C2DCircleTest, CircleWithCircleCases)
{
    struct Case {
        C2DCircle a, b;
        int count;
        C2DPoint first;
    };
    const Case cases[] = {
        {C2DCircle(C2DPoint(0, 0), 1), C2DCircle(C2DPoint(2, 0), 1), 1, C2DPoint(1, 0)},
        {C2DCircle(C2DPoint(2, 0), 1), C2DCircle(C2DPoint(0, 0), 3), 1, C2DPoint(3, 0)},
        {C2DCircle(C2DPoint(0, 0), 1), C2DCircle(C2DPoint(5, 0), 1), 0, C2DPoint()},
        {C2DCircle(C2DPoint(0, 0), 1), C2DCircle(C2DPoint(0, 0), 2), 0, C2DPoint()},
    };
    for (const Case& c : cases) {
        C2DPoint out[2];
        EXPECT_EQ(c.a.IntersectCircle(c.b, out), c.count);
        if (c.count == 1) {
            ExpectPoint(out[0], c.first.x, c.first.y);
        }
    }
}

// With equal radii the crossings lie halfway between the centres, at x = 0.25 and y = ±sqrt(1 -
// 0.0625), about ±0.968. The lower point comes first, an order callers can index by.
TEST(C2DCircleTest, TwoCrossingCirclesMeetOnBoth)
{
    const C2DCircle a(C2DPoint(0, 0), 1);
    const C2DCircle b(C2DPoint(0.5, 0), 1);
    C2DPoint out[2];
    ASSERT_EQ(a.IntersectCircle(b, out), 2);
    for (const C2DPoint& p : out) {
        EXPECT_EQ(a.Locate(p), C2DCircle::kOnCircle);
        EXPECT_EQ(b.Locate(p), C2DCircle::kOnCircle);
        EXPECT_NEAR(p.x, 0.25, 1e-12);
    }
    EXPECT_LT(out[0].y, out[1].y);
}

// Equal circles share infinitely many points, so a special code replaces the count. The caller
// must test for it before reading the array, which still holds its old values.
TEST(C2DCircleTest, CoincidentCirclesLeaveTheOutputAlone)
{
    C2DPoint out[2] = {C2DPoint(7, 7), C2DPoint(8, 8)};
    EXPECT_EQ(C2DCircle(2).IntersectCircle(C2DCircle(2), out), C2DCircle::kCoincident);
    ExpectPoint(out[0], 7, 7, 0);
}

TEST(C2DCircleTest, LocateUsesTheTolerance)
{
    const C2DCircle c(C2DPoint(1, 1), 2);
    // This point is 2 + 1e-11 from the centre, which still counts as on the circle of radius 2.
    EXPECT_EQ(c.Locate(C2DPoint(3 + 1e-11, 1)), C2DCircle::kOnCircle);
    EXPECT_EQ(c.Locate(C2DPoint(1, 1)), C2DCircle::kInside);
    EXPECT_EQ(c.Locate(C2DPoint(4, 1)), C2DCircle::kOutside);
}

TEST(C2DCircleTest, CircleAgainstSegmentsAndArcs)
{
    const C2DCircle c(C2DPoint(0, 0), 1);
    C2DPoint out[2];
    auto through = MakeLine(-3, 0, 3, 0);
    ASSERT_EQ(c.IntersectElem(*through, out), 2);
    // The order of the two solutions does not follow the segment, which runs from x = -3 to x = 3,
    // yet x = 1 comes first.
    ExpectPoint(out[0], 1, 0);
    ExpectPoint(out[1], -1, 0);
    auto tangent = MakeLine(-3, 1, 3, 1);
    ASSERT_EQ(c.IntersectElem(*tangent, out), 1);
    ExpectPoint(out[0], 0, 1);
    // The carrying line crosses the circle at x = 1 and x = -1. PickSolution keeps the crossings
    // within the segment: one of them here, and none for the segment from -0.5 to 0.5.
    auto halfIn = MakeLine(0, 0, 3, 0);
    ASSERT_EQ(c.PickSolution(*halfIn, out), 1);
    ExpectPoint(out[0], 1, 0);
    auto inside = MakeLine(-0.5, 0, 0.5, 0);
    EXPECT_EQ(c.PickSolution(*inside, out), 0);

    auto arc = MakeArc(1, -1, 1, 1, -1);  // half circle about (1, 0) bulging left
    // Both circles have radius 1 and centres 1 apart, so the crossings are (0.5, ±0.866). Checking
    // the distance to both centres avoids relying on their order.
    ASSERT_EQ(c.IntersectElem(*arc, out), 2);
    for (const C2DPoint& p : out) {
        EXPECT_NEAR(p.Dist(C2DPoint(1, 0)), 1, 1e-9);
        EXPECT_NEAR(p.Length(), 1, 1e-9);
    }
}

TEST(C2DCircleTest, ArcInsideAnotherCircle)
{
    AngleInterval range;
    // The range holds the angles of the first circle that lie inside the second. The crossings are
    // at x = 0.5, so the limits are ±acos(0.5) = ±pi/3, and angle 0 rather than pi is inside. The
    // same range object is reused below, so each call has to replace its former content.
    C2DCircle(C2DPoint(0, 0), 1).ArcFromIntersections(C2DCircle(C2DPoint(1, 0), 1), range);
    EXPECT_NEAR(range.min, -num::kPi / 3, 1e-9);
    EXPECT_NEAR(range.max, num::kPi / 3, 1e-9);
    EXPECT_TRUE(range.Contains(0.0));
    EXPECT_FALSE(range.Contains(num::kPi));
    C2DCircle(C2DPoint(0, 0), 1).ArcFromIntersections(C2DCircle(C2DPoint(9, 0), 1), range);
    EXPECT_TRUE(range.IsEmpty());
    // The farthest point of the unit circle is 1.1 from the other centre, well within radius 5, so
    // the whole circle qualifies.
    C2DCircle(C2DPoint(0, 0), 1).ArcFromIntersections(C2DCircle(C2DPoint(0.1, 0), 5), range);
    EXPECT_TRUE(range.IsFull());
}

TEST(C2DCircleTest, CircleInTheUnitSquare)
{
    CMArc arc(CMLine::kOwnedPoints);
    // Centred on a corner, the circle has a quarter inside the square. The arc runs
    // counterclockwise from the bottom side to the left side, with curvature 1 / 0.5 = 2.
    ASSERT_EQ(C2DCircle(C2DPoint(0, 0), 0.5).IntersectBox(ParamRect(), arc), 2);
    ExpectPoint(*arc.GetStart(), 0.5, 0);
    ExpectPoint(*arc.GetEnd(), 0, 0.5);
    EXPECT_DOUBLE_EQ(arc.GetCurvature(), 2.0);
    EXPECT_EQ(C2DCircle(C2DPoint(5, 5), 0.5).IntersectBox(ParamRect(), arc), 0);
    EXPECT_EQ(C2DCircle(C2DPoint(5, 5), 0.0).IntersectBox(ParamRect(), arc), C2DCircle::kNoArc);

    double out[4] = {9, 9, 9, 9};
    // A single sample falls in the middle of the inside arc, at pi/4. It fills two doubles, so the
    // third keeps its 9.
    ASSERT_TRUE(ParamRect::SampleCircle(C2DPoint(0, 0), 0.5, 1, out));
    EXPECT_NEAR(out[0], 0.5 * std::cos(num::kPi / 4), 1e-9);
    EXPECT_NEAR(out[1], 0.5 * std::sin(num::kPi / 4), 1e-9);
    EXPECT_EQ(out[2], 9);
    double untouched[2] = {9, 9};
    EXPECT_TRUE(ParamRect::SampleCircle(C2DPoint(0, 0), 0.5, 0, untouched));
    EXPECT_EQ(untouched[0], 9);
    EXPECT_FALSE(ParamRect::SampleCircle(C2DPoint(0, 0), 0.5, -1, out));

    // A circle touching the square from outside gives a degenerate arc at the touching point.
    ASSERT_EQ(C2DCircle(C2DPoint(0.5, -1), 1).IntersectBox(ParamRect(), arc), 1);
    // Both samples of the degenerate arc land on (0.5, 0): out[0] is the first x and out[3] the
    // second y.
    ASSERT_TRUE(ParamRect::SampleCircle(C2DPoint(0.5, -1), 1, 2, out));
    EXPECT_NEAR(out[0], 0.5, 1e-9);
    EXPECT_NEAR(out[3], 0.0, 1e-9);
}

// A circle that crosses no side is either wholly inside the square, and sampled all round, or
// has no point in it.
TEST(C2DCircleTest, SamplesOfACircleInsideTheSquareGoRoundIt)
{
    double out[8] = {};
    // Four samples go round in quarter turns from angle 0, without repeating the first point at
    // the end.
    ASSERT_TRUE(ParamRect::SampleCircle(C2DPoint(0.5, 0.5), 0.25, 4, out));
    const C2DPoint expected[4] = {C2DPoint(0.75, 0.5), C2DPoint(0.5, 0.75), C2DPoint(0.25, 0.5), C2DPoint(0.5, 0.25)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(C2DPoint(out[2 * i], out[2 * i + 1]), expected[i].x, expected[i].y, 1e-12);
    }
    struct Case {
        const char* name;
        C2DPoint centre;
        double radius;
    };
    const Case outside[] = {{"beside the square", C2DPoint(5, 5), 1.0}, {"round the square", C2DPoint(0.5, 0.5), 5.0}};
    for (const Case& c : outside) {
        double untouched[2] = {9, 9};
        EXPECT_FALSE(ParamRect::SampleCircle(c.centre, c.radius, 1, untouched)) << c.name;
        EXPECT_EQ(untouched[0], 9) << c.name;
    }
}

TEST(C2DCircleTest, ParamRectEdgesAndInside)
{
    ParamRect r;
    r.w = 2;
    auto seg = MakeLine(9, 9, 9, 9);
    // Index 4 is past the last side, so the segment keeps its points. Side 1 is the right one,
    // running upwards at x = w.
    r.GetEdge(4, *seg);
    ExpectPoint(*seg->GetStart(), 9, 9, 0);
    r.GetEdge(1, *seg);
    ExpectPoint(*seg->GetStart(), 2, 0, 0);
    ExpectPoint(*seg->GetEnd(), 2, 1, 0);
    const ParamRect unit;
    EXPECT_TRUE(unit.IsInside(C2DPoint(1, 1)));
    // The boundary belongs to the square, but no tolerance is added: 1e-12 beyond it is already
    // outside.
    EXPECT_FALSE(unit.IsInside(C2DPoint(1 + 1e-12, 0.5)));
    EXPECT_EQ(unit.GetCentreSide(C2DPoint(0, 0), C2DPoint(1, 0)), 1.0);
}

TEST(C2DCircleTest, StraightLineProjection)
{
    C2DStraightLine line;
    line.origin = C2DPoint(1, 1);
    line.direction = C2DPoint(0, 1);
    C2DPoint foot;
    // The offset from the origin is (4, 3), and its part along (0, 1) is 3, giving the foot (1,
    // 4).
    EXPECT_DOUBLE_EQ(line.Project(C2DPoint(5, 4), &foot), 3.0);
    ExpectPoint(foot, 1, 4, 0);
}
