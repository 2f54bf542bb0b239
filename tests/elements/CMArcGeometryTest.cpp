/*
 * Checks the geometry of a 2D arc given by two end points and a signed curvature, from which
 * centre, sweep, length and extremes follow. A positive curvature turns counter-clockwise, a
 * negative one clockwise. Many tests use the half circle from (0, 0) to (2, 0) with curvature 1,
 * which is centred on (1, 0) and passes through (1, -1). Some tests call Update first and others
 * query a fresh arc directly, so derived values must be right by both routes. Arcs that cannot
 * exist must fail, give unbounded extremes or raise an error with a fixed text.
 */
#include <cmath>

#include "C2DCircle.h"
#include "DoubleArray.h"
#include "Interval.h"
#include "SMat.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"

using namespace elem2d_test;

namespace {

const double kRoot2 = std::sqrt(2.0);
constexpr double kDeg = num::kDegToRad;

struct CentreCase {
    double x0, y0, x1, y1, k;
    double cx, cy;        // expected centre
    double sweep;         // expected signed sweep
    double midX, midY;    // expected point at t = 0.5
};

}  // namespace

TEST(CMArcGeometryTest, NewArcIsNotValidUntilValidated)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    EXPECT_FALSE(arc->IsGeometryValid());
    EXPECT_TRUE(arc->Validate(true));
    EXPECT_TRUE(arc->IsGeometryValid());
    EXPECT_EQ(arc->GetElemType(), 4);
    EXPECT_STREQ(static_cast<LPCSTR>(arc->GetTypeName()), "2D Arc");
}

TEST(CMArcGeometryTest, CentresSweepsAndMidpoints)
{
    // Second row: the radius is sqrt(2) and half the chord is 1, so the centre lies sqrt(2 - 1) =
    // 1 to the left of the chord, at (0, 1). The sweep is 2 * asin(1 / sqrt(2)) = pi / 2, and the
    // midpoint is one radius below the centre. The third row negates the curvature, which mirrors
    // centre, sweep and midpoint.
    const CentreCase cases[] = {
        {0, 0, 2, 0, 1.0, 1, 0, num::kPi, 1, -1},
        {-1, 0, 1, 0, 1 / kRoot2, 0, 1, num::kPi / 2, 0, 1 - kRoot2},
        {-1, 0, 1, 0, -1 / kRoot2, 0, -1, -num::kPi / 2, 0, kRoot2 - 1},
        {0, 0, 0, 2, 1.0, -0, 1, num::kPi, 1, 1},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.k);
        auto arc = MakeArc(c.x0, c.y0, c.x1, c.y1, c.k);
        ASSERT_TRUE(arc->Update());
        ExpectPoint(arc->GetCenter(), c.cx, c.cy);
        EXPECT_NEAR(arc->GetAngleAt(), c.sweep, 1e-9);
        C2DPoint mid;
        arc->GetPoint(0.5, &mid);
        ExpectPoint(mid, c.midX, c.midY);
        EXPECT_NEAR(arc->GetLength(), std::fabs(c.sweep) / std::fabs(c.k), 1e-9);
    }
}

TEST(CMArcGeometryTest, EndAnglesOfTheQuarterArc)
{
    auto arc = MakeArc(-1, 0, 1, 0, 1 / kRoot2);
    ASSERT_TRUE(arc->Update());
    // Seen from the centre (0, 1), the ends lie in directions (-1, -1) and (1, -1), hence -135 and
    // -45 degrees.
    EXPECT_NEAR(arc->GetAngleStart(), -3 * num::kPi / 4, 1e-12);
    EXPECT_NEAR(arc->GetAngleEnd(), -num::kPi / 4, 1e-12);
    EXPECT_NEAR(arc->GetValAt(0), 1 - kRoot2, 1e-12);
}

TEST(CMArcGeometryTest, HalfCircleValueBelowItsCentre)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    EXPECT_NEAR(arc->GetValAt(1), -1, 1e-12);
    EXPECT_NEAR(arc->GetSlopeAt(1), 0.0, 1e-12);
}

TEST(CMArcGeometryTest, ShortChordKeepsTheOldCentre)
{
    auto arc = MakeArc(0, 0, 1e-8, 0, 1);
    // A marker value: CalcCenter must give up on the tiny chord before it writes to the centre.
    arc->center.x = 7;
    EXPECT_FALSE(arc->CalcCenter(true));
    EXPECT_EQ(arc->GetCenter().x, 7);
    EXPECT_FALSE(arc->IsGeometryValid());
}

TEST(CMArcGeometryTest, ChordBeyondTheDiameterHasNoArc)
{
    auto arc = MakeArc(0, 0, 3, 0, 1);
    // The chord of 3 exceeds the diameter of 2, so no circle of this curvature passes through both
    // ends.
    EXPECT_FALSE(arc->Update());
    EXPECT_FALSE(arc->IsChordWithinDiameter());
    double other = 0;
    // Minimum and maximum come back as an inverted, empty range, so merging them into the bounds
    // of other elements changes nothing.
    EXPECT_EQ(arc->GetMin(0, &other), num::kUnbounded);
    EXPECT_EQ(other, num::kUnbounded);
    EXPECT_EQ(arc->GetMax(1, nullptr), -num::kUnbounded);
    ExpectThrowsGeometry([&] { arc->GetAngleAt(); }, "Zero length arc", "CMLineStrip", "GetAngleAt()", 1);
    // The cast selects the C2DPoint overload, yet the error text names the double* form.
    ExpectThrowsGeometry([&] { arc->GetPoint(0.5, static_cast<C2DPoint*>(nullptr)); }, "Invalid Arc",
                         "CMArc", "GetPoint(double,double*)");
    C2DPoint p;
    arc->GetPoint(1.0, &p);  // the ends stay reachable
    ExpectPoint(p, 3, 0);
}

TEST(CMArcGeometryTest, SweepAcrossTheSeamAtPi)
{
    struct Case {
        double from, to, k, sweep;
    };
    // The plain difference of the end angles is -340 degrees in the first row and 340 in the
    // second. It has to be brought to the sign of the curvature by adding or subtracting a full
    // turn, giving 20 and -20. The last two rows cross angle 0, where the difference is already
    // right.
    const Case cases[] = {
        {170 * kDeg, -170 * kDeg, 1.0, 20 * kDeg},
        {-170 * kDeg, 170 * kDeg, -1.0, -20 * kDeg},
        {10 * kDeg, -10 * kDeg, -1.0, -20 * kDeg},
        {-10 * kDeg, 10 * kDeg, 1.0, 20 * kDeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        auto arc = MakeArc(std::cos(c.from), std::sin(c.from), std::cos(c.to), std::sin(c.to), c.k);
        ASSERT_TRUE(arc->Update());
        ExpectPoint(arc->GetCenter(), 0, 0);
        EXPECT_NEAR(arc->GetAngleAt(), c.sweep, 1e-9);
        EXPECT_NEAR(arc->GetLength(), 20 * kDeg, 1e-9);
    }
}

TEST(CMArcGeometryTest, ExtremesFollowTheArcNotTheCircle)
{
    auto arc = MakeArc(std::cos(170 * kDeg), std::sin(170 * kDeg), std::cos(-170 * kDeg),
                       std::sin(-170 * kDeg), 1.0);
    double other = 9;
    // The arc spans 170 to 190 degrees. Its greatest x is at an end, not at the circle's 1, while
    // its least x is the circle's own extreme at (-1, 0), inside the sweep.
    EXPECT_NEAR(arc->GetMax(0, &other), std::cos(170 * kDeg), 1e-12);
    EXPECT_NEAR(arc->GetMin(0, &other), -1.0, 1e-12);
    EXPECT_NEAR(other, 0.0, 1e-12);
    EXPECT_NEAR(arc->GetMax(1, nullptr), std::sin(170 * kDeg), 1e-12);
    // The tangent is vertical at 180 degrees, so one x can have two y values; y itself only falls
    // along the arc, so x is a function of y.
    EXPECT_FALSE(arc->IsGraph(0));
    EXPECT_TRUE(arc->IsGraph(1));
}

TEST(CMArcGeometryTest, UnprojectableArcRaises)
{
    auto flat = MakeArc(0, 0, 2, 0, 1.0);  // vertical tangents at its ends only
    EXPECT_TRUE(flat->IsGraph(0));
    EXPECT_FALSE(flat->IsGraph(1));
    auto tall = MakeArc(0, -1, 0, 1, 1.0);  // passes x = 1 with a vertical tangent inside
    // At x = 0.5 this arc has a point below and a point above the x axis, so there is no single
    // value to return.
    ExpectThrowsGeometry([&] { tall->GetValAt(0.5); }, "Unprojectable arc", "CMArc", "GetValAt(double)");
}

TEST(CMArcGeometryTest, PositionCodesOnTheHalfCircle)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    struct Case {
        C2DPoint p;
        int locate;
        int side;
    };
    // The arc covers only the lower half of the circle. (1, 1) is on the circle but outside the
    // sweep, so it counts as beyond the end rather than on the arc. Travel is counter-clockwise,
    // which puts the inside of the circle on the left.
    const Case cases[] = {
        {C2DPoint(1, -1), position::kOnArc, position::kOnArc},
        {C2DPoint(1, 1), position::kBeyondEnd, position::kBeyondEnd},
        {C2DPoint(1, -0.5), position::kLeft, position::kLeft},
        {C2DPoint(1, -3), position::kRight, position::kRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arc->LocatePoint(c.p), c.locate) << c.p.y;
        EXPECT_EQ(arc->LocatePointSide(c.p), c.side) << c.p.y;
    }
    arc->Reverse();  // clockwise now: inside the circle is right of the direction of travel
    EXPECT_EQ(arc->LocatePointSide(C2DPoint(1, -0.5)), position::kRight);
    EXPECT_EQ(arc->LocatePointSide(C2DPoint(1, -3)), position::kLeft);
}

TEST(CMArcGeometryTest, DistanceFromTheCentreOfAClockwiseArcRaisesAndLeavesItAsItWas)
{
    auto arc = MakeArc(2, 0, 0, 0, -1);
    ASSERT_TRUE(arc->Update());
    // Every point of the arc is equally far from its centre, so there is no nearest one. The
    // checks after the throw catch an arc left reversed or otherwise altered when the error leaves
    // Dist early.
    ExpectThrowsGeometry([&] { arc->Dist(C2DPoint(1, 0), nullptr, false); },
                         "Dist Arc to point in center not exist", "CMArc", "Dist(C2DPoint&,C2DPoint*,bool)");
    EXPECT_EQ(arc->GetCurvature(), -1);
    ExpectPoint(*arc->GetStart(), 2, 0, 0);
    ExpectPoint(*arc->GetEnd(), 0, 0, 0);
}

TEST(CMArcGeometryTest, DistanceToAZeroLengthArcRaises)
{
    auto arc = MakeArc(1, 1, 1, 1, 0);
    ExpectThrowsGeometry([&] { arc->Dist(C2DPoint(0, 0), nullptr, false); },
                         "Attempted projection on a zero length arc", "CMArc", "Dist(C2DPoint&,C2DPoint*,bool)");
}

TEST(CMArcGeometryTest, DistancesAndParametersOfAClockwiseArc)
{
    // Clockwise from (0, 0) to (2, 0) over the top of the circle about (1, 0).
    auto arc = MakeArc(0, 0, 2, 0, -1);
    struct Case {
        C2DPoint p;
        bool relative;
        double dist;
        double nx, ny;
    };
    // (1, 3) is 3 from the centre, less the radius 1 gives 2, with the nearest point at the top
    // (1, 1). In relative mode the output holds -1 in x and the arc parameter in y: 0.5 for the
    // top, and 1 or 0 for points past an end.
    const Case cases[] = {
        {C2DPoint(1, 3), false, 2.0, 1, 1},
        {C2DPoint(1, 3), true, 2.0, -1, 0.5},
        {C2DPoint(3, -1), true, std::sqrt(2.0), -1, 1},   // beyond the end
        {C2DPoint(-1, -1), true, std::sqrt(2.0), -1, 0},  // before the start
        {C2DPoint(3, -1), false, std::sqrt(2.0), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.x);
        C2DPoint nearest;
        EXPECT_NEAR(arc->Dist(c.p, &nearest, c.relative), c.dist, 1e-9);
        ExpectPoint(nearest, c.nx, c.ny);
    }
    // With the last argument true, -1 replaces the distance for a point past the end, and also for
    // (1, 8), although its nearest point (1, 1) is on the arc, 7 away.
    EXPECT_EQ(arc->Dist(C2DPoint(3, -1), nullptr, false, true), -1.0);
    EXPECT_EQ(arc->Dist(C2DPoint(1, 8), nullptr, false, true), -1.0);
    EXPECT_EQ(arc->GetCurvature(), -1);
}

TEST(CMArcGeometryTest, IntersectionWithAStraightLine)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    auto vertical = MakeLine(1, -2, 1, 2);
    C2DPoint out[2];
    // The line also meets the full circle at (1, 1), which the arc does not cover, so one hit
    // remains.
    EXPECT_EQ(arc->IntersectLine(vertical.get(), out), 1);
    ExpectPoint(out[0], 1, -1);

    auto horizontal = MakeLine(-1, -0.5, 3, -0.5);
    EXPECT_EQ(arc->IntersectLine(horizontal.get(), out), 2);
    // Half a unit below the centre, the circle is sqrt(1 - 0.25) wide to either side. The hits are
    // expected in order of increasing x.
    const double w = std::sqrt(0.75);
    ExpectPoint(out[0], 1 - w, -0.5);
    ExpectPoint(out[1], 1 + w, -0.5);

    auto above = MakeLine(-1, 0.5, 3, 0.5);
    EXPECT_EQ(arc->IntersectLine(above.get(), out), 0);
}

TEST(CMArcGeometryTest, SampleCoordsOfAHalfCircle)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    DoubleArray values;
    ASSERT_TRUE(arc->SampleCoords(0.3, values));
    // The length pi over the step 0.3 is 10.47, rounded up to 11 equal intervals and so 12 values.
    // They are x coordinates at equal angles, not at equal x distances.
    ASSERT_EQ(values.GetSize(), 12);
    EXPECT_NEAR(values[0], 0.0, 1e-12);
    EXPECT_NEAR(values[11], 2.0, 1e-12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(values[i], 1.0 - std::cos(num::kPi * i / 11), 1e-9);
    }
}

TEST(CMArcGeometryTest, SampleCoordsRefusesAZeroStepAndShortChords)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    DoubleArray values;
    EXPECT_FALSE(arc->SampleCoords(0.0, values));
    EXPECT_FALSE(arc->SampleCoords(1e-11, values));
    EXPECT_EQ(values.GetSize(), 0);
    // The step is shorter than this chord, so the refusal comes from the chord's length.
    auto tiny = MakeArc(0, 0, 0.009, 0, 1);
    EXPECT_FALSE(tiny->SampleCoords(0.001, values));
}

TEST(CMArcGeometryTest, NormalsAndDirectionsFollowTheTravel)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    C2DPoint n;
    arc->GetNormalAt(0.5, n);
    // At the lowest point travel is along +x, and the normal points up, to the left of travel and
    // towards the centre.
    ExpectPoint(n, 0, 1);
    C2DPoint d;
    EXPECT_TRUE(arc->GetDirection(0.5, &d));
    ExpectPoint(d, 1, 0);
    SMat tangent;
    arc->GetTangentAt(0.5, tangent);
    EXPECT_NEAR(tangent(1), 1.0, 1e-12);
    EXPECT_NEAR(tangent(2), 0.0, 1e-12);
}

TEST(CMArcGeometryTest, CircleAndParameterRanges)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.5);
    C2DCircle c;
    ASSERT_TRUE(arc->GetCircle(c));
    EXPECT_DOUBLE_EQ(c.radius, 2.0);
    Interval range;
    // The parameter is picked by the address of its field. A chord of 2 needs a radius of at least
    // 1, so the curvature must stay within -1 and 1.
    arc->GetParamRange(&arc->curvature, range);
    EXPECT_DOUBLE_EQ(range.min, -1.0);
    EXPECT_DOUBLE_EQ(range.max, 1.0);
    arc->GetParamRange(&arc->GetEnd()->x, range);  // diameter 4, no rise: within 4 of the start
    EXPECT_DOUBLE_EQ(range.min, -4.0);
    EXPECT_DOUBLE_EQ(range.max, 4.0);
}
