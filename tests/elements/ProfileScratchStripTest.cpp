#include <gtest/gtest.h>

#include <cmath>

#include "NumericConstants.h"
#include "ProfileScratchStrip.h"
#include "ProfileTestSupport.h"

using profile_test::MakeAxis;
using profile_test::SetKnotValues;

namespace {

constexpr int kBefore = ProfileScratchStrip::kBefore;
constexpr int kAfter = ProfileScratchStrip::kAfter;

}  // namespace

// The registration may run more than once; the strip must still be the two arcs chained once.
TEST(ProfileScratchStripTest, HoldsTwoArcsSharingOneJoint)
{
    CProfile::InitScratchStrip();
    CProfile::InitScratchStrip();
    ProfileScratchStrip& scratch = ProfileScratchStrip::Get();
    CMLineStrip& strip = scratch.GetStrip();
    CMArc& first = scratch.GetArc(kBefore);
    CMArc& second = scratch.GetArc(kAfter);

    ASSERT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetHead(), &first);
    EXPECT_EQ(strip.GetTail(), &second);
    ASSERT_NE(first.GetEnd(), nullptr);
    EXPECT_EQ(first.GetEnd(), second.GetStart());
    EXPECT_EQ(&scratch.GetJoint(), first.GetEnd());
    EXPECT_NE(first.GetStart(), second.GetEnd());

    const CJointList& joints = strip.GetJoints();
    ASSERT_EQ(joints.GetCount(), 3);
    POSITION pos = joints.GetHeadPosition();
    for (const C2DPoint* expected : {first.GetStart(), first.GetEnd(), second.GetEnd()}) {
        EXPECT_EQ(joints.GetNext(pos), expected);
    }
    EXPECT_TRUE(first.OwnsPoints());
    EXPECT_FALSE(second.OwnsPoints());
    EXPECT_FALSE(strip.IsClosed());
    EXPECT_TRUE(strip.IsValid());
}

// Arcs over knots 0, 4, 8, the second with curvature -0.2. Moving the joint keeps each arc's
// sweep 2 asin(k d / 2), so k d stays fixed: a chord of 4 that becomes 5 (a rise of 3 over 4)
// scales the curvature by 4/5, one of 5 that becomes 4 by 5/4.
TEST(ProfileScratchStripTest, SmoothJointKeepsBothSweeps)
{
    struct Case {
        const char* name;
        int mode;
        double values[3];
        double k0;
        double target;
        double scratchJoint;  // where the joint goes in the (z, value) plane
        double newK0, newK1;
    };
    const double k1 = -0.2;
    const double belowSeam = 6.0 - num::kTwoPi;  // the angle 6 seen in (-pi, pi]
    const Case cases[] = {
        {"rise on flat arcs", CProfile::kPlainMode, {0.0, 0.0, 0.0}, 0.1, 3.0, 3.0, 0.08, -0.16},
        {"drop on flat arcs", CProfile::kPlainMode, {0.0, 0.0, 0.0}, 0.1, -3.0, -3.0, 0.08, -0.16},
        {"first chord shrinks", CProfile::kPlainMode, {3.0, 0.0, 0.0}, 0.08, 3.0, 3.0, 0.1, -0.16},
        {"angle rises across the seam", CProfile::kAngleMode, {3.0, 3.0, 3.0}, 0.1, belowSeam, 6.0, 0.08, -0.16},
    };
    auto axis = MakeAxis(8.0, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProfile p;
        ASSERT_TRUE(p.SetAxisAndInit(axis.get()));
        p.SetMode(c.mode);
        p.SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
        SetKnotValues(p, {c.values[0], c.values[1], c.values[2]});
        static_cast<CAxiArc*>(p.GetSegment(0))->SetCurvature(c.k0);
        static_cast<CAxiArc*>(p.GetSegment(1))->SetCurvature(k1);

        EXPECT_EQ(p.SetKnotValueAt(1, c.target, true), 1);
        EXPECT_NEAR(p.GetSegment(0)->GetCurvature(), c.newK0, 1e-12);
        EXPECT_NEAR(p.GetSegment(1)->GetCurvature(), c.newK1, 1e-12);
        EXPECT_NEAR(p.GetKnotValue(0), c.values[0], 1e-12);
        EXPECT_NEAR(p.GetKnotValue(1), c.target, 1e-12);
        EXPECT_NEAR(p.GetKnotValue(2), c.values[2], 1e-12);
        EXPECT_TRUE(p.IsConsistent(false));

        const C2DPoint& joint = ProfileScratchStrip::Get().GetJoint();
        EXPECT_NEAR(joint.x, 4.0, 1e-12);
        EXPECT_NEAR(joint.y, c.scratchJoint, 1e-12);
    }
}

// An angle is taken to the turn nearest the joint in one step, however many turns away it is
// given: the edit finishes and the knot holds a normal angle.
TEST(ProfileScratchStripTest, AngleManyTurnsAwayIsUnwrappedInOneStep)
{
    auto axis = MakeAxis(8.0, 2);
    CProfile p;
    ASSERT_TRUE(p.SetAxisAndInit(axis.get()));
    p.SetMode(CProfile::kAngleMode);
    p.SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
    SetKnotValues(p, {3.0, 3.0, 3.0});
    static_cast<CAxiArc*>(p.GetSegment(0))->SetCurvature(0.1);
    static_cast<CAxiArc*>(p.GetSegment(1))->SetCurvature(-0.2);

    EXPECT_EQ(p.SetKnotValueAt(1, 1e17, true), 1);  // whole turns no longer change a double here
    EXPECT_GT(p.GetKnotValue(1), -num::kPi);
    EXPECT_LE(p.GetKnotValue(1), num::kPi);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(0), 3.0);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(2), 3.0);
    EXPECT_TRUE(p.IsConsistent(false));
}
