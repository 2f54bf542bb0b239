/*
 * Checks a point of the outline that runs along an axis as a 3D curve, its position held in two
 * profiles: x and y, or radius and angle. The profiles are the source of truth: cross sections,
 * distances and boxes are worked out from them, and Update builds one curve per interval that
 * borrows their segments. Edits return 1 for a change, 0 for none and -1 for a refusal, or a plain
 * bool. A change made directly in a profile reaches the point's own mark only after
 * UpdateModified. Most tests share an axis of length 10 with knots at 0, 5 and 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Box2D.h"
#include "CAxiArc.h"
#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CObArray.h"
#include "ElementFaces.h"
#include "Interval.h"
#include "ModelContext.h"
#include "ViewVolume.h"
#include "SMat.h"
#include "CLnPoint.h"
#include "NumericConstants.h"
#include "PrPointTestSupport.h"

using prpoint_test::MakeAxis;
using prpoint_test::MakePoint;
using prpoint_test::PointPtr;
using prpoint_test::SetKnotValues;

namespace {

// Points are handed a plain pointer to the axis. As a member of the fixture it outlives the points
// made in a test body.
struct PrPointTest : ::testing::Test {
    std::unique_ptr<CAxiBase> axis = MakeAxis(10.0, 2);
};

}  // namespace

TEST_F(PrPointTest, ConstructionKinds)
{
    CPrPoint plain;
    EXPECT_EQ(plain.GetAxis(), nullptr);
    EXPECT_TRUE(plain.IsJointFlagOn());
    EXPECT_EQ(plain.GetRefCount(), 1);
    EXPECT_TRUE(plain.IsCartesian());
    // Without an axis there are no intervals, so the profiles have no segments yet.
    EXPECT_EQ(plain.GetSegmentCount(), 0);
    EXPECT_EQ(CString(plain.GetTypeName()), CString("3D Curve"));

    CPrPoint polar(CPrPoint::kPolar);
    EXPECT_TRUE(polar.IsPolar());

    // The second argument asks for arc segments in the first profile, and the polar kind puts the
    // second profile into angle mode.
    CPrPoint arcs(CPrPoint::kPolar, 1, axis.get());
    EXPECT_EQ(arcs.GetAxis(), axis.get());
    EXPECT_EQ(arcs.GetSegmentCount(), 2);
    EXPECT_EQ(arcs.GetProfile(1).GetMode(), CProfile::kAngleMode);
    EXPECT_EQ(arcs.HasArcSegments(0), 1);
    // Consecutive segments share their knot point.
    EXPECT_EQ(arcs.GetProfile(0).GetSegment(0)->GetEnd(), arcs.GetProfile(0).GetSegment(1)->GetStart());
}

TEST_F(PrPointTest, CrossSectionOfCartesianAndPolarPoints)
{
    // Values are linear between knots. At 2.5, halfway through the first interval, x is between 0
    // and 2, giving 1, and y stays 1; at 7.5 x is between 2 and 4, giving 3, and y between 1 and
    // 3, giving 2.
    PointPtr flat(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 2.0, 4.0}, {1.0, 1.0, 3.0}));
    C2DPoint out;
    EXPECT_TRUE(flat->GetCrossection(2.5, out, false));
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 1.0);
    flat->GetCrossection(7.5, out, false);
    EXPECT_DOUBLE_EQ(out.x, 3.0);
    EXPECT_DOUBLE_EQ(out.y, 2.0);
    // The tag on the result leads back from a picked cross point to the point that made it.
    EXPECT_EQ(CElem::FromPickName(static_cast<UINT>(out.GetTag())), flat.get());

    PointPtr polar(MakePoint(*axis, CPrPoint::kPolar, {2.0, 2.0, 2.0}, {0.5, 0.5, 0.5}));
    // Passing true returns the stored radius and angle as they are, without turning them into x
    // and y.
    polar->GetCrossection(5.0, out, true);
    EXPECT_DOUBLE_EQ(out.x, 2.0);
    EXPECT_DOUBLE_EQ(out.y, 0.5);
    // The cast selects the overload for a general element, which has no such switch and converts:
    // radius 2 at angle 0.5 becomes about (1.755, 0.959).
    C2DPoint& asElem = out;
    EXPECT_TRUE(polar->GetCrossection(5.0, static_cast<CElem&>(asElem)));
    EXPECT_NEAR(out.x, 2.0 * std::cos(0.5), 1e-12);
    EXPECT_NEAR(out.y, 2.0 * std::sin(0.5), 1e-12);

    // An element that is not a 2D point cannot take the result, so the call answers false.
    CPrElem notAPoint;
    EXPECT_FALSE(polar->GetCrossection(5.0, notAPoint));

    SMat xyz;
    polar->GetCrossPointXY(5.0, xyz);
    double x = 0, y = 0, z = 0;
    xyz.Get(x, y, z);
    EXPECT_NEAR(x, 2.0 * std::cos(0.5), 1e-12);
    EXPECT_DOUBLE_EQ(z, 5.0);
}

TEST_F(PrPointTest, PolarRadiusMayDipSlightlyBelowZero)
{
    struct Case {
        double radius;
        bool throws;
    };
    // The limit for a negative radius lies between 5e-9 and 2e-8. Smaller dips count as rounding
    // and are read as 0; larger ones throw.
    const Case cases[] = {{-5e-9, false}, {-2e-8, true}, {0.0, false}};
    for (const Case& c : cases) {
        PointPtr p(MakePoint(*axis, CPrPoint::kPolar, {c.radius, c.radius, c.radius}, {1.0, 1.0, 1.0}));
        // Starting at 7 shows that the zero below was written by the call and was not there
        // before.
        C2DPoint out(7.0, 7.0);
        if (!c.throws) {
            EXPECT_TRUE(p->GetCrossection(3.0, out, true)) << c.radius;
            // The comparison is exact because the radius must be clamped to 0, not passed on as a
            // tiny negative number.
            EXPECT_EQ(out.x, 0.0) << c.radius;
            continue;
        }
        try {
            p->GetCrossection(3.0, out, true);
            ADD_FAILURE() << "no exception for " << c.radius;
        } catch (const CGeometryException& e) {
            EXPECT_STREQ(e.GetMessage(), "Invalid line");
            EXPECT_EQ(e.m_className, CString("CPrPoint"));
            EXPECT_EQ(e.m_methodName, CString("GetCrossection(double,CElem,bool)"));
        }
    }
}

TEST_F(PrPointTest, KnotQueries)
{
    PointPtr a(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    PointPtr b(MakePoint(*axis, CPrPoint::kCartesian, {3.0, 1.0, 0.0}, {4.0, 0.0, 2.0}));
    C2DPoint k;
    // False does not mean failure here, as the coordinates are filled in all the same; a polar
    // point that has to be converted answers true to the same call.
    EXPECT_FALSE(b->GetKnotXY(0, k, false));
    EXPECT_DOUBLE_EQ(k.x, 3.0);
    EXPECT_DOUBLE_EQ(k.y, 4.0);
    // The distances at the three knots are 5, 1 and 2. True asks for the smallest and false for
    // the largest.
    EXPECT_DOUBLE_EQ(a->GetKnotDistance(*b, true), 1.0);
    EXPECT_DOUBLE_EQ(a->GetKnotDistance(*b, false), 5.0);

    PointPtr polar(MakePoint(*axis, CPrPoint::kPolar, {2.0, 2.0, 2.0}, {num::kPi / 2, 0.0, 0.0}));
    EXPECT_TRUE(polar->GetKnotXY(0, k, false));
    EXPECT_NEAR(k.x, 0.0, 1e-12);
    EXPECT_NEAR(k.y, 2.0, 1e-12);
    polar->GetKnotXY(0, k, true);
    EXPECT_DOUBLE_EQ(k.y, num::kPi / 2);
}

TEST_F(PrPointTest, CartesianBoundingBoxIsTheProfilesValueRanges)
{
    // The largest x is at the middle knot, so looking at the two ends alone would give too small a
    // box.
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 3.0, 2.0}, {-1.0, 0.0, 5.0}));
    Box2D box;
    p->GetBoundingBox(box);
    double lo = 0, hi = 0;
    box.u.Get(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 1.0);
    EXPECT_DOUBLE_EQ(hi, 3.0);
    box.v.Get(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -1.0);
    EXPECT_DOUBLE_EQ(hi, 5.0);
}

TEST_F(PrPointTest, ArcSegmentsPerProfile)
{
    CPrPoint p(CPrPoint::kCartesian, 0, axis.get());
    // A single arc in one of the two segments is enough for the profile to count as having arcs.
    p.GetProfile(1).SetSegmentClass(RUNTIME_CLASS(CAxiArc), 1);
    const struct {
        int which;
        int expected;
    } cases[] = {{0, 0}, {1, 1}, {-1, 1}, {2, 0}};
    // An index of -1 asks about both profiles together; an index past the second answers 0 instead
    // of failing.
    for (const auto& c : cases) EXPECT_EQ(p.HasArcSegments(c.which), c.expected) << c.which;
}

TEST_F(PrPointTest, SetCoordinateChecksPolarValues)
{
    const struct {
        int kind;
        int which;
        double value;
        // Cartesian values may have any sign. A polar radius may be below zero by 1e-11 but not by
        // 1e-9, a tighter limit than the one used when evaluating. Angles must lie above -pi and
        // up to pi, with pi itself allowed. The last row sets the value already there and so
        // counts as no change.
        int expected;
    } cases[] = {
        {CPrPoint::kCartesian, 0, -5.0, 1},  {CPrPoint::kCartesian, 1, 5.0, 1},
        {CPrPoint::kCartesian, 2, 1.0, -1},  {CPrPoint::kCartesian, -1, 1.0, -1},
        {CPrPoint::kPolar, 0, -1e-9, -1},    {CPrPoint::kPolar, 0, -1e-11, 1},
        {CPrPoint::kPolar, 1, 3.5, -1},      {CPrPoint::kPolar, 1, -num::kPi, -1},
        {CPrPoint::kPolar, 1, num::kPi, 1},  {CPrPoint::kCartesian, 0, 1.0, 0},
    };
    for (const auto& c : cases) {
        PointPtr p(MakePoint(*axis, c.kind, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}));
        // The mark is cleared so that the check below sees nothing but the effect of this one
        // call.
        p->SetModified(false);
        EXPECT_EQ(p->SetCoordinate(c.which, c.value), c.expected) << c.kind << " " << c.which << " " << c.value;
        EXPECT_EQ(p->IsModified(), c.expected == 1) << c.value;
        // The rows with index 2 or -1 name no profile, so there is no value to read back.
        if (c.which == 0 || c.which == 1) {
            EXPECT_DOUBLE_EQ(p->GetProfile(c.which).GetValue(7.0), c.expected == 1 ? c.value : 1.0);
        }
    }
}

TEST_F(PrPointTest, SetCoordinatesIsAllOrNothing)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kPolar, {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}));
    // The radius 2 would be fine alone, but the angle 4 is beyond pi. Both values must be checked
    // before either is stored, or the radius would change here.
    EXPECT_FALSE(p->SetCoordinates(2.0, 4.0));  // angle outside the normal range
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetValue(1.0), 1.0);
    EXPECT_TRUE(p->SetCoordinates(2.0, 0.0));
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetValue(1.0), 2.0);
    // Repeating the stored pair answers false too, so false alone does not tell a refusal from no
    // change.
    EXPECT_FALSE(p->SetCoordinates(2.0, 0.0));
}

TEST_F(PrPointTest, SetCoordinateAtSnapsToKnotOrBends)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    EXPECT_EQ(p->SetCoordinateAt(0, 5.02, 3.0), 1);  // within 0.01 x length of knot 1
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetKnotValue(1), 3.0);
    // The value is already on knot 1 after the first call, so the same request reports no change.
    EXPECT_EQ(p->SetCoordinateAt(0, 5.02, 3.0), 0);
    EXPECT_EQ(p->SetCoordinateAt(3, 5.0, 3.0), -1);
}

TEST_F(PrPointTest, PassThroughConvertsForPolarPoints)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kPolar, {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}));
    p->SetModified(false);
    // With false the pair is taken as x and y: (0, 3) becomes radius 3 and angle pi / 2. With true
    // it is taken as radius and angle directly, and a radius of -1 is then refused.
    EXPECT_EQ(p->PassThrough(0.0, C2DPoint(0.0, 3.0), false), 1);
    EXPECT_TRUE(p->IsModified());
    EXPECT_NEAR(p->GetProfile(0).GetKnotValue(0), 3.0, 1e-12);
    EXPECT_NEAR(p->GetProfile(1).GetKnotValue(0), num::kPi / 2, 1e-9);
    EXPECT_EQ(p->PassThrough(0.0, C2DPoint(3.0, 0.5), true), 1);
    EXPECT_NEAR(p->GetProfile(1).GetKnotValue(0), 0.5, 1e-12);
    EXPECT_EQ(p->PassThrough(0.0, C2DPoint(-1.0, 0.5), true), -1);
}

TEST_F(PrPointTest, TranslateIgnoresTinyMoves)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}));
    EXPECT_FALSE(p->Translate(1e-6, 1e-6));  // squared length 2e-12
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetKnotValue(0), 1.0);
    // The move is added at every knot, so the shape is kept: x at knot 2 goes from 3 to 4 and y at
    // knot 1 from 0 to -2.
    EXPECT_TRUE(p->Translate(1.0, -2.0));
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetKnotValue(2), 4.0);
    EXPECT_DOUBLE_EQ(p->GetProfile(1).GetKnotValue(1), -2.0);
}

TEST_F(PrPointTest, JointFlagMarksOnlyRealChanges)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    p->SetModified(false);
    p->SetJointFlag(false);
    EXPECT_TRUE(p->IsModified());
    EXPECT_FALSE(p->IsJointFlagOn());
    p->SetModified(false);
    p->SetJointFlag(false);
    EXPECT_FALSE(p->IsModified());
    p->SetJointFlag(true);
    EXPECT_TRUE(p->IsModified());
    // The curves take the flag when they are attached.
    p->SetJointFlag(false);
    // A curve built earlier would still carry the old flag, so the point is updated before its
    // curve is asked.
    p->Update(true);
    EXPECT_EQ(p->GetCurve(1)->GetJointFlag(), CPrPoint::kCornerJoint);
}

TEST_F(PrPointTest, UpdateBuildsCurvesAndSmoothFlags)
{
    CPrPoint p(CPrPoint::kCartesian, 0, axis.get());
    // A point without curves is valid but not built: Update has to run before its curves are used.
    EXPECT_FALSE(p.IsBuilt());
    EXPECT_TRUE(p.IsValid());
    EXPECT_TRUE(p.Update(false));
    EXPECT_TRUE(p.IsBuilt());
    EXPECT_EQ(p.GetCurveStrip().GetCurveCount(), 2);
    // The curves point at the profiles' own segments and hold no copies, so they must be rebuilt
    // when segments are replaced or moved.
    EXPECT_EQ(p.GetCurve(1)->GetXElement(), p.GetProfile(0).GetSegment(1));
    EXPECT_EQ(p.GetCurve(1)->GetYElement(), p.GetProfile(1).GetSegment(1));
    EXPECT_EQ(p.GetCurve(2), nullptr);
    // Two intervals have three knots, and flags are kept per knot, hence one more than there are
    // curves.
    EXPECT_EQ(p.GetKnotFlagCount(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(p.IsKnotFlagOff(k));
    // Level 2 keeps the curves, while level 1 drops them and leaves the point unbuilt.
    p.UpdateLevel(2);
    EXPECT_TRUE(p.IsBuilt());
    p.UpdateLevel(1);
    EXPECT_FALSE(p.IsBuilt());

    CPrPoint noAxis;
    EXPECT_FALSE(noAxis.Update(false));
    // CreateCurve works while the point is unbuilt and gives the caller a curve to own, still tied
    // to the point's segments.
    std::unique_ptr<CLnPoint> own(p.CreateCurve(0));
    EXPECT_EQ(own->GetXElement(), p.GetProfile(0).GetSegment(0));
}

TEST_F(PrPointTest, KnotFlagsBeyondTheArrayReadSmooth)
{
    CPrPoint p;  // never updated: no flags at all
    for (int k : {0, 1, 5}) EXPECT_FALSE(p.IsKnotFlagOff(k)) << k;
}

TEST_F(PrPointTest, InsertKnotAddsASmoothFlag)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 2.0, 4.0}, {0.0, 0.0, 0.0}));
    // Point and axis do not tell each other about the new knot, so both are given the same one. At
    // 2.5 the profile between 0 and 2 reads 1, and the new knot takes that value to keep the
    // shape.
    p->InsertKnot(1, 2.5);
    axis->InsertKnot(1, 2.5);
    EXPECT_EQ(p->GetKnotFlagCount(), 4);
    EXPECT_EQ(p->GetSegmentCount(), 3);
    EXPECT_FALSE(p->IsKnotFlagOff(1));
    EXPECT_DOUBLE_EQ(p->GetProfile(0).GetKnotValue(1), 1.0);
    p->InsertKnot(7, 9.0);  // beyond the flags: the gap is smooth too
    // An insertion at index 7 needs entries 0 to 7, so the four flags grow to eight.
    EXPECT_EQ(p->GetKnotFlagCount(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(p->IsKnotFlagOff(k)) << k;
}

TEST_F(PrPointTest, SplitHandsTheTailItsFlagsAndJoint)
{
    // Three intervals over a length of 30 put the knots at 0, 10, 20 and 30, so the cut at 10
    // falls on knot 1. That knot is kept on both sides: the head has knots 0 and 1, the tail the
    // three from 1 to 3.
    auto longAxis = MakeAxis(30.0, 3);
    PointPtr p(MakePoint(*longAxis, CPrPoint::kCartesian, {0.0, 1.0, 2.0, 3.0}, {0.0, 0.0, 0.0, 0.0}));
    // The flag is on by default, so turning it off first shows that the tail really took it over.
    p->SetJointFlag(false);
    CPrPoint tail;
    p->SplitAt(10.0, 1, tail);
    EXPECT_EQ(p->GetKnotFlagCount(), 2);
    EXPECT_EQ(tail.GetKnotFlagCount(), 3);
    EXPECT_FALSE(tail.IsJointFlagOn());
    EXPECT_EQ(p->GetSegmentCount(), 1);
    EXPECT_EQ(tail.GetSegmentCount(), 2);
    EXPECT_DOUBLE_EQ(tail.GetProfile(0).GetKnotValue(0), 1.0);
    p->UpdateLevel(1);  // its curves still name the moved segments until rebuilt
}

TEST_F(PrPointTest, ParameterNamesFollowTheKind)
{
    const struct {
        int kind;
        const char* first;
        const char* second;
    } cases[] = {{CPrPoint::kCartesian, "Coordinate x", "Coordinate y"}, {CPrPoint::kPolar, "Polar radius", "Polar angle"}};
    for (const auto& c : cases) {
        CPrPoint p(c.kind, 0, axis.get());
        CObArray params;
        p.GetParameters(params);
        ASSERT_EQ(params.GetSize(), 2);
        // The array receives the profiles themselves, not copies, so editing a parameter edits the
        // point.
        EXPECT_EQ(params[0], &p.GetProfile(0));
        EXPECT_EQ(static_cast<CProfile*>(params[0])->GetName(), CString(c.first));
        EXPECT_EQ(static_cast<CProfile*>(params[1])->GetName(), CString(c.second));
    }
}

TEST_F(PrPointTest, ChangeTrackingFollowsTheProfiles)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    p->ClearModified();
    EXPECT_FALSE(p->UpdateModified());
    EXPECT_TRUE(p->IsConsistent(true));
    // The change goes straight to one knot of the profile and leaves the point's own mark behind.
    p->GetProfile(1).GetKnotPoint(2)->SetValue(1.0, true);
    EXPECT_TRUE(p->IsKnotModified(2, true));
    EXPECT_FALSE(p->IsKnotModified(1, true));
    EXPECT_FALSE(p->IsConsistent(true));  // the byte lags behind the profile
    // UpdateModified lifts the profile's mark into the point, after which the two agree again.
    EXPECT_TRUE(p->UpdateModified());
    EXPECT_TRUE(p->IsConsistent(true));
    p->RevertChanges(true);
    EXPECT_FALSE(p->IsModified());
}

TEST_F(PrPointTest, ConsistencyNeedsAnAxisAndANonNegativeRadius)
{
    CPrPoint noAxis;
    EXPECT_FALSE(noAxis.IsConsistent(false));
    PointPtr p(MakePoint(*axis, CPrPoint::kPolar, {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}));
    EXPECT_TRUE(p->IsConsistent(false));
    // Setting the knot directly goes round the range check of SetCoordinate. The consistency check
    // must catch it, and it refuses even the -1e-9 that evaluation would read as zero.
    p->GetProfile(0).GetKnotPoint(1)->SetValue(-1e-9, false);
    EXPECT_FALSE(p->IsConsistent(false));
}

TEST_F(PrPointTest, CopyToTakesProfilesFlagsAndJoint)
{
    PointPtr source(MakePoint(*axis, CPrPoint::kPolar, {1.0, 2.0, 3.0}, {0.1, 0.2, 0.3}));
    source->SetJointFlag(false);
    CPrPoint target;
    EXPECT_EQ(source->CopyTo(&target), &target);
    EXPECT_EQ(target.GetAxis(), axis.get());
    EXPECT_TRUE(target.IsPolar());
    EXPECT_FALSE(target.IsJointFlagOn());
    EXPECT_EQ(target.GetKnotFlagCount(), 3);
    EXPECT_DOUBLE_EQ(target.GetProfile(0).GetKnotValue(2), 3.0);
    EXPECT_DOUBLE_EQ(target.GetProfile(1).GetKnotValue(1), 0.2);
    // The copy has to build its curves from its own segments; borrowing the source's would leave
    // them dangling once the source is gone.
    EXPECT_TRUE(target.Update(false));
    EXPECT_EQ(target.GetCurve(0)->GetXElement(), target.GetProfile(0).GetSegment(0));
}

TEST_F(PrPointTest, AssignTakesTheAxisOfProfileElements)
{
    CPrPoint source(CPrPoint::kCartesian, 0, axis.get());
    CPrElem target;
    // The result is false although the axis is taken over, so it is not a sign of failure. A plain
    // element has no axis to give, and the target then stays without one.
    EXPECT_FALSE(target.Assign(&source));
    EXPECT_EQ(target.GetAxis(), axis.get());
    CElem plain;
    CPrElem other;
    other.Assign(&plain);
    EXPECT_EQ(other.GetAxis(), nullptr);
}

TEST_F(PrPointTest, ReleaseToZeroDeletesThePoint)
{
    // A raw pointer is used because the test brings the count to zero itself; a holder would
    // release the point a second time.
    auto* p = new CPrPoint;
    // The pick name is taken while the point is alive. After deletion it must find nothing, so a
    // stale name cannot lead to freed memory.
    const UINT name = CElem::PickNameOf(p);
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(CElem::FromPickName(name), p);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(CElem::FromPickName(name), nullptr);
}

TEST_F(PrPointTest, WithoutAComLibraryThereIsNoElementFace)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    // The pointer starts out non-null to show that a refused query sets it to null.
    void* face = &face;
    EXPECT_EQ(p->QueryInterface(kElementFaceIid, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(p->GetElementInterface(), nullptr);
    EXPECT_EQ(p->QueryInterface(IID_IElementComp, &face), S_OK);
    EXPECT_EQ(face, p->GetComponentInterface());
    void* unknown = nullptr;
    // Asking for IUnknown has to give the same address as the component face, since COM compares
    // objects by that pointer.
    EXPECT_EQ(p->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, face);
    // One reference is the holder's and two come from the successful queries; the refused one
    // added none. The two releases below give back the face references.
    EXPECT_EQ(p->GetRefCount(), 3);
    p->Release();
    p->Release();
}

TEST_F(PrPointTest, ProfileElementDefaults)
{
    CPrElem e;
    Interval range(1.0, 2.0);
    // The base element sets no limit, so the range 1 to 2 passed in is replaced by the whole line.
    EXPECT_TRUE(e.GetCrossRange(3.0, nullptr, range));
    EXPECT_TRUE(range.IsWhole());
    CObArray out;
    out.Add(&e);
    // The array is emptied before parameters are added, so entries already in it are lost.
    e.GetParameters(out);
    EXPECT_EQ(out.GetSize(), 0);
    C2DPoint p;
    EXPECT_TRUE(e.GetCrossection(1.0, p));
    EXPECT_FALSE(e.IsDetached());
    e.Detach();
    EXPECT_TRUE(e.IsDetached());
}

TEST_F(PrPointTest, PolarBoundingBoxCoversCurvesAndKnots)
{
    auto one = MakeAxis(10.0, 1);
    // The point turns from (2, 0) to (0, 2) at radius 2, so its box is 0 to 2 in both directions.
    // The ranges of the stored values would give 2 to 2 and 0 to pi / 2, which is why a polar
    // point needs its curves and knots.
    PointPtr p(MakePoint(*one, CPrPoint::kPolar, {2.0, 2.0}, {0.0, num::kPi / 2}));
    Box2D box;
    p->GetBoundingBox(box);
    double lo = 0, hi = 0;
    box.u.Get(lo, hi);
    EXPECT_NEAR(lo, 0.0, 1e-9);
    EXPECT_NEAR(hi, 2.0, 1e-9);
    box.v.Get(lo, hi);
    EXPECT_NEAR(lo, 0.0, 1e-9);
    EXPECT_NEAR(hi, 2.0, 1e-9);
    // Working out the box must leave no axis behind in the global model context.
    EXPECT_EQ(g_modelContext.axiBase, nullptr);

    CViewVolume volume;
    p->GetBoundingBox3D(volume);
    double ranges[6] = {};
    volume.GetRanges(ranges);
    // Entry 1 is the largest x, and entries 4 and 5 are the z range, which follows the length of
    // the axis.
    EXPECT_NEAR(ranges[1], 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(ranges[4], 0.0);
    EXPECT_DOUBLE_EQ(ranges[5], 10.0);
}
