/*
 * Checks the edits of a planar arc held as two end points and a signed curvature, positive for
 * counter-clockwise and zero for straight. The chord must not exceed the diameter, so edits that
 * would break this are refused, clamped or turned into a half circle. An accepted edit marks the
 * arc modified and, when asked to save, leaves one state on the stack for a later Revert; a
 * refused or idle edit leaves neither. The centre and angles are derived from points and
 * curvature, and Update computes them.
 */
#include <cmath>

#include "AngularRanges.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"

using namespace elem2d_test;

TEST(CMArcEditTest, CurvatureWithinToleranceIsNoChange)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.5);
    // The difference of 5e-11 is below the tolerance, so no state stays on the stack although
    // saving was asked for.
    EXPECT_FALSE(arc->SetCurvature(0.5 + 5e-11, true));
    EXPECT_EQ(arc->GetStateCount(), 0);
    EXPECT_FALSE(arc->IsModified());
}

TEST(CMArcEditTest, RefusedCurvatureRestoresTheArc)
{
    auto arc = MakeArc(0, 0, 1, 0, 0.5);
    ASSERT_TRUE(arc->Update());
    const C2DPoint centre = arc->GetCenter();
    EXPECT_FALSE(arc->SetCurvature(5, true));  // diameter 0.4 < chord 1
    EXPECT_EQ(arc->GetCurvature(), 0.5);
    EXPECT_TRUE(arc->IsGeometryValid());
    // Compared with zero tolerance: a refusal has to bring back the very centre from before.
    ExpectPoint(arc->GetCenter(), centre.x, centre.y, 0);
    EXPECT_FALSE(arc->IsModified());
    EXPECT_EQ(arc->GetStateCount(), 0);
}

// A refusal must not close an earlier accepted edit that the owner has not closed yet.
TEST(CMArcEditTest, RefusalKeepsAnEarlierAcceptedEdit)
{
    auto arc = MakeArc(0, 0, 1, 0, 0.5);
    ASSERT_TRUE(arc->SetCurvature(1.0, true));
    ASSERT_TRUE(arc->IsModified());
    ASSERT_EQ(arc->GetStateCount(), 1);
    // Tries the refusal with and without saving; in both cases the one state left must be the
    // earlier edit's, so Revert goes back to 0.5 and not to 1.0.
    for (bool save : {true, false}) {
        EXPECT_FALSE(arc->SetCurvature(5, save));
        EXPECT_TRUE(arc->IsModified());
        EXPECT_EQ(arc->GetStateCount(), 1);
    }
    arc->Revert();
    EXPECT_EQ(arc->GetCurvature(), 0.5);
}

// The curvature is 2 * sin(sweep / 2) / chord. Over the chord of 2, a sweep of pi gives 1. The
// sweep carries no direction, so the old sign is kept and a straight line becomes
// counter-clockwise.
TEST(CMArcEditTest, SweepSetsTheCurvatureWithItsSign)
{
    struct Case {
        double oldK, sweep, expectedK;
        bool changed;
    };
    const Case cases[] = {
        {0.5, num::kPi, 1.0, true},
        {-0.5, num::kPi, -1.0, true},
        {0.0, num::kPi / 2, 2 * std::sin(num::kPi / 4) / 2, true},
        {0.0, 0.0, 0.0, false},
        {0.3, 0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        auto arc = MakeArc(0, 0, 2, 0, c.oldK);
        EXPECT_EQ(arc->SetSweep(c.sweep, false), c.changed);
        EXPECT_NEAR(arc->GetCurvature(), c.expectedK, 1e-9);
    }
}

// Returns 1 for a change, 0 for none and -1 for a refusal. Over a chord of 2 the half circle
// reaches a depth of 1: (1, -1) just fits with curvature 1, while (1, -3) is out of reach.
TEST(CMArcEditTest, MoveThroughCases)
{
    struct Case {
        double k;
        C2DPoint p;
        int result;
        double expectedK;
    };
    const Case cases[] = {
        {0.0, C2DPoint(1, -1), 1, 1.0},    // bends below the chord: counter-clockwise
        {0.0, C2DPoint(1, 1), 1, -1.0},    // above: clockwise
        {0.5, C2DPoint(1, 0), 1, 0.0},     // on the chord: straight again
        {0.0, C2DPoint(1, 0), 0, 0.0},     // already straight
        {0.0, C2DPoint(1, -3), -1, 0.0},   // would need more than a half circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.y);
        auto arc = MakeArc(0, 0, 2, 0, c.k);
        arc->Update();
        EXPECT_EQ(arc->MoveThrough(c.p, true), c.result);
        EXPECT_NEAR(arc->GetCurvature(), c.expectedK, 1e-9);
        // Only a change leaves this call's saved state behind.
        EXPECT_EQ(arc->GetStateCount(), c.result == 1 ? 1 : 0);
    }
}

// Curvature 1 over this chord is the half circle about (1, 0), whose lowest point is (1, -1).
TEST(CMArcEditTest, MoveThroughAPointOfTheArcDoesNothing)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    arc->Update();
    EXPECT_EQ(arc->MoveThrough(C2DPoint(1, -1), true), 0);
    EXPECT_EQ(arc->GetStateCount(), 0);
    EXPECT_FALSE(arc->IsModified());
}

// Where MoveThrough refuses, PassThrough settles for the largest allowed bend on the point's side.
// The middle then lies at height 1 or -1, not at the requested 3 or -3.
TEST(CMArcEditTest, PassThroughOutsideMakesAHalfCircleTowardsThePoint)
{
    for (double y : {3.0, -3.0}) {
        auto arc = MakeArc(0, 0, 2, 0, 0.2);
        arc->Update();
        EXPECT_EQ(arc->MoveThrough(C2DPoint(1, y), true), -1);
        EXPECT_EQ(arc->PassThrough(C2DPoint(1, y), true), 1);
        EXPECT_DOUBLE_EQ(std::fabs(arc->GetCurvature()), 1.0);
        C2DPoint mid;
        arc->GetPoint(0.5, &mid);
        ExpectPoint(mid, 1, y > 0 ? 1 : -1);
    }
}

// Reversing negates the curvature and swaps the ends and their angles. The comparisons are exact,
// so two reversals may not leave even a rounding difference.
TEST(CMArcEditTest, ReverseTwiceGivesTheSameArc)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.7);
    arc->Update();
    const double a0 = arc->GetAngleStart();
    C2DPoint* s = arc->GetStart();
    arc->Reverse();
    EXPECT_EQ(arc->GetCurvature(), -0.7);
    EXPECT_EQ(arc->GetStart(), arc->GetPointRef(true));
    EXPECT_EQ(arc->GetAngleEnd(), a0);
    arc->Reverse();
    EXPECT_EQ(arc->GetCurvature(), 0.7);
    EXPECT_EQ(arc->GetStart(), s);
    EXPECT_EQ(arc->GetAngleStart(), a0);
}

// Curvature 1/2 from (0, 0) to (2, 0): centre (1, sqrt 3), radius 2, running counter-clockwise
// from -120 to -60 degrees. Reversed it runs clockwise over the same points.
TEST(CMArcEditTest, AReversedArcPassesTheSamePoints)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.5);
    ASSERT_TRUE(arc->Update());
    arc->Reverse();
    ExpectPoint(arc->GetCenter(), 1, std::sqrt(3.0), 1e-12);
    const double degree = num::kPi / 180.0;
    for (double t : {0.0, 0.25, 0.5, 1.0}) {
        const double angle = (-60.0 - 60.0 * t) * degree;
        C2DPoint p;
        arc->GetPoint(t, &p);
        ExpectPoint(p, 1 + 2 * std::cos(angle), std::sqrt(3.0) + 2 * std::sin(angle), 1e-12);
    }
}

// The centre belongs to the end points and curvature it was computed from: sharing new ones
// recomputes it. Radius 2 over the chord (0, 0)-(2, 2) turns about (0, 2); curvature -1/2 over
// (0, 0)-(2, 0) about (1, -sqrt 3).
TEST(CMArcEditTest, SharingPointsOrCurvatureRecomputesTheCentre)
{
    // These three own the points that the borrowing arc below uses, so they have to outlive it.
    auto first = MakeLine(0, 0, 2, 0);
    auto diagonal = MakeLine(0, 0, 2, 2);
    auto mirrored = MakeArc(0, 0, 2, 0, -0.5);
    struct Case {
        const char* name;
        CMLine* other;
        int mode;
        C2DPoint centre;
        C2DPoint middle;
    };
    const Case cases[] = {
        {"new end points", diagonal.get(), 3, C2DPoint(0, 2), C2DPoint(std::sqrt(2.0), 2 - std::sqrt(2.0))},
        {"new curvature", mirrored.get(), 0, C2DPoint(1, -std::sqrt(3.0)), C2DPoint(1, 2 - std::sqrt(3.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMArc arc;  // borrows the points it is given
        arc.SharePoints(first.get(), 3);
        arc.curvature = 0.5;
        // The curvature was written directly to the field, so the centre has to be computed here
        // before it can go stale.
        ASSERT_TRUE(arc.Update());
        arc.SharePoints(c.other, c.mode);
        EXPECT_TRUE(arc.IsGeometryValid());
        ExpectPoint(arc.GetCenter(), c.centre.x, c.centre.y, 1e-12);
        C2DPoint middle;
        arc.GetPoint(0.5, &middle);
        ExpectPoint(middle, c.middle.x, c.middle.y, 1e-12);
    }
}

// The curvature follows the chord so that the sweep stays: the half circle over chord 2 has
// curvature 1, and over chord 4 it has 0.5. Moving to the same place again returns 0, and an arc
// without points returns -1.
TEST(CMArcEditTest, MovingAnEndKeepsTheSweep)
{
    auto arc = MakeArc(0, 0, 2, 0, 1);
    const double sweep = arc->GetAngleAt();
    EXPECT_EQ(arc->MovePoint(false, C2DPoint(4, 0), true), 1);
    EXPECT_NEAR(arc->GetAngleAt(), sweep, 1e-9);
    EXPECT_NEAR(arc->GetCurvature(), 0.5, 1e-9);
    EXPECT_TRUE(arc->IsModified());
    EXPECT_EQ(arc->MovePoint(false, C2DPoint(4, 0), true), 0);
    CMArc bare;
    EXPECT_EQ(bare.MovePoint(true, C2DPoint(1, 1), false), -1);
}

// The capacity reads -1 until the first push. The edit does not save, so the pushed state is the
// only way back to 0.5; a second restore finds nothing changed and returns false.
TEST(CMArcEditTest, StateStackRestoresCurvatureAndCentre)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.5);
    arc->Update();
    EXPECT_EQ(arc->GetStateCapacity(), -1);
    arc->PushState();
    EXPECT_EQ(arc->GetStateCapacity(), 2);
    arc->SetCurvature(1.0, false);
    EXPECT_TRUE(arc->RestoreIfChanged());
    EXPECT_EQ(arc->GetCurvature(), 0.5);
    EXPECT_NEAR(arc->GetCenter().y, std::sqrt(3.0), 1e-12);
    EXPECT_FALSE(arc->RestoreIfChanged());
}

TEST(CMArcEditTest, ClampAndCopy)
{
    // Curvature -1 means a diameter of 2, too short for the chord of 3. Clamping keeps the sign
    // and gives a magnitude of 2 / 3.
    auto arc = MakeArc(0, 0, 3, 0, -1);
    EXPECT_TRUE(arc->ClampToHalfCircle());
    EXPECT_NEAR(arc->GetCurvature(), -1 / 1.5, 1e-12);
    EXPECT_FALSE(arc->ClampToHalfCircle());

    CMArc copy;
    arc->CopyTo(&copy);
    // The copy uses the same point objects as its source, unlike the owning arc below.
    EXPECT_EQ(copy.GetStart(), arc->GetStart());
    EXPECT_NEAR(copy.GetCurvature(), arc->GetCurvature(), 1e-15);

    auto other = MakeArc(0, 0, 3, 0, 0.2);
    EXPECT_TRUE(other->Assign(arc.get()));
    EXPECT_EQ(other->GetCurvature(), arc->GetCurvature());
    ExpectPoint(*other->GetEnd(), 3, 0, 0);
    EXPECT_NE(other->GetEnd(), arc->GetEnd());  // an owning arc copies coordinates, not points
    EXPECT_FALSE(copy.Assign(arc.get()));       // same point objects, same curvature
}

// The start stays fixed, and each coordinate of the end may move while the other is held. With
// diameter 4 and y = 0, x runs from -4 to 4; with x held at 2, y reaches sqrt(16 - 4) = sqrt(12).
TEST(CMArcEditTest, EndRangesKeepTheChordWithinTheDiameter)
{
    auto arc = MakeArc(0, 0, 2, 0, 0.5);  // diameter 4
    AngularRanges ranges;
    arc->GetEndAngularRanges(false, ranges);
    EXPECT_NEAR(ranges.GetRange(0).min, -4, 1e-9);
    EXPECT_NEAR(ranges.GetRange(0).max, 4, 1e-9);
    EXPECT_NEAR(ranges.GetRange(1).min, -std::sqrt(12.0), 1e-9);
    EXPECT_NEAR(ranges.GetRange(1).max, std::sqrt(12.0), 1e-9);

    auto straight = MakeArc(0, 0, 2, 0, 0);
    straight->GetEndAngularRanges(false, ranges);
    // A straight line has no diameter to respect, so its end is unrestricted.
    EXPECT_TRUE(ranges.GetRange(0).IsFull());

    // Two arcs at a joint: each coordinate takes what both allow.
    auto next = MakeArc(2, 0, 3, 0, 1.0);  // diameter 2 about its end (3, 0)
    // The first arc allows x from -4 to 4 and the second 1 to 5, two units around its far end at
    // 3; together they leave 1 to 4.
    arc->GetJointAngularRanges(next.get(), ranges);
    EXPECT_NEAR(ranges.GetRange(0).min, 1, 1e-9);
    EXPECT_NEAR(ranges.GetRange(0).max, 4, 1e-9);
}
