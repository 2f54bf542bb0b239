// The arc outline segment: curvature or radius along the axis, cross arcs, admissible ranges and
// limits, arc patches and the geometry check, and its IParamRange face.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Box2D.h"
#include "CLnArc.h"
#include "CMArc.h"
#include "Interval.h"
#include "MeshStepScope.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "PrLineTestSupport.h"

using namespace prline_test;

namespace {

// Two points on one axis for the arcs to run between. The axis is declared first, so it exists
// when the initialisers take its pointer and is destroyed after the points that refer to it.
struct ArcSetup {
    explicit ArcSetup(double ax, double ay, double bx, double by, int intervals = 2)
        : axis(MakeAxis(intervals)), a(MakePoint(axis.get(), ax, ay)), b(MakePoint(axis.get(), bx, by))
    {
        axis->SetCrossPosition(5.0);
    }
    std::unique_ptr<CAxiBase> axis;
    HeldPoint a;
    HeldPoint b;
};

}  // namespace

// In radius mode the profile stores radii and the cross arc gets the reciprocal: radius -2 gives
// curvature -0.5, and radius 0 gives kUnbounded. A chord of 1 allows a curvature of 2 at most, so
// radius 0.4 (curvature 2.5) has no centre; the call returns false but still fills in the arc.
TEST(CPrArcTest, CrossArcCurvatureComesFromTheProfileOrTheReciprocalRadius)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    struct Case {
        bool radiusMode;
        double value;
        double curvature;
        bool centred;  // the centre exists for the chord of length 1
    };
    const Case cases[] = {{true, 0.0, num::kUnbounded, false},
                          {true, -2.0, -0.5, true},
                          {true, 4.0, 0.25, true},
                          {true, 0.4, 2.5, false},
                          {false, 0.3, 0.3, true},
                          {false, 0.0, 0.0, true}};
    for (const Case& c : cases) {
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), c.value, c.radiusMode);
        CMArc cross(CMLine::kOwnedPoints);
        EXPECT_EQ(arc->GetCrossection(5.0, cross), c.centred) << c.value;
        EXPECT_DOUBLE_EQ(cross.GetCurvature(), c.curvature) << c.value;
        EXPECT_DOUBLE_EQ(cross.GetEnd()->x, 1.0);
    }
}

// The limit is that of a half circle over the distance of the ends: 2 / 4 = 0.5. At a distance of
// 0.01 that would be 200, yet 1 / 0.3 is expected, so the limit is capped when the ends come
// close. Coincident ends leave the old limits alone.
TEST(CPrArcTest, CurvatureLimitsFollowTheClosestApproachOfTheEnds)
{
    struct Case {
        double endX;  // the start is at the origin, the end on the x axis
        bool radiusMode;
        double lo;
        double hi;
    };
    const Case cases[] = {{0.0, false, -7.0, 7.0},  // coincident ends: the limits stay
                          {0.01, false, -1.0 / 0.3, 1.0 / 0.3},
                          {4.0, false, -0.5, 0.5},
                          {4.0, true, num::kUnbounded, -num::kUnbounded}};
    for (const Case& c : cases) {
        ArcSetup s(0.0, 0.0, c.endX, 0.0);
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), c.radiusMode ? 5.0 : 0.0, c.radiusMode);
        // These limits and the empty name are there for GetParameters to replace, so the name and
        // limits have to be read after that call.
        arc->GetCurvatureProfile().SetLimits(-7.0, 7.0);
        arc->GetCurvatureProfile().SetName("");
        CObArray parameters;
        arc->GetParameters(parameters);
        ASSERT_EQ(parameters.GetSize(), 1);
        EXPECT_EQ(parameters[0], &arc->GetCurvatureProfile());
        EXPECT_EQ(arc->GetCurvatureProfile().GetName(), CString(c.radiusMode ? "Radius" : "Curvature"));
        EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetLimits().min, c.lo) << c.endX;
        EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetLimits().max, c.hi) << c.endX;
    }
}

// Zero curvature has no finite radius, so radius mode stores 900 for a flat arc.
TEST(CPrArcTest, MakeFlatGivesZeroCurvatureOrTheFlatRadius)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    for (const bool radiusMode : {false, true}) {
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 0.7, radiusMode);
        arc->MakeFlat();
        EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetValue(2.5), radiusMode ? 900.0 : 0.0);
    }
}

// The arc is put together by hand without a curvature, so Update has to set up the profile. It
// starts at 0 in curvature mode and at radius 1, the length of this chord, in radius mode.
TEST(CPrArcTest, UpdateInitialisesTheProfileAndGivesEveryPatchItsElement)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0, 3);
    for (const bool radiusMode : {false, true}) {
        HeldArc arc(new CPrArc);
        arc->SetStartPoint(s.a.get());
        arc->SetEndPoint(s.b.get());
        arc->SetRadiusMode(radiusMode);
        arc->SetAxis(s.axis.get());
        ASSERT_TRUE(arc->Update());
        const CProfile& profile = arc->GetCurvatureProfile();
        ASSERT_EQ(profile.GetSegmentCount(), 3);
        EXPECT_DOUBLE_EQ(profile.GetValue(4.0), radiusMode ? 1.0 : 0.0);
        ASSERT_EQ(arc->GetSurfaceElementCount(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* patch = dynamic_cast<CLnArc*>(arc->GetSurfaceElement(i));
            ASSERT_NE(patch, nullptr);
            // Compared by pointer: patch i must refer to segment i of the arc's own profile, not
            // to one with equal values.
            EXPECT_EQ(patch->GetCurvatureElement(), profile.GetSegment(i));
            EXPECT_EQ(patch->IsRadiusMode(), radiusMode);
            EXPECT_EQ(patch->GetStartCurve(), s.a->GetCurve(i));
        }
        EXPECT_TRUE(arc->IsConsistent(true));
        // Where a flat segment would fail, a modified arc still reports a consistent change.
        arc->SetModified(true);
        EXPECT_TRUE(arc->IsConsistent(true));
    }
}

TEST(CPrArcTest, CheckGeometryRefusesAnIntervalTooCurvedForItsChord)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 1.0);
    EXPECT_TRUE(arc->CheckGeometry(-1, 0));
    // Knot 2 asks curvature 3 of a chord 1: half a circle allows 2.
    arc->GetCurvatureProfile().GetKnotPoint(2)->SetValue(3.0, false);
    // The call with -1 covers the whole axis, the others the stretch between two knots. Knots 0
    // and 1 still hold curvature 1, so the first interval passes and the second fails; from 0 to 0
    // there is no interval to refuse.
    EXPECT_FALSE(arc->CheckGeometry(-1, 0));
    EXPECT_TRUE(arc->CheckGeometry(0, 1));
    EXPECT_FALSE(arc->CheckGeometry(1, 2));
    EXPECT_TRUE(arc->CheckGeometry(0, 0));
}

// The chord of 4 allows curvatures from -0.5 to 0.5. As radii these are the values outside -2 to
// 2, which is why the interval is inverted: radius 3 is allowed, radius 1 is not. A profile other
// than the arc's own gets no range.
TEST(CPrArcTest, CrossRangeIsTheChordsCurvatureRangeOrItsInvertedRadii)
{
    ArcSetup s(0.0, 0.0, 4.0, 0.0);
    for (const bool radiusMode : {false, true}) {
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), radiusMode ? 3.0 : 0.1, radiusMode);
        Interval range;
        ASSERT_TRUE(arc->GetCrossRange(5.0, &arc->GetCurvatureProfile(), range));
        EXPECT_EQ(range.IsInverted(), radiusMode);
        EXPECT_DOUBLE_EQ(range.min, radiusMode ? -2.0 : -0.5);
        EXPECT_DOUBLE_EQ(range.max, radiusMode ? 2.0 : 0.5);
        CProfile other;
        EXPECT_FALSE(arc->GetCrossRange(5.0, &other, range));
    }
}

// The ends are 3 and 4 apart, so the diagonal and the new radius are 5. The return value tells
// whether the profile changed, hence false on the second call. In curvature mode the initial value
// is 0.
TEST(CPrArcTest, InitCurvatureTakesTheBoxDiagonalAsRadius)
{
    ArcSetup s(0.0, 0.0, 3.0, 4.0);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 1.0, true);
    EXPECT_TRUE(arc->InitCurvature());
    EXPECT_TRUE(arc->IsModified());
    EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetValue(3.0), 5.0);
    EXPECT_FALSE(arc->InitCurvature());  // already there
    arc->SetRadiusMode(false);
    EXPECT_TRUE(arc->InitCurvature());
    EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetValue(3.0), 0.0);
}

// The half circle over a chord of 2 reaches 1 to one side, so the box is 2 by 1. A step that is
// zero, negative, infinite or not a number must give the same box as 2.5 does.
TEST(CPrArcTest, SampledBoxHoldsTheBulgeWhateverTheMeshStep)
{
    ArcSetup s(1.0, 0.0, -1.0, 0.0);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 1.0);  // the upper half circle
    for (const double step : {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -1.0, 2.5}) {
        MeshStepScope scope(step);
        Box2D box;
        ASSERT_TRUE(arc->GetBoundingBox(box, false));
        EXPECT_NEAR(box.u.min, -1.0, 1e-12) << step;
        EXPECT_NEAR(box.u.max, 1.0, 1e-12) << step;
        EXPECT_NEAR(box.v.max - box.v.min, 1.0, 1e-12) << step;
        // The bounds add up to 1 or -1 depending on the side of the bulge, and either is accepted.
        EXPECT_NEAR(std::fabs(box.v.min + box.v.max), 1.0, 1e-12) << step;
    }
}

// The box is what a section's step is made from, so a step left from before (or from another
// section) may be far finer than the axis needs: the samples follow the step only as far as
// the published resolution can use them.
TEST(CPrArcTest, SampledBoxTakesNoMoreCrossArcsThanTheResolutionUses)
{
    struct Case {
        double length;
        double step;
        int resolution;
        int samples;
    };
    // The expected count is length / step - 1 inner samples, at most twice the resolution and at
    // least 2. 10 / 1.25 is 8 steps, so 7 samples. 1.8e20 / 1.25 is cut to 2 * 8 = 16, and must be
    // cut before it becomes an int, which could not hold it. With kNoResolution, 1 / 1e-3 gives
    // 999 uncut. The last case would give 0 and is raised to 2.
    const Case cases[] = {
        {10.0, 1.25, 8, 7},
        {1.8e20, 1.25, 8, 16},
        {1.8e20, 1.25, 1000, 2000},
        {1.0, 1e-3, CModelContext::kNoResolution, 999},
        {1.0, 1.0, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        MeshStepScope scope(c.step);
        g_modelContext.resolution = c.resolution;
        EXPECT_EQ(CPrArc::BoxSampleCount(c.length), c.samples);
    }
}

// Curvature 1 spans a chord of 2 at most. Moving the end to 1.5 stays below that, moving it to 3
// does not. With the last argument true the start moves instead, and from -2 to 1 the chord is 3.
TEST(CPrArcTest, ValidateAtAsksWhetherTheMovedEndStillHasACentre)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 1.0);
    EXPECT_TRUE(arc->ValidateAt(5.0, C2DPoint(1.5, 0.0), false));
    EXPECT_FALSE(arc->ValidateAt(5.0, C2DPoint(3.0, 0.0), false));
    EXPECT_FALSE(arc->ValidateAt(5.0, C2DPoint(-2.0, 0.0), true));
}

// PassThrough goes from the cross arc back to the profile: in radius mode curvature 0.5 is stored
// as 1 / 0.5 = 2, and curvature 0 as the flat radius 900. The initial values 0.1 and 3 differ from
// the results, so an unchanged profile would show.
TEST(CPrArcTest, PassThroughTakesTheCrossCurvatureIntoTheProfile)
{
    struct Case {
        bool radiusMode;
        double crossCurvature;
        double stored;
    };
    const Case cases[] = {{false, 0.5, 0.5}, {true, 0.5, 2.0}, {true, 0.0, 900.0}};
    for (const Case& c : cases) {
        ArcSetup s(0.0, 0.0, 1.0, 0.0);
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), c.radiusMode ? 3.0 : 0.1, c.radiusMode);
        std::unique_ptr<CMLine> cross(arc->CreateCrossSection(5.0, CMLine::kOwnedPoints));
        auto* crossArc = dynamic_cast<CMArc*>(cross.get());
        ASSERT_NE(crossArc, nullptr);
        crossArc->curvature = c.crossCurvature;
        EXPECT_EQ(arc->PassThrough(5.0, *cross), 1);
        EXPECT_NEAR(arc->GetCurvatureProfile().GetValue(5.0), c.stored, 1e-12);
        EXPECT_TRUE(arc->IsModified());
    }
}

// A mask of 0 takes no points but still copies axis, mode and curvature. Changing the source to 6
// afterwards leaves the target at 4. Once both points are taken too, the target has a patch for
// each of the two intervals.
TEST(CPrArcTest, AssignEndsCopiesTheCurvatureAndRadiusMode)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    HeldArc source = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 4.0, true);
    HeldArc target(new CPrArc);
    target->AssignEnds(*source, 0);
    EXPECT_EQ(target->GetStartPoint(), nullptr);
    EXPECT_TRUE(target->IsRadiusMode());
    EXPECT_EQ(target->GetAxis(), s.axis.get());
    EXPECT_DOUBLE_EQ(target->GetCurvatureProfile().GetValue(7.0), 4.0);
    source->GetCurvatureProfile().SetConstant(6.0);
    EXPECT_DOUBLE_EQ(target->GetCurvatureProfile().GetValue(7.0), 4.0);  // a copy
    target->AssignEnds(*source, CPrLine::kBothPoints);
    EXPECT_EQ(target->GetEndPoint(), s.b.get());
    EXPECT_EQ(target->GetSurfaceElementCount(), 2);
}

TEST(CPrArcTest, ParamRangeFaceAnswersOnlyForArcsAndChecksItsArguments)
{
    ArcSetup s(0.0, 0.0, 4.0, 0.0);
    HeldLine flat = MakeSegment<CPrLine>(s.axis.get(), s.a.get(), s.b.get());
    // Starts non-null so that the check below shows a refused query clearing it.
    void* face = &s;
    EXPECT_EQ(flat->QueryInterface(IID_IParamRange, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
    for (const bool radiusMode : {false, true}) {
        HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), radiusMode ? 3.0 : 0.1, radiusMode);
        ASSERT_EQ(arc->QueryInterface(IID_IParamRange, &face), S_OK);
        auto* range = static_cast<IParamRange*>(face);
        // The query adds a reference to the arc's count, so the interface has to be released
        // separately.
        EXPECT_EQ(arc->GetRefCount(), 2);
        double lo = 0.0;
        double hi = 0.0;
        int count = 0;
        EXPECT_EQ(range->GetParamRangeCount(7, &count), S_OK);
        // Allowed radii lie on both sides of the gap from -2 to 2, so radius mode has two ranges
        // and range index 1 exists; curvature mode has one range.
        EXPECT_EQ(count, radiusMode ? 2 : 1);
        EXPECT_EQ(range->GetParamRangeCount(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(range->GetParamRange(0, 1, &lo, &hi), radiusMode ? S_OK : DISP_E_BADINDEX);
        EXPECT_EQ(range->GetParamRange(1, 0, &lo, &hi), DISP_E_BADINDEX);
        EXPECT_EQ(range->GetParamRange(0, -1, &lo, &hi), DISP_E_BADINDEX);
        EXPECT_EQ(range->GetParamRange(0, 0, nullptr, &hi), DISP_E_PARAMNOTOPTIONAL);
        ASSERT_EQ(range->GetFirstParamRange(0, &lo, &hi), S_OK);
        EXPECT_DOUBLE_EQ(lo, radiusMode ? -2.0 : -0.5);
        EXPECT_DOUBLE_EQ(hi, radiusMode ? 2.0 : 0.5);
        void* other = nullptr;
        EXPECT_EQ(range->QueryInterface(IID_IElementComp, &other), E_NOINTERFACE);
        ASSERT_EQ(range->QueryInterface(IID_IParamRange, &other), S_OK);
        EXPECT_EQ(other, face);
        static_cast<IParamRange*>(other)->Release();
        // Detach cuts the arc off while the caller still holds the interface. Its calls then
        // return an error, but the references still count, and the last Release leaves 1, the
        // reference of the held arc.
        arc->Detach();
        EXPECT_EQ(range->GetFirstParamRange(0, &lo, &hi), ERROR_INTERNAL_ERROR);
        EXPECT_EQ(range->GetParamRangeCount(0, &count), ERROR_INTERNAL_ERROR);
        EXPECT_EQ(range->Release(), 1u);
    }
}

TEST(CPrArcTest, CurvatureMarksAddTheCrossSectionSides)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0, 3);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 0.5);
    // Knot 2 separates intervals 1 and 2, so its change marks the end side of the one and the
    // start side of the other. The start side of interval 1 belongs to knot 1 and stays unmarked.
    arc->GetCurvatureProfile().GetKnotPoint(2)->SetModified(true);
    EXPECT_TRUE(arc->IsKnotModified(1, CLnLine::kSideEnd));
    EXPECT_TRUE(arc->IsKnotModified(2, CLnLine::kSideStart));
    EXPECT_FALSE(arc->IsKnotModified(1, CLnLine::kSideStart));
    EXPECT_FALSE(arc->IsKnotModified(2, CLnLine::kSideStartCurve));
    EXPECT_TRUE(arc->UpdateModified(false));  // a profile change marks the segment
    arc->ClearModified();
    EXPECT_FALSE(arc->IsKnotModified(1, CLnLine::kSideEnd));
    EXPECT_FALSE(arc->IsModified());
}

TEST(CPrArcTest, SplitAtAKnotHandsTheTailItsProfilePartAndMode)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0, 2);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 3.0, true);
    arc->GetCurvatureProfile().GetKnotPoint(2)->SetValue(5.0, false);
    CPrArc tail;
    arc->SplitAt(5.0, 1, tail);
    EXPECT_TRUE(tail.IsRadiusMode());
    EXPECT_EQ(tail.GetCurvatureProfile().GetName(), CString("Radius"));
    ASSERT_EQ(tail.GetCurvatureProfile().GetSegmentCount(), 1);
    // The tail takes the profile from the split knot on and numbers it afresh: its knot 1 is the
    // old knot 2, set to 5 above. The arc keeps the first interval.
    EXPECT_DOUBLE_EQ(tail.GetCurvatureProfile().GetKnotValue(1), 5.0);
    EXPECT_EQ(arc->GetCurvatureProfile().GetSegmentCount(), 1);
}

// Cutting an arc in two does not change its curvature, so the tail of this unit half circle keeps
// 1 on a shorter chord. It has a profile of its own, and its patches must refer to that one, not
// to the profile of the arc it came from.
TEST(CPrArcTest, SplitAlongAnIsoCurveGivesAnArcWithItsOwnCurvature)
{
    ArcSetup s(-1.0, 0.0, 1.0, 0.0, 2);
    HeldArc arc = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 1.0);  // a half circle
    HeldLine tail(arc->SplitAtCrossParam(0.5));
    ASSERT_NE(tail, nullptr);
    HeldPoint middle(tail->GetStartPoint());
    auto* arcTail = dynamic_cast<CPrArc*>(tail.get());
    ASSERT_NE(arcTail, nullptr);
    C2DPoint p;
    middle->GetCrossection(5.0, p, false);
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(p.y), 1.0, 1e-9);  // the arc's middle, on the unit circle
    for (int i = 0; i < 2; ++i) {
        auto* patch = dynamic_cast<CLnArc*>(tail->GetSurfaceElement(i));
        ASSERT_NE(patch, nullptr);
        EXPECT_EQ(patch->GetCurvatureElement(), arcTail->GetCurvatureProfile().GetSegment(i));
    }
    EXPECT_DOUBLE_EQ(arcTail->GetCurvatureProfile().GetValue(5.0), 1.0);
}

// Curvature 1/2 over the chord from (-1, 0) to (1, 0): the arc turns about (0, sqrt 3) and its
// middle is (0, sqrt 3 - 2), where the new joint must be at every knot. Points whose profiles
// are made of axial arcs fit the iso-curve through its ends and its middle on each interval.
TEST(CPrArcTest, SplitAlongAnIsoCurvePutsTheJointOnTheArc)
{
    std::unique_ptr<CAxiBase> axis = MakeAxis(2);
    axis->SetCrossPosition(5.0);
    HeldPoint a = MakePoint(axis.get(), -1.0, 0.0, 0, 1);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0, 0, 1);
    HeldArc arc = MakeArc(axis.get(), a.get(), b.get(), 0.5);
    ASSERT_EQ(arc->GetRefineLevel(), 1);
    HeldLine tail(arc->SplitAtCrossParam(0.5));
    ASSERT_NE(tail, nullptr);
    HeldPoint middle(tail->GetStartPoint());
    for (double z : {0.0, 5.0, 10.0}) {
        C2DPoint p;
        middle->GetCrossection(z, p, false);
        EXPECT_NEAR(p.x, 0.0, 1e-9) << z;
        // Curvature 1/2 means radius 2, and half the chord is 1, so the centre lies sqrt(4 - 1)
        // above the chord. The middle of the arc is 2 below the centre, at about -0.268.
        EXPECT_NEAR(p.y, std::sqrt(3.0) - 2.0, 1e-9) << z;
    }
}

// CopyTo writes into an existing object and returns it, while Assign reads from a source and
// returns whether it could. Both share the points and the axis by pointer. A source of another
// class is refused, and the target keeps its start point.
TEST(CPrArcTest, CopyAndAssignTakePointsCurvatureAndMode)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0);
    HeldArc source = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 2.0, true);
    HeldArc copy(static_cast<CPrArc*>(source->CreateNew()));
    EXPECT_EQ(source->CopyTo(copy.get()), copy.get());
    HeldArc assigned(new CPrArc);
    EXPECT_TRUE(assigned->Assign(source.get()));
    for (CPrArc* target : {copy.get(), assigned.get()}) {
        EXPECT_EQ(target->GetStartPoint(), s.a.get());
        EXPECT_EQ(target->GetEndPoint(), s.b.get());
        EXPECT_EQ(target->GetAxis(), s.axis.get());
        EXPECT_TRUE(target->IsRadiusMode());
        EXPECT_DOUBLE_EQ(target->GetCurvatureProfile().GetValue(1.0), 2.0);
        EXPECT_EQ(target->GetSurfaceElementCount(), 2);
    }
    CPrPoint point;
    EXPECT_FALSE(assigned->Assign(&point));
    EXPECT_EQ(assigned->GetStartPoint(), s.a.get());
}

// The target's patches were made while it still had its own profile (or none): after taking the
// other arc's curvature they must read the copy, not the elements it replaced.
TEST(CPrArcTest, CopiedCurvatureReachesTheTargetsPatches)
{
    ArcSetup s(0.0, 0.0, 1.0, 0.0, 3);
    auto shortAxis = MakeAxis(1);
    HeldPoint c = MakePoint(shortAxis.get(), 0.0, 0.0);
    HeldPoint d = MakePoint(shortAxis.get(), 1.0, 0.0);
    HeldArc source = MakeArc(s.axis.get(), s.a.get(), s.b.get(), 2.0, true);
    enum class Take { Copy, Assign, AssignEnds };
    for (const Take take : {Take::Copy, Take::Assign, Take::AssignEnds}) {
        // The target starts with one interval and a curvature, while the source has three
        // intervals and radii, so anything left from before would show in the counts, the mode or
        // the pointers. A fresh target is made for each way of copying.
        HeldArc target = MakeArc(shortAxis.get(), c.get(), d.get(), 0.5);
        if (take == Take::Copy) source->CopyTo(target.get());
        if (take == Take::Assign) target->Assign(source.get());
        if (take == Take::AssignEnds) target->AssignEnds(*source, CPrLine::kBothPoints);
        const CProfile& profile = target->GetCurvatureProfile();
        ASSERT_EQ(profile.GetSegmentCount(), 3);
        ASSERT_EQ(target->GetSurfaceElementCount(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* patch = dynamic_cast<CLnArc*>(target->GetSurfaceElement(i));
            ASSERT_NE(patch, nullptr);
            EXPECT_EQ(patch->GetCurvatureElement(), profile.GetSegment(i)) << "interval " << i;
            EXPECT_TRUE(patch->IsRadiusMode());
        }
    }
}

TEST(CPrArcTest, NewPointsResetTheRadiusModeAndInitPointsUsesAxialArcs)
{
    auto axis = MakeAxis(2);
    HeldArc arc(new CPrArc);
    // The qualified name calls the base class version directly, so a SetAxis of the arc's own
    // would not run here. The profile's axis is checked after CreatePoints.
    arc->CPrElem::SetAxis(axis.get());
    arc->SetRadiusMode(true);
    arc->CreatePoints(CPrPoint::kPolar, CPrLine::kBothPoints);
    HeldPoint start(arc->GetStartPoint());
    HeldPoint end(arc->GetEndPoint());
    EXPECT_FALSE(arc->IsRadiusMode());
    EXPECT_EQ(arc->GetCurvatureProfile().GetAxis(), axis.get());
    EXPECT_TRUE(start->IsPolar());
    EXPECT_EQ(end->GetAxis(), axis.get());
    // The mask names the start alone, so the end made before must still be the same object. The
    // new start has axial arc segments, and the arc then reports refine level 1.
    arc->InitPoints(CPrPoint::kCartesian, CPrLine::kStartPoint);
    HeldPoint arcStart(arc->GetStartPoint());
    EXPECT_EQ(arcStart->HasArcSegments(-1), 1);
    EXPECT_EQ(arc->GetEndPoint(), end.get());
    EXPECT_EQ(arc->GetRefineLevel(), 1);
}
