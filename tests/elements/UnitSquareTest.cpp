// The unit-square functions of cell parameter points.
#include <gtest/gtest.h>

#include <cmath>

#include "C2DPoint.h"
#include "C2DStraightLine.h"
#include "UnitSquare.h"

namespace {

constexpr double kTol = 1e-10;
// Half the tolerance stays clearly within it, whereas kTol itself probes the exact limit.
constexpr double kHalfTol = 5e-11;

void ExpectAt(const C2DPoint& p, double u, double v)
{
    EXPECT_NEAR(p.x, u, 1e-12);
    EXPECT_NEAR(p.y, v, 1e-12);
}

// The direction is scaled to unit length, so (1, 2) becomes about (0.447, 0.894). The step must
// not be zero, as it is divided by its length. The given point becomes the origin, which matters
// to the tests that look ahead along a ray.
C2DStraightLine LineThrough(double u, double v, double du, double dv)
{
    C2DStraightLine line;
    const double length = std::hypot(du, dv);
    line.origin.SetXY(u, v);
    line.direction.SetXY(du / length, dv / length);
    return line;
}

}  // namespace

TEST(UnitSquareTest, PointsAreClassifiedWithTheTolerance)
{
    // Sides 0 to 3 are u = 0, v = 1, u = 1 and v = 0, with 4 for none; corner -1 means no corner.
    // The class is 0 inside, 1 on a side, 2 at a corner and 4 outside. The limit differs by
    // direction: kTol inwards is already inside, while kTol outwards still counts as on the side.
    // A point outside can still get a side code, as (-3, 7) gets 0.
    const struct {
        double u, v;
        int side, corner, cls;
        bool inside, contains;
    } cases[] = {
        {0, 0, 0, 0, 2, false, true},
        {0, 1, 0, 1, 2, false, true},  // the u test comes first
        {1, 1, 2, 2, 2, false, true},
        {1, 0, 2, 3, 2, false, true},
        {0.5, 0.5, 4, -1, 0, true, true},
        {0.5, 1, 1, -1, 1, false, true},
        {0.5, 0, 3, -1, 1, false, true},
        {0, 0.5, 0, -1, 1, false, true},
        {1, 0.5, 2, -1, 1, false, true},
        {kHalfTol, 0.5, 0, -1, 1, false, true},
        {kTol, 0.5, 4, -1, 0, true, true},
        {0.5, 1 - kTol, 4, -1, 0, true, true},
        {-kHalfTol, 0.5, 0, -1, 1, false, true},
        {-kTol, 0.5, 0, -1, 1, false, true},
        {-2 * kTol, 0.5, 0, -1, 4, false, false},
        {0.5, 1 + 2 * kTol, 1, -1, 4, false, false},
        {1 + kHalfTol, 1 - kHalfTol, 2, 2, 2, false, true},
        {-3, 7, 0, -1, 4, false, false},
    };
    for (const auto& c : cases) {
        const C2DPoint p(c.u, c.v);
        SCOPED_TRACE(testing::Message() << "(" << c.u << ", " << c.v << ")");
        EXPECT_EQ(UnitSquareSideOf(p), c.side);
        EXPECT_EQ(UnitSquareCornerOf(p), c.corner);
        EXPECT_EQ(UnitSquareClassify(p), c.cls);
        EXPECT_EQ(UnitSquareIsInside(p), c.inside);
        EXPECT_EQ(UnitSquareContains(p), c.contains);
    }
}

TEST(UnitSquareTest, SideCodesMapToOppositeAndValidSides)
{
    // Valid codes pair up two apart. Any other code gives 1 from both functions, so the opposite
    // of an invalid side is not the opposite of its valid replacement, which would be 3.
    const struct {
        int side, opposite, valid;
    } cases[] = {{0, 2, 0}, {1, 3, 1}, {2, 0, 2}, {3, 1, 3}, {4, 1, 1}, {-1, 1, 1}, {9, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitSquareOppositeSide(c.side), c.opposite) << c.side;
        EXPECT_EQ(UnitSquareValidSide(c.side), c.valid) << c.side;
    }
}

TEST(UnitSquareTest, SideIRunsFromCornerIToTheNextCorner)
{
    for (int side = 0; side < 4; ++side) {
        C2DPoint start, end;
        // The corners run (0, 0), (0, 1), (1, 1), (1, 0), so side 3 wraps round and ends at corner
        // 0.
        UnitSquareSideEnds(side, start, end);
        EXPECT_EQ(UnitSquareCornerOf(start), side);
        EXPECT_EQ(UnitSquareCornerOf(end), (side + 1) % 4);
        // The midpoint lies on this side.
        EXPECT_EQ(UnitSquareSideOf(C2DPoint((start.x + end.x) / 2, (start.y + end.y) / 2)), side);
    }
    C2DPoint start, end;
    UnitSquareSideEnds(7, start, end);  // not a side: side 1
    EXPECT_EQ(UnitSquareCornerOf(start), 1);
    EXPECT_EQ(UnitSquareCornerOf(end), 2);
}

TEST(UnitSquareTest, MirrorReflectsAcrossTheMiddleLineParallelToItsSide)
{
    // The point is changed in place and the returned side is the one it had before. Sides 0 and 2
    // flip u and the rest flip v, including code 4 for an inside point: (0.2, 0.4) becomes (0.2,
    // 0.6). Corner (0, 1) counts as side 0, so only its u flips.
    const struct {
        double u, v;
        int side;
        double mu, mv;
    } cases[] = {{0, 0.3, 0, 1, 0.3},   {1, 0.3, 2, 0, 0.3},     {0.3, 1, 1, 0.3, 0},
                 {0.3, 0, 3, 0.3, 1},   {0.2, 0.4, 4, 0.2, 0.6}, {0, 1, 0, 1, 1}};
    for (const auto& c : cases) {
        C2DPoint p(c.u, c.v);
        EXPECT_EQ(UnitSquareMirror(p), c.side);
        ExpectAt(p, c.mu, c.mv);
    }
}

TEST(UnitSquareTest, SnapMovesToTheNearestSideAndTiesGoToTheVSide)
{
    // Only the coordinate nearer to its border moves. For (0.95, 0.1) the distances are 0.05 and
    // 0.1, so u becomes 1; for (0.2, 0.2) they are equal and v becomes 0.
    const struct {
        double u, v, su, sv;
    } cases[] = {
        {0.1, 0.3, 0, 0.3}, {0.3, 0.1, 0.3, 0},   {0.9, 0.6, 1, 0.6}, {0.6, 0.95, 0.6, 1},
        {0.2, 0.2, 0.2, 0}, {0.8, 0.8, 0.8, 1},   {0.75, 0.25, 0.75, 0}, {0.25, 0.75, 0.25, 1},
        {0.4, 0.9, 0.4, 1}, {0.95, 0.1, 1, 0.1},
    };
    for (const auto& c : cases) {
        C2DPoint p(c.u, c.v);
        UnitSquareSnapToSide(p);
        ExpectAt(p, c.su, c.sv);
        EXPECT_NE(UnitSquareClassify(p), 0);
    }
}

TEST(UnitSquareTest, ClampKeepsBothCoordinatesInRange)
{
    C2DPoint p(-0.5, 1.5);
    UnitSquareClamp(p);
    ExpectAt(p, 0, 1);
    C2DPoint q(0.3, 0.7);
    UnitSquareClamp(q);
    ExpectAt(q, 0.3, 0.7);
}

TEST(UnitSquareTest, LineCrossingsFindWhereALineMeetsTheSquare)
{
    // Crossings with u = 0 and u = 1 are listed before those with v = 0 and v = 1, and a corner is
    // reported once though two border lines meet there. The line of slope 2 through the centre
    // meets u = 0 at v = -0.5 and u = 1 at v = 1.5, both outside, which leaves (0.25, 0) and
    // (0.75, 1).
    const struct {
        C2DStraightLine line;
        int count;
        double u0, v0, u1, v1;
    } cases[] = {
        {LineThrough(0.5, 0.5, 1, 0), 2, 0, 0.5, 1, 0.5},
        {LineThrough(0.5, 0.5, 0, 1), 2, 0.5, 0, 0.5, 1},
        {LineThrough(0.5, 0.5, 1, 2), 2, 0.25, 0, 0.75, 1},
        {LineThrough(0.2, 0.2, 1, 1), 2, 0, 0, 1, 1},     // through two corners
        {LineThrough(0, 1, 1, 1), 1, 0, 1, 0, 0},         // touches corner 1 only
        {LineThrough(0.5, 2, 1, 0), 0, 0, 0, 0, 0},       // passes above the square
        {LineThrough(2, 2, 1, -1), 0, 0, 0, 0, 0},        // passes beside corner 2
        {LineThrough(0.5, 1, 1, 0), 2, 0, 1, 1, 1},       // along v = 1: the u lines come first
    };
    for (const auto& c : cases) {
        C2DPoint pts[2];
        const int count = UnitSquareLineCrossings(c.line, pts);
        SCOPED_TRACE(testing::Message() << "line from (" << c.line.origin.x << ", " << c.line.origin.y << ")");
        // The count must hold before the points are compared, since it tells how many entries are
        // filled.
        ASSERT_EQ(count, c.count);
        if (count >= 1) ExpectAt(pts[0], c.u0, c.v0);
        if (count == 2) ExpectAt(pts[1], c.u1, c.v1);
    }
}

TEST(UnitSquareTest, ALineOnAUSideLineGivesThree)
{
    // Only the distance from the u side decides, so origins far above or below the square count
    // too. The result 3 is a special code, not a number of points: the array has room for two.
    for (const auto& line : {LineThrough(0, 0.3, 0, 1), LineThrough(1, 0.3, 0, -1), LineThrough(kHalfTol, 5, 0, 1),
                             LineThrough(1 - kHalfTol, -4, 0, 1)}) {
        C2DPoint pts[2];
        EXPECT_EQ(UnitSquareLineCrossings(line, pts), 3);
        // A value outside the square shows that the output point is left untouched in this case.
        C2DPoint out(-1, -1);
        EXPECT_EQ(UnitSquareFirstCrossing(line, out), 3);
        ExpectAt(out, -1, -1);
    }
}

TEST(UnitSquareTest, FirstCrossingIsWhereTheRayLeaves)
{
    // The direction's sign picks between the two crossings of one line: from the centre, (1, 2)
    // leaves at (0.75, 1) and (-1, -2) at (0.25, 0).
    const struct {
        C2DStraightLine ray;
        double u, v;
    } cases[] = {
        {LineThrough(0.5, 0.5, 1, 0), 1, 0.5},
        {LineThrough(0.5, 0.5, -1, 0), 0, 0.5},
        {LineThrough(0.5, 0.5, 1, 2), 0.75, 1},
        {LineThrough(0.5, 0.5, -1, -2), 0.25, 0},
        {LineThrough(0, 0.5, 1, 0), 1, 0.5},      // from a side: the crossing at the origin is not ahead
        {LineThrough(0, 0, 1, 1), 1, 1},          // from a corner across the diagonal
        {LineThrough(0, 1, 1, 1), 0, 1},          // from a corner straight out: the only crossing
        {LineThrough(0.3, 0.5, 0, -1), 0.3, 0},
    };
    for (const auto& c : cases) {
        C2DPoint out;
        EXPECT_EQ(UnitSquareFirstCrossing(c.ray, out), 1);
        ExpectAt(out, c.u, c.v);
    }
}
