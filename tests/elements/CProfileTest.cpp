/*
 * Checks CProfile, a function of z stored as knot values over an axis, with a line or an arc
 * segment on each interval. The tests build an axis, attach it with SetAxisAndInit, write the
 * knots through SetKnotValues and read back with GetValue, which goes through the segments. Edits
 * answer 1 for a change, 0 for none and -1 for an impossible request. Two pieces of state lie
 * outside the profiles: the current base in g_modelContext, which evaluation has to leave as it
 * was, and the scratch used by smooth-joint edits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "CAxiPointS1.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "ProfileTestSupport.h"

using profile_test::MakeAxis;
using profile_test::SetKnotValues;

namespace {

// The profile works on the raw axis pointer, so the axis is declared first: members are destroyed
// in reverse order and the axis outlives the profile. A failed assertion in SetUp keeps the test
// body from running on a profile without segments.
struct ProfileTest : ::testing::Test {
    std::unique_ptr<CAxiBase> axis = MakeAxis(10.0, 2);  // knots 0, 5, 10
    CProfile profile;
    void SetUp() override { ASSERT_TRUE(profile.SetAxisAndInit(axis.get())); }
};

}  // namespace

TEST_F(ProfileTest, InitialisedProfileIsConsistentAndZero)
{
    EXPECT_EQ(profile.GetSegmentCount(), 2);
    EXPECT_EQ(profile.GetKnotPointCount(), 3);
    EXPECT_TRUE(profile.IsConsistent(false));
    for (double z : {0.0, 2.5, 7.0, 10.0}) EXPECT_DOUBLE_EQ(profile.GetValue(z), 0.0);
    // This compares pointers, not values. Neighbouring segments share one joint point, which is
    // why two segments have three points and why a knot value written once holds on both sides.
    EXPECT_EQ(profile.GetSegment(0)->GetEnd(), profile.GetSegment(1)->GetStart());
}

TEST_F(ProfileTest, EvaluatesOverItsAxisAndRestoresTheCurrentBase)
{
    SetKnotValues(profile, {0.0, 10.0, 0.0});
    auto other = MakeAxis(1.0, 1);
    // The current base now ends at 1, so 2.5 and 7.5 can only be evaluated if the profile switches
    // to its own axis. There 2.5 is halfway from 0 to 5, giving 5.0. Afterwards the outer base
    // must be current again.
    AxiBaseScope outer(other.get());
    EXPECT_DOUBLE_EQ(profile.GetValue(2.5), 5.0);
    EXPECT_DOUBLE_EQ(profile.GetValue(7.5), 5.0);
    EXPECT_EQ(g_modelContext.axiBase, other.get());
}

TEST_F(ProfileTest, AngleProfileEvaluatesNormalised)
{
    profile.SetMode(CProfile::kAngleMode);
    // 3.5 lies past pi, so it has to be read back as 3.5 - 2 pi, about -2.783. The accepted range
    // is half open: pi itself may occur, -pi may not.
    SetKnotValues(profile, {3.0, 3.5, 3.5});
    for (double z = 0.0; z <= 10.0; z += 0.5) {
        const double v = profile.GetValue(z);
        EXPECT_GT(v, -num::kPi);
        EXPECT_LE(v, num::kPi);
    }
    EXPECT_NEAR(profile.GetValue(5.0), 3.5 - num::kTwoPi, 1e-9);
}

TEST_F(ProfileTest, SetModeKeepsStoredValuesInAnglePoints)
{
    // The values are stored before the mode changes and must survive the replacement of the points
    // by CAxiPointS1. 4.0 then reads as 4.0 - 2 pi, about -2.283. All knots are equal, so the
    // result at z 2 does not depend on how a segment crosses the seam.
    SetKnotValues(profile, {4.0, 4.0, 4.0});
    EXPECT_TRUE(profile.SetMode(CProfile::kAngleMode));
    // Asking for the mode already set reports that nothing changed.
    EXPECT_FALSE(profile.SetMode(CProfile::kAngleMode));
    EXPECT_TRUE(profile.IsConsistent(false));
    EXPECT_NE(dynamic_cast<CAxiPointS1*>(profile.GetKnotPoint(1)), nullptr);
    EXPECT_NEAR(profile.GetValue(2.0), 4.0 - num::kTwoPi, 1e-9);
}

TEST_F(ProfileTest, SetValueAtZSnapsToKnotsWithinOnePercent)
{
    struct Case {
        double z;
        double knot0, knot1;  // expected values afterwards
    };
    // Within 0.1 of knot 0 only the knot moves; 0.2 shifts segment 0 in parallel.
    const Case cases[] = {{0.05, 7.0, 0.0}, {-3.0, 7.0, 0.0}, {0.2, 7.0, 7.0}};
    // The snapping distance 0.1 is one percent of the axis length 10. At z 0.2 the old value is 0
    // and the wanted one 7, so both ends of segment 0 rise by 7. A z before the start, -3, acts on
    // knot 0 alone. The knots are zeroed for each case because the edits would otherwise add up.
    for (const Case& c : cases) {
        SetKnotValues(profile, {0.0, 0.0, 0.0});
        profile.SetModified(false);
        EXPECT_EQ(profile.SetValueAtZ(c.z, 7.0, false), 1) << c.z;
        EXPECT_DOUBLE_EQ(profile.GetKnotValue(0), c.knot0) << c.z;
        EXPECT_DOUBLE_EQ(profile.GetKnotValue(1), c.knot1) << c.z;
        EXPECT_TRUE(profile.IsConsistent(true)) << c.z;
    }
}

TEST_F(ProfileTest, KnotOutsideTheProfileIsImpossible)
{
    // Valid knots are 0 to 2, so 3 is the first index past the end. Intervals run only from 0 to
    // 1, which makes interval 2 impossible although knot 2 exists.
    for (int k : {-1, 3, 100}) EXPECT_EQ(profile.SetKnotValueAt(k, 1.0, true), -1) << k;
    CProfile noAxis;
    EXPECT_EQ(noAxis.SetKnotValueAt(0, 1.0, true), -1);
    EXPECT_EQ(profile.SetValueInInterval(2, 5.0, 1.0, true, false), -1);
}

TEST_F(ProfileTest, SetConstantFlattensArcs)
{
    // The index -1 stands for all segments. HasArcSegments still answers 1, so it is a flag and
    // not a count.
    profile.SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
    EXPECT_EQ(profile.HasArcSegments(), 1);
    // A real bend gives SetConstant something to flatten. With the knots at 2.0 but the curvature
    // kept, z 3 would read a value other than 2.0.
    static_cast<CAxiArc*>(profile.GetSegment(0))->SetCurvature(0.1);
    EXPECT_TRUE(profile.SetConstant(2.0));
    for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(profile.GetSegment(i)->GetCurvature(), 0.0);
    for (double z : {0.0, 3.0, 10.0}) EXPECT_DOUBLE_EQ(profile.GetValue(z), 2.0);
    EXPECT_TRUE(profile.IsConsistent(false));
}

// An axis without knots, or with one, has no interval to hold a value: setting one changes
// nothing and leaves the profile empty.
TEST(ProfileWithoutIntervalsTest, SetConstantLeavesTheProfileEmpty)
{
    for (int knots : {0, 1}) {
        SCOPED_TRACE(knots);
        CAxiBase axis;
        if (knots == 1) axis.InsertKnot(0, 0.0);
        ASSERT_EQ(axis.GetKnotCount(), knots);
        CProfile profile;
        profile.SetAxis(&axis);
        EXPECT_FALSE(profile.SetConstant(1.0));
        EXPECT_EQ(profile.GetSegmentCount(), 0);
    }
}

// Mirrored about 0, a line interval takes the negated values at its knots and an arc interval
// bends the other way through the negated values.
TEST_F(ProfileTest, NegateMirrorsTheFunctionAboutZero)
{
    profile.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 0);
    SetKnotValues(profile, {1.0, 2.0, -1.0});
    // The bend is set after the knot values, so 0.1 is exactly the curvature that Negate meets.
    static_cast<CAxiArc*>(profile.GetSegment(0))->SetCurvature(0.1);
    // Three places inside the arc, because negating the knots alone would leave it bulging to the
    // old side: the knots would match while these values would not.
    const double onArc[] = {profile.GetValue(1.0), profile.GetValue(2.5), profile.GetValue(4.0)};
    // Clearing the mark first makes sure that the one seen below comes from Negate.
    profile.ClearModified();
    EXPECT_TRUE(profile.Negate());
    EXPECT_TRUE(profile.IsModified());
    EXPECT_DOUBLE_EQ(profile.GetKnotValue(0), -1.0);
    EXPECT_DOUBLE_EQ(profile.GetKnotValue(1), -2.0);
    EXPECT_DOUBLE_EQ(profile.GetKnotValue(2), 1.0);
    EXPECT_DOUBLE_EQ(profile.GetSegment(0)->GetCurvature(), -0.1);
    EXPECT_NEAR(profile.GetValue(1.0), -onArc[0], 1e-12);
    EXPECT_NEAR(profile.GetValue(2.5), -onArc[1], 1e-12);
    EXPECT_NEAR(profile.GetValue(4.0), -onArc[2], 1e-12);
    EXPECT_NEAR(profile.GetValue(7.5), -0.5, 1e-12);  // the line from -2 at 5 to 1 at 10
    EXPECT_TRUE(profile.IsConsistent(false));
    profile.SetConstant(0.0);
    EXPECT_FALSE(profile.Negate());  // zero is its own mirror image
}

TEST_F(ProfileTest, MinValueStartsUnbounded)
{
    // 2e8 is deliberately huge: a search for the minimum that started from a fixed limit such as
    // 1e8 would return that limit instead of the value.
    profile.SetConstant(2e8);
    EXPECT_DOUBLE_EQ(profile.GetMinValue(), 2e8);
    SetKnotValues(profile, {3.0, -1.0, 4.0});
    EXPECT_DOUBLE_EQ(profile.GetMinValue(), -1.0);
    AngleInterval r;
    profile.GetValueRange(r);
    EXPECT_DOUBLE_EQ(r.min, -1.0);
    EXPECT_DOUBLE_EQ(r.max, 4.0);
}

TEST(ProfileInsertKnotTest, NewKnotInterpolatesOverTheOldInterval)
{
    auto axis = MakeAxis(10.0, 1);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    SetKnotValues(p, {1.0, 2.0});
    {
        // The profile gets its knot before the axis does, while the axis still has the single
        // interval 0 to 10: 1 + (2 - 1) * 4 / 10 = 1.4. In the reverse order the interval to
        // interpolate over would already be cut. Between the two calls the profile has one knot
        // more than its axis, so consistency is checked only after both.
        AxiBaseScope scope(axis.get());
        p.InsertKnot(1, 4.0);
    }
    // The qualified name calls the CAxiBase version directly, without virtual dispatch.
    axis->CAxiBase::InsertKnot(1, 4.0);
    ASSERT_EQ(p.GetSegmentCount(), 2);
    EXPECT_NEAR(p.GetKnotValue(1), 1.4, 1e-12);
    EXPECT_TRUE(p.IsConsistent(false));
    // The former end point moves from index 1 to 2 and has to be renumbered.
    EXPECT_EQ(p.GetKnotPoint(2)->GetKnotIndex(), 2);
    // The function keeps its shape: from 1.4 at 4 to 2 at 10, z 7 is halfway and gives 1.7, as the
    // old line did.
    EXPECT_NEAR(p.GetValue(7.0), 1.7, 1e-12);
}

TEST(ProfileSplitTest, TailTakesTheSegmentsAfterTheKnot)
{
    auto axis = MakeAxis(10.0, 2);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    p.SetName("Scale");
    SetKnotValues(p, {1.0, 2.0, 3.0});
    CProfile tail;
    EXPECT_TRUE(p.SplitAt(5.0, 1, &tail));
    EXPECT_EQ(p.GetSegmentCount(), 1);
    EXPECT_EQ(p.GetKnotPointCount(), 2);
    ASSERT_EQ(tail.GetSegmentCount(), 1);
    EXPECT_EQ(tail.GetName(), CString("Scale"));
    EXPECT_DOUBLE_EQ(tail.GetKnotValue(0), 2.0);
    EXPECT_DOUBLE_EQ(tail.GetKnotValue(1), 3.0);
    // The split knot exists twice afterwards. Each part has its own point with the value 2.0, so a
    // later edit of one part does not move the other.
    EXPECT_NE(tail.GetKnotPoint(0), p.GetKnotPoint(1));
    EXPECT_EQ(tail.GetSegment(0)->GetStart(), tail.GetKnotPoint(0));
    // Indices in the tail start again at 0: old segment 1 becomes 0 and old knot 2 becomes 1.
    EXPECT_EQ(tail.GetSegment(0)->GetKnotIndex(), 0);
    EXPECT_EQ(tail.GetKnotPoint(1)->GetKnotIndex(), 1);
}

TEST(ProfileCopyTest, CopyRebuildsWhenSegmentKindsDiffer)
{
    auto axis = MakeAxis(10.0, 2);
    CProfile source;
    source.SetAxisAndInit(axis.get());
    source.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 1);
    SetKnotValues(source, {0.0, 1.0, 0.0});
    static_cast<CAxiArc*>(source.GetSegment(1))->SetCurvature(0.05);
    CProfile copy;
    // The copy starts with the same knots but without the arc in interval 1, so taking over values
    // alone would not be enough: the segment itself must be replaced before it can carry the
    // curvature 0.05.
    copy.SetAxisAndInit(axis.get());
    EXPECT_TRUE(copy.CopyFrom(source));
    ASSERT_TRUE(copy.IsSegmentArc(1));
    EXPECT_DOUBLE_EQ(copy.GetSegment(1)->GetCurvature(), 0.05);
    EXPECT_DOUBLE_EQ(copy.GetKnotValue(1), 1.0);
    EXPECT_TRUE(copy.IsConsistent(false));
}

TEST(ProfileSmoothJointTest, JointBetweenArcsMovesKeepingBothArcsValid)
{
    auto axis = MakeAxis(10.0, 2);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    p.SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
    static_cast<CAxiArc*>(p.GetSegment(0))->SetCurvature(0.05);
    static_cast<CAxiArc*>(p.GetSegment(1))->SetCurvature(-0.05);
    EXPECT_EQ(p.SetKnotValueAt(1, 2.0, true), 1);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(1), 2.0);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(0), 0.0);
    EXPECT_TRUE(p.IsConsistent(false));
    // Each arc keeps its sweep: its curvature scales with the inverse of its chord.
    const double ratio = 5.0 / std::hypot(5.0, 2.0);
    EXPECT_NEAR(p.GetSegment(0)->GetCurvature(), 0.05 * ratio, 1e-12);
    EXPECT_NEAR(p.GetSegment(1)->GetCurvature(), -0.05 * ratio, 1e-12);
}

TEST(ProfileSmoothJointTest, AngleJointUnwrapsOnlyAcrossTheSeam)
{
    auto axis = MakeAxis(10.0, 2);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    p.SetMode(CProfile::kAngleMode);
    p.SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
    // Values of mixed sign far from the seam must stay as they are.
    SetKnotValues(p, {-0.5, 0.25, -0.5});
    EXPECT_EQ(p.SetKnotValueAt(1, 0.5, true), 1);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(0), -0.5);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(1), 0.5);
    EXPECT_DOUBLE_EQ(p.GetKnotValue(2), -0.5);
    // Across the seam: 3.0 and -3.0 are neighbours 0.28 apart.
    SetKnotValues(p, {3.0, -3.0, 3.0});
    EXPECT_EQ(p.SetKnotValueAt(1, -3.1, true), 1);
    EXPECT_NEAR(p.GetKnotValue(0), 3.0, 1e-12);
    // The way from 3.0 to -3.1 leads over pi, where -3.1 counts as about 3.183. The results must
    // be back in the normal range. Adding and removing 2 pi may round, hence a tolerance here and
    // exact comparison for the values that need no unwrapping.
    EXPECT_NEAR(p.GetKnotValue(1), -3.1, 1e-12);
    EXPECT_NEAR(p.GetKnotValue(2), 3.0, 1e-12);
}

namespace {

// A profile of arcs over knots 0, 5, 10, 15 with the given knot values.
std::unique_ptr<CProfile> ArcProfile(CAxiBase* axis, std::initializer_list<double> values)
{
    // The profile keeps using the axis it is given, so the caller has to keep that axis alive
    // longer than the result.
    auto p = std::make_unique<CProfile>();
    p->SetAxisAndInit(axis);
    p->SetSegmentClass(RUNTIME_CLASS(CAxiArc), -1);
    for (int i = 0; i < p->GetSegmentCount(); ++i) static_cast<CAxiArc*>(p->GetSegment(i))->SetCurvature(0.05);
    SetKnotValues(*p, values);
    return p;
}

void ExpectKnotValues(const CProfile& p, std::initializer_list<double> values)
{
    int i = 0;
    // The index has already advanced when the message is built, so i - 1 names the knot that was
    // compared.
    for (const double v : values) EXPECT_DOUBLE_EQ(p.GetKnotValue(i++), v) << i - 1;
}

}  // namespace

// All profiles share one scratch: what it holds is written back only to the joint it was
// loaded from, and the start-up preparation leaves no joint loaded.
TEST(ProfileSmoothJointTest, ScratchIsAppliedOnlyToTheJointItWasPreparedFor)
{
    auto axis = MakeAxis(15.0, 3);
    auto p = ArcProfile(axis.get(), {0.0, 1.0, 2.0, 3.0});
    auto q = ArcProfile(axis.get(), {5.0, 6.0, 7.0, 8.0});
    // Each case prepares knot 1 of p and then tries to apply to another target, or to the same one
    // after the scratch was reset. Three intervals give two inner joints, 1 and 2, so the refusal
    // at knot 2 is due to the mismatch and not to a knot that has no joint.
    struct Case {
        const char* name;
        CProfile* applied;
        int knot;
        bool init;
    };
    const Case refused[] = {
        {"emptied by the start-up preparation", p.get(), 1, true},
        {"another profile", q.get(), 1, false},
        {"another knot", p.get(), 2, false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Loaded anew in each round, so that no case depends on what the one before left in the
        // scratch.
        p->PrepareSmoothJoint(1);
        if (c.init) CProfile::InitScratchStrip();
        EXPECT_FALSE(c.applied->ApplySmoothJoint(c.knot));
        ExpectKnotValues(*p, {0.0, 1.0, 2.0, 3.0});
        ExpectKnotValues(*q, {5.0, 6.0, 7.0, 8.0});
    }
    // A smooth-joint edit prepares its own joint, after the start-up preparation too.
    CProfile::InitScratchStrip();
    EXPECT_EQ(q->SetKnotValueAt(2, 9.0, true), 1);
    ExpectKnotValues(*q, {5.0, 6.0, 9.0, 8.0});
    EXPECT_TRUE(q->IsConsistent(false));
}

TEST(ProfileModifiedTest, EditsMarkAndRevertRestores)
{
    auto axis = MakeAxis(10.0, 1);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    // Starts from an unmarked state, so the marks found below belong to SetValueAt alone.
    p.SetModified(false);
    EXPECT_FALSE(p.IsModified());
    EXPECT_EQ(p.SetValueAt(0.0, 3.0), 1);
    EXPECT_TRUE(p.IsModified());
    EXPECT_TRUE(p.IsKnotModified(0, true));
    p.Revert();
    EXPECT_DOUBLE_EQ(p.GetKnotValue(0), 0.0);
    // This also proves the revert: had knot 0 stayed at 3, z 5 would hold 1.5 and setting it to 0
    // would count as a change.
    EXPECT_EQ(p.SetValueAtIfChanged(5.0, 0.0), 0);
}

TEST_F(ProfileTest, GeometryErrorPassesOnAfterTheBaseIsRestored)
{
    profile.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 0);
    // A steep chord bent almost into a half circle overhangs its interval: no graph over z.
    SetKnotValues(profile, {0.0, 10.0, 10.0});
    // The chord is hypot(5, 10), about 11.18, so a half circle would need curvature 0.179. At 0.17
    // the arc turns about 72 degrees to either side of a chord rising at 63 degrees, so at one end
    // its direction passes the vertical.
    static_cast<CAxiArc*>(profile.GetSegment(0))->SetCurvature(0.17);
    auto other = MakeAxis(1.0, 1);
    AxiBaseScope outer(other.get());
    EXPECT_THROW(profile.GetValue(2.5), CGeometryException);
    // The profile's own axis was current when the exception left GetValue, so the outer base must
    // be put back on that path too.
    EXPECT_EQ(g_modelContext.axiBase, other.get());
}
