// Whether an arc of the patch's curvature fits its chord: the validity check, radius mode, ends
// where the curves meet, the cross tangent at a vanishing chord, and the failure texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "ArcPatchTestSupport.h"
#include "C2DPoint.h"
#include "CAxiArc.h"
#include "CGeometryException.h"
#include "CMArc.h"
#include "NumericConstants.h"

using namespace arc_patch_test;

namespace {

// Chord 2 along x everywhere: the measure is the curvature itself.
constexpr Line kOrigin{0.0, 0.0, 0.0, 0.0};
constexpr Line kTwo{2.0, 0.0, 2.0, 0.0};
// The end curve reaches the start curve at z1 (a fan closing at the end), or at z0.
constexpr Line kClosingAtEnd{1.0, 0.0, 0.0, 0.0};
constexpr Line kOpeningAtStart{0.0, 0.0, 1.0, 0.0};

using ArcValidityTest = ArcPatchFixture;

void ExpectFailure(const CGeometryException& e, const char* message, const char* className, const char* method)
{
    EXPECT_STREQ(e.GetMessage(), message);
    EXPECT_STREQ(static_cast<LPCSTR>(e.m_className), className);
    EXPECT_STREQ(static_cast<LPCSTR>(e.m_methodName), method);
}

template <typename Call>
void ExpectThrows(Call call, const char* message, const char* className, const char* method)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const CGeometryException& e) {
        ExpectFailure(e, message, className, method);
    }
}

}  // namespace

// The measure |chord| k / 2 may reach 1 (a half circle over the chord) but not exceed it.
TEST_F(ArcValidityTest, MeasureMayReachOneButNotExceedIt)
{
    struct Case {
        double k0, k1;
        bool valid;
    };
    const Case cases[] = {
        {0.0, 0.0, true},
        {0.5, 0.9, true},
        {1.0, 1.0, true},
        {-1.0, -1.0, true},
        {0.2, 1.0, true},
        {1.0 + 2e-10, 1.0 + 2e-10, false},
        {-1.0 - 2e-10, -1.0 - 2e-10, false},
        {0.2, 1.5, false},
        {-1.5, 0.2, false},
    };
    for (const Case& c : cases) {
        Build(kOrigin, kTwo, c.k0, c.k1);
        EXPECT_EQ(patch.IsValid(), c.valid) << c.k0 << " " << c.k1;
        EXPECT_EQ(patch.GetZeroCount(), (c.k0 == 0.0 && c.k1 == 0.0) ? CAxiLine::kConstantMatch : (c.k0 * c.k1 < 0.0 ? 1 : 0));
    }
}

TEST_F(ArcValidityTest, ExtremaOfTheMeasureAndWhereTheyLie)
{
    Build(kOrigin, kTwo, 0.2, 0.8);
    ASSERT_TRUE(patch.IsValid());
    double z = -1.0;
    EXPECT_NEAR(patch.FindRegularPoint(CLnArc::kFitMeasure, true, &z), 0.8, 1e-5);
    EXPECT_NEAR(z, kZ1, 1e-4);
    EXPECT_NEAR(patch.FindRegularPoint(CLnArc::kFitMeasure, false, &z), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(z, kZ0);
    EXPECT_EQ(patch.FindRegularPoint(1, true, &z), -num::kUnbounded);
    EXPECT_NEAR(patch.GetFitFunction().Evaluate(5.0), 0.5, 1e-12);
}

TEST_F(ArcValidityTest, InvalidCurvesOrElementMakeThePatchInvalid)
{
    Build(kOrigin, kTwo, 0.1, 0.1);
    ASSERT_TRUE(patch.IsValid());
    // An axial arc that bulges beyond a half circle is not a graph over z.
    SetCurvature(axial_test::MakeArc(0.0, 0.0, 5.0));
    EXPECT_FALSE(patch.IsValid());
}

// A radius may only vanish on an interval end; there the search keeps 1e-8 away from it.
TEST_F(ArcValidityTest, RadiusModeZeroRadiusOnlyAtAnEnd)
{
    struct Case {
        const char* name;
        Line end;
        double r0, r1;
        bool valid;
        double searchMin, searchMax;
    };
    const double off = 1e-8;
    const Case cases[] = {
        {"constant radius", kTwo, 2.0, 2.0, true, kZ0, kZ1},
        {"zero inside", kTwo, -2.0, 2.0, false, kZ0, kZ1},
        {"zero at start", kOpeningAtStart, 0.0, 1.0, true, kZ0 + off, kZ1},
        {"zero at end", kClosingAtEnd, 1.0, 0.0, true, kZ0, kZ1 - off},
    };
    g_modelContext.meshStep = 0.1;
    for (const Case& c : cases) {
        Build(kOrigin, c.end, c.r0, c.r1, true);
        EXPECT_EQ(patch.IsValid(), c.valid) << c.name;
        if (!c.valid) continue;
        EXPECT_DOUBLE_EQ(patch.GetSearchRange().min, c.searchMin) << c.name;
        EXPECT_DOUBLE_EQ(patch.GetSearchRange().max, c.searchMax) << c.name;
        // The fan's radius and chord shrink together: the measure stays at 1/2.
        if (c.r0 * c.r1 == 0.0) {
            EXPECT_NEAR(patch.FindRegularPoint(CLnArc::kFitMeasure, true), 0.5, 1e-6) << c.name;
        }
    }
}

// A radius that is zero all along is reported as a constant match, not as positions: the patch
// is refused without looking at them.
TEST_F(ArcValidityTest, RadiusModeConstantZeroRadiusIsInvalid)
{
    Build(kOrigin, kTwo, 0.0, 0.0, true);
    EXPECT_FALSE(patch.IsValid());
    EXPECT_EQ(patch.GetZeroCount(), CAxiLine::kConstantMatch);
    SetCurvature(axial_test::MakeArc(0.0, 0.0, 0.0));
    EXPECT_FALSE(patch.IsValid());
    // In curvature mode the same element is a straight patch.
    patch.SetRadiusMode(false);
    EXPECT_TRUE(patch.IsValid());
}

TEST_F(ArcValidityTest, ZeroRadiusSectionIsRefusedAndMovedInAtAnEnd)
{
    Build(kOrigin, kTwo, 0.0, 0.0, true);
    CMArc arc(CMLine::kOwnedPoints);
    ExpectThrows([&] { patch.GetCrossSection(5.0, arc, false, true); },
                 "@1 CLnArc::GetCrossSection(): Zero curvature in radial CLnArc ", "", "");
    Build(kOrigin, kOpeningAtStart, 0.0, 1.0, true);
    patch.GetCrossSection(kZ0, arc, false, true);
    // 1e-6 inside the radius is 1e-7: the curvature is its reciprocal.
    EXPECT_NEAR(arc.GetCurvature(), 1e7, 1e-2);
}

// Where the curves meet at an end and the curvature there is large, the last 3.5 % of the
// interval is sampled (cosine-spaced) instead of searched.
TEST_F(ArcValidityTest, FanWithLargeEndCurvatureIsSampled)
{
    struct Case {
        const char* name;
        Line end;
        double k0, k1;
        bool valid;
        double searchMin, searchMax;
    };
    const double band = 0.035 * (kZ1 - kZ0);
    const Case cases[] = {
        // Curvature 50 at the end, above 0.1 / (0.05 x mesh step) = 20: sampled and refused.
        {"refused", {1.0, 0.0, 0.0, 0.0}, 0.0, 50.0, false, kZ0, kZ1 - band},
        // The same curvature over a narrow fan fits: sampled, kept out of the search.
        {"fits", {0.01, 0.0, 0.0, 0.0}, 0.0, 50.0, true, kZ0, kZ1 - band},
        // A moderate curvature at the meeting end leaves the whole interval to the search.
        {"moderate", {1.0, 0.0, 0.0, 0.0}, 0.0, 0.5, true, kZ0, kZ1},
        // The same at the start.
        {"at start", {0.0, 0.0, 0.01, 0.0}, 50.0, 0.0, true, kZ0 + band, kZ1},
    };
    g_modelContext.meshStep = 0.1;
    for (const Case& c : cases) {
        Build(kOrigin, c.end, c.k0, c.k1);
        EXPECT_EQ(patch.IsValid(), c.valid) << c.name;
        EXPECT_NEAR(patch.GetSearchRange().min, c.searchMin, 1e-12) << c.name;
        EXPECT_NEAR(patch.GetSearchRange().max, c.searchMax, 1e-12) << c.name;
    }
}

// Steep curves closing at the end with a radius that vanishes there faster than the chord: the
// measure fits everywhere the extremum search looks, and only the samples of the end band find
// where it does not.
TEST_F(ArcValidityTest, OnlyTheEndSamplesFindTheMisfitNearAClosingEnd)
{
    g_modelContext.meshStep = 0.1;
    // x slopes -20 and -20.02: the chord 0.02 (10 - z) closes at z1.
    Build({200.0, 0.0, 0.0, 0.0}, {200.2, 0.0, 0.0, 0.0}, 1.0, 1.0, true);
    // Radius from 5 to 0 along a circle centred at (10, 12.5): about (10 - z)^2 / 25 near z1.
    SetCurvature(axial_test::MakeArc(5.0, 0.0, 0.08));
    EXPECT_FALSE(patch.IsValid());
    EXPECT_NEAR(patch.GetSearchRange().max, kZ1 - 0.035 * (kZ1 - kZ0), 1e-12);
    EXPECT_LT(patch.FindRegularPoint(CLnArc::kFitMeasure, true), 1.0);
    CMArc arc(CMLine::kOwnedPoints);
    patch.GetCrossSection(kZ1 - 0.01, arc, true, true);
    EXPECT_GT(arc.GetSinHalfSweep(), 1.0);
}

// Without a published mesh step only curves that meet exactly count as meeting, and only steep
// curves make the end band sampled; nothing divides by the step.
TEST_F(ArcValidityTest, NoMeshStepStillChecksSteepMeetingEnds)
{
    const double zB = kZ1 - 0.035 * (kZ1 - kZ0);
    for (double step : {0.0, std::nan(""), HUGE_VAL, 0.1}) {
        g_modelContext.meshStep = step;
        // Slope -20 of the end curve's x towards the meeting end.
        Build(kOrigin, {200.0, 0.0, 0.0, 0.0}, 0.001, 0.001);
        EXPECT_TRUE(patch.IsValid()) << step;
        EXPECT_NEAR(patch.GetSearchRange().max, zB, 1e-12) << step;
        EXPECT_NEAR(patch.GetSearchRange().min, kZ0, 1e-12) << step;
    }
}

// Where the chord vanishes the tangent is taken at s' = 0.999 s + 0.0005 (0.499 from the
// middle).
TEST_F(ArcValidityTest, CrossTangentAtAZeroChordMovesInward)
{
    struct Case {
        const char* name;
        Line end;
        double s, inward;
    };
    const Case cases[] = {
        {"start", kOpeningAtStart, 0.0, 0.0005},
        {"end", kClosingAtEnd, 1.0, 0.9995},
        {"middle", {1.0, 0.0, -1.0, 0.0}, 0.5, 0.499},
    };
    for (const Case& c : cases) {
        Build(kOrigin, c.end, 0.3, 0.3);
        double x, y;
        Expected(ZAt(c.inward)).Tangent(0.5, x, y);
        SMat out;
        ASSERT_NO_THROW(patch.GetCrossTangent(c.s, 0.5, out)) << c.name;
        EXPECT_NEAR(ToVec(out).x, x, 1e-9) << c.name;
        EXPECT_NEAR(ToVec(out).y, y, 1e-9) << c.name;
    }
}

TEST_F(ArcValidityTest, CrossTangentFailures)
{
    // Curves that coincide everywhere: the arc a little inside has no length either.
    Build(kOrigin, kOrigin, 0.0, 0.0);
    SMat out;
    ExpectThrows([&] { patch.GetCrossTangent(0.3, 0.5, out); }, "Zero patch", "CLnArc",
                 "GetCrossTangent(double,double,SMat)");
    // Where the curves meet at z0, the chord 0.0005 a little inside cannot take curvature 5000.
    Build(kOrigin, kOpeningAtStart, 5000.0, 5000.0);
    ExpectThrows([&] { patch.GetCrossTangent(0.0, 0.5, out); }, "Invalid crossection", "CLnArc",
                 "GetCrossTangent(double,double,SMat) @0");
    // A chord of 2 with curvature 1.5 has no arc.
    Build(kOrigin, kTwo, 1.5, 1.5);
    ExpectThrows([&] { patch.GetCrossTangent(0.3, 0.5, out); }, "Invalid crossection", "CLnArc",
                 "GetCrossTangent(double,double,SMat)");
}

TEST_F(ArcValidityTest, CrossSectionFailureTexts)
{
    Build(kOrigin, kTwo, 1.5, 1.5);
    CMArc arc(CMLine::kOwnedPoints);
    ExpectThrows([&] { patch.GetCrossSection(5.0, arc, false, false); }, "Invalid crossection ", "CLnArc",
                 "@2 GetCrossSection(z,CMLine,bool,bool)");
    ExpectThrows([&] { patch.GetCrossSectionAtParam(0.5, arc, true, false); }, "Invalid crossection ", "CLnArc",
                 "@2 GetCrossSection(z,CMLine,bool,bool)");
    // Skipping validation still needs both end points.
    CMArc startOnly(1);
    const std::unique_ptr<C2DPoint> startPoint(startOnly.GetStart());  // mode 1 does not own it
    ExpectThrows([&] { patch.GetCrossSection(5.0, startOnly, false, true); }, "Invalid crossection ", "CLnArc",
                 "@3 GetCrossSection(double,CMLine&,bool,bool)");
    // Unvalidated, the section is built as asked.
    ASSERT_NO_THROW(patch.GetCrossSection(5.0, arc, false, true));
    EXPECT_DOUBLE_EQ(arc.GetCurvature(), 1.5);
    EXPECT_DOUBLE_EQ(arc.GetSinHalfSweep(), 1.5);
    // A straight cross element takes only the ends.
    CMLine line(CMLine::kOwnedPoints);
    ASSERT_NO_THROW(patch.GetCrossSection(5.0, line, false, false));
    EXPECT_DOUBLE_EQ(line.GetEnd()->x, 2.0);
}

// The morphism's scale divides the curvature, so the morphed arc keeps its opening angle.
TEST_F(ArcValidityTest, MorphedSectionKeepsTheMeasure)
{
    SetMorph({2.5, 0.7, 1.0, 0.0});
    Build(kOrigin, kTwo, 0.6, 0.6);
    CMArc arc(CMLine::kOwnedPoints);
    patch.GetCrossSection(5.0, arc, true, false);
    EXPECT_NEAR(arc.GetCurvature(), 0.6 / 2.5, 1e-12);
    EXPECT_NEAR(arc.GetSinHalfSweep(), 0.6, 1e-12);
    EXPECT_TRUE(patch.IsValid());
}

TEST_F(ArcValidityTest, DerivativeAroundAZeroRadius)
{
    g_modelContext.meshStep = 0.1;
    Build(kOrigin, kTwo, -2.0, 2.0, true);
    CLnArc::CLnArcFunction& f = patch.GetFitFunction();
    // Regular: the forward difference.
    const double z = 2.0;
    EXPECT_NEAR(f.GetDerivativeExtr(z), (f.Evaluate(z + 1e-5) - f.Evaluate(z)) / 1e-5, 1e-12);
    // At the interior zero there is no regular point within the tolerance.
    ExpectThrows([&] { f.GetDerivativeExtr(5.0); }, "Could not find a regular point near 5.0000", "CLnArc",
                 "GetDerivativeExtr(double)");
    // A radius constant at zero has a flat measure.
    Build(kOrigin, kTwo, 0.0, 0.0, true);
    EXPECT_EQ(f.GetDerivativeExtr(5.0), 0.0);
    // At a zero on the start the difference is taken from just inside.
    Build(kOrigin, kOpeningAtStart, 0.0, 1.0, true);
    EXPECT_NEAR(f.GetDerivativeExtr(kZ0), 0.0, 1e-3);
}
