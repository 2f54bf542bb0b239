/*
 * Exercises the 2D point both as a vector and as an element with a history. The vector tests cover
 * lengths, turns and angles, with near-zero vectors either raising a geometry error or returning a
 * failure value, depending on the operation. The element tests follow the modified flag and the
 * state stack: a state is pushed before a change and can later be restored or dropped. A tolerance
 * around 1e-10 decides what counts as equal, collinear or zero throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AngularRanges.h"
#include "C2DPoint.h"
#include "CGeometryException.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"

using elem2d_test::ExpectGeometryError;

// The coordinate is still a finite double, but its square is not. Length answers with the
// unbounded marker in that case, while Length2 lets the infinity through.
TEST(C2DPointTest, LengthGuardsAgainstOverflow)
{
    C2DPoint p(1.65e308, 0.0);
    EXPECT_EQ(p.Length(), num::kUnbounded);
    EXPECT_TRUE(std::isinf(p.Length2()));
    EXPECT_DOUBLE_EQ(C2DPoint(3, 4).Length(), 5.0);
}

TEST(C2DPointTest, TurnSignTreatsTheToleranceAsCollinear)
{
    const C2DPoint o(0, 0);
    EXPECT_EQ(o.TurnSign(C2DPoint(1, 0), C2DPoint(2, 0)), 0.0);
    // The second point is off the line by 1e-10, which still counts as collinear. A
    // counterclockwise turn gives 1 and a clockwise one -1.
    EXPECT_EQ(o.TurnSign(C2DPoint(1, 0), C2DPoint(0, 1e-10)), 0.0);
    EXPECT_EQ(o.TurnSign(C2DPoint(1, 0), C2DPoint(0, 1)), 1.0);
    EXPECT_EQ(o.TurnSign(C2DPoint(1, 0), C2DPoint(0, -1)), -1.0);
}

// Exact comparison is intended: a cosine just one rounding step below 1 would already give an acos
// of about 1.5e-8 instead of 0.
TEST(C2DPointTest, AngleOfParallelAndOppositeVectorsIsExact)
{
    EXPECT_EQ(C2DPoint(1, 1).Angle(C2DPoint(2, 2)), 0.0);
    EXPECT_EQ(C2DPoint(1, 1).Angle(C2DPoint(-3, -3)), num::kPi);
    EXPECT_NEAR(C2DPoint(1, 0).Angle(C2DPoint(0, 5)), num::kPi / 2, 1e-14);
}

TEST(C2DPointTest, AngleAtAPointClampsNearlyParallelDirections)
{
    // Rounding pushes the cosine of these two directions beyond 1.
    const C2DPoint at(0.1, 0.1);
    // Both directions have slope 3. Without clamping, acos of a value above 1 would be NaN; the
    // loose 1e-7 allows for acos magnifying rounding errors near 1.
    const double a = at.Angle(C2DPoint(0.8, 2.2), C2DPoint(0.4, 1.0));
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, 0.0, 1e-7);
    EXPECT_NEAR(at.Angle(C2DPoint(1.1, 0.1), C2DPoint(-0.9, 0.1)), num::kPi, 1e-7);
}

// Oriented angles are positive counterclockwise, and a half turn is reported as pi, not -pi.
TEST(C2DPointTest, OrientedAngleCases)
{
    struct Case {
        C2DPoint to;
        double expected;
    };
    const Case cases[] = {
        {C2DPoint(0, 1), num::kPi / 2},
        {C2DPoint(0, -1), -num::kPi / 2},
        {C2DPoint(-1, 0), num::kPi},
        {C2DPoint(1, 1), num::kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(C2DPoint(1, 0).GetAngleOriented(c.to), c.expected, 1e-12) << c.to.x << "," << c.to.y;
    }
    // This vector lies just below the negative x axis, where a plain atan2 would give nearly -pi.
    // Within the tolerance the result must stay on the positive side, so that rounding cannot flip
    // the sign of a half turn.
    const double nearSeam = C2DPoint(1, 0).GetAngleOriented(C2DPoint(-1, -1e-12));
    EXPECT_GT(nearSeam, 0.0);
    EXPECT_NEAR(nearSeam, num::kPi, 1e-11);
}

TEST(C2DPointTest, AngleOperationsRaiseOnZeroVectors)
{
    try {
        C2DPoint(0, 0).Angle(C2DPoint(1, 0));
        // FAIL leaves the test at once, so a call that does not throw cannot pass unnoticed.
        FAIL();
    } catch (const CGeometryException& e) {
        ExpectGeometryError(e, "One of vectors has zero length", "C2DPoint", "Angle");
    }
    try {
        // With three points the receiver is the vertex. It coincides with the first point, so the
        // first direction has no length.
        C2DPoint(1, 1).Angle(C2DPoint(1, 1), C2DPoint(2, 1));
        FAIL();
    } catch (const CGeometryException& e) {
        ExpectGeometryError(e, "zero vector in Angle()", "C2DPoint", "Angle");
    }
    try {
        // A length of 1e-11 is not zero but is treated as such.
        C2DPoint(1, 0).GetAngleOriented(C2DPoint(1e-11, 0));
        FAIL();
    } catch (const CGeometryException& e) {
        ExpectGeometryError(e, "zero vector for Angle()", "C2DPoint", "GetAngleOriented");
    }
}

// Unlike the angle operations, these do not raise. The caller has to check the result, and can
// rely on the coordinates being kept.
TEST(C2DPointTest, ZeroVectorsReportFailureAndStayUnchanged)
{
    C2DPoint p(1e-11, 0);
    EXPECT_FALSE(p.Normalize());
    EXPECT_FALSE(p.CartesianToPolar());
    EXPECT_EQ(p.GetPolarAngle(), num::kUnbounded);
    EXPECT_EQ(p.x, 1e-11);
}

TEST(C2DPointTest, PolarRoundTripAndRotation)
{
    C2DPoint p(0, 2);
    ASSERT_TRUE(p.CartesianToPolar());
    // In polar form x holds the radius and y the angle in radians.
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, std::atan2(2.0, 0.0));
    C2DPoint q(1, 0);
    EXPECT_TRUE(q.Rotate(num::kPi / 2));
    EXPECT_NEAR(q.x, 0.0, 1e-12);
    EXPECT_NEAR(q.y, 1.0, 1e-12);
}

TEST(C2DPointTest, EqualityUsesTheToleranceInclusively)
{
    EXPECT_TRUE(C2DPoint(1, 1).IsEqual(C2DPoint(1 + 0.5e-10, 1)));
    EXPECT_FALSE(C2DPoint(1, 1).IsEqual(C2DPoint(1 + 2e-10, 1)));
    C2DPoint polar(1, 1);
    // Equal numbers are not enough: a polar point never equals a cartesian one here.
    polar.cartesian = 0;
    EXPECT_FALSE(C2DPoint(1, 1).IsEqual(polar));
    EXPECT_TRUE(C2DPoint(2, 3) != 2.0);
    EXPECT_FALSE(C2DPoint(2, 2) != 2.0);
}

TEST(C2DPointTest, SetXYWithTheStoredValuesChangesNothing)
{
    C2DPoint p(1, 2);
    EXPECT_FALSE(p.SetXY(1, 2));
    EXPECT_FALSE(p.IsModified());
    EXPECT_TRUE(p.SetXY(1, 3));
    EXPECT_TRUE(p.IsModified());
    // SetXY marks the point but records no state; a caller that wants to undo must push one first.
    EXPECT_EQ(p.GetStateCount(), 0);
}

// Moving by 1e-11 is no move, so no state is spent on it, but the flag of the target is taken over
// all the same.
TEST(C2DPointTest, MoveToWithinToleranceSavesNothingButCopiesTheFlag)
{
    C2DPoint p(1, 2);
    C2DPoint target(1 + 1e-11, 2);
    target.flag = '0';
    EXPECT_FALSE(p.MoveTo(target, true));
    EXPECT_EQ(p.GetStateCount(), 0);
    EXPECT_EQ(p.flag, '0');
    EXPECT_FALSE(p.IsModified());

    EXPECT_TRUE(p.MoveTo(C2DPoint(5, 6), true));
    EXPECT_EQ(p.GetStateCount(), 1);
    EXPECT_TRUE(p.IsModified());
    p.PopState();
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
}

TEST(C2DPointTest, StateStackGrowsAndRestores)
{
    C2DPoint p(0, 0);
    EXPECT_EQ(p.GetStateCapacity(), -1);
    // Pushing before each change leaves (0, 0), (1, 1) and (2, 2) on the stack, with (3, 3) live.
    for (int i = 1; i <= 3; ++i) {
        p.PushState();
        p.SetXY(i, i);
    }
    EXPECT_EQ(p.GetStateCount(), 3);
    EXPECT_EQ(p.GetStateCapacity(), 4);
    // Restoring takes (2, 2) off the stack into the live point; DropState below discards a state
    // and leaves the live point alone.
    EXPECT_TRUE(p.RestoreIfChanged());
    EXPECT_EQ(p.x, 2.0);
    EXPECT_EQ(p.GetStateCount(), 2);
    EXPECT_TRUE(p.DropState());  // the live (2, 2) differs from the dropped (1, 1)
    EXPECT_EQ(p.x, 2.0);
    p.ClearStates();
    EXPECT_EQ(p.GetStateCount(), 0);
    EXPECT_FALSE(p.DropState());
}

// The history stays with the original: a copy takes the coordinates, the flag and the cartesian
// setting, but cannot be popped back to earlier values.
TEST(C2DPointTest, CopyHasAnEmptyStateStack)
{
    C2DPoint p(1, 2);
    p.flag = '0';
    p.PushState();
    C2DPoint copy(p);
    EXPECT_EQ(copy.GetStateCount(), 0);
    EXPECT_EQ(copy.flag, '0');
    EXPECT_EQ(copy.y, 2.0);
    EXPECT_TRUE(copy.IsCartesian());
}

TEST(C2DPointTest, IdentityAndAngularRanges)
{
    C2DPoint p;
    EXPECT_EQ(p.GetElemType(), 2);
    EXPECT_STREQ(static_cast<LPCSTR>(p.GetTypeName()), "2D Point");
    AngularRanges set;
    p.GetAngularRanges(set);
    EXPECT_EQ(set.GetCount(), 1);
    // A point gives one range that covers the full turn.
    EXPECT_TRUE(set.GetAt(0).IsFull());
}
