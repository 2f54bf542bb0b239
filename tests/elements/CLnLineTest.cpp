/*
 * Checks how a ruled patch evaluates points, cross-sections, iso-curves and distances between its
 * two boundary curves, with and without a morphism. Results are compared with a separate reference
 * surface, with the boundary curves themselves, or with numbers worked out for simple shapes.
 * Parameter s runs along the axis interval and t along the ruling from start curve to end curve.
 * Mesh step, section axis and morphism live in a shared model context, so tests of sampled
 * distances and collapse set the step before calling the patch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "C2DPoint.h"
#include "CAxiLine.h"
#include "CMArc.h"
#include "CVertex.h"
#include "Interval.h"
#include "NumericConstants.h"
#include "PatchCases.h"

using namespace patch_test;

namespace {

// The last four pairs leave the unit square, two in s and two in t, so the evaluators are also
// compared with the reference outside the patch.
const double kParamPairs[][2] = {{0, 0}, {1, 1}, {0.3, 0.6}, {0.75, 0.1}, {-0.5, 0.5}, {1.5, 0.5}, {0.4, 1.7}, {0.6, -0.4}};

}  // namespace

TEST(CLnLineEval, PointsFollowTheRulingBetweenMorphedCurves)
{
    ForEachCase([](BuiltPatch& b) {
        for (const auto& st : kParamPairs) {
            SMat p;
            b.patch->GetPoint(st[0], st[1], p);
            ExpectNear(p, b.ref.Point(st[0], st[1]), 1e-12);
            double xyz[3];
            b.patch->GetCrossPointValues(st[0], st[1], xyz);
            // The evaluators must agree to the last bit, hence the zero tolerance; only the
            // comparison with the reference allows for rounding.
            ExpectNear(SMat(xyz[0], xyz[1], xyz[2]), p, 0.0);
            SMat q;
            b.patch->EvalSurfPoint(C2DPoint(st[0], st[1]), q);
            ExpectNear(q, p, 0.0);
            const double z = b.ref.z0 + 0.37 * (b.ref.z1 - b.ref.z0);
            b.patch->GetPointAtZ(z, st[1], q);
            ExpectNear(q, b.ref.Point(0.37, st[1]), 1e-12);
            // The axial coordinate must come back exactly as it was passed in, not recomputed from
            // the local parameter, which could change its last digits.
            EXPECT_EQ(q(3), z);
        }
    });
}

// Property: the rulings end on the boundary curves, morphed as the curves morph themselves.
TEST(CLnLineEval, GridPointsAtTheEdgesLieOnTheBoundaryCurves)
{
    ForEachCase([](BuiltPatch& b) {
        for (int i = 0; i <= 10; ++i) {
            const double s = i / 10.0;
            const double z = b.patch->GetZAtParam(s);
            SMat onCurve;
            SMat onPatch;
            b.patch->GetStartCurve()->GetPoint(z, onCurve);
            b.patch->GetPoint(s, 0.0, onPatch);
            ExpectNear(onPatch, onCurve, 1e-12);
            b.patch->GetEndCurve()->GetPoint(z, onCurve);
            b.patch->GetPoint(s, 1.0, onPatch);
            ExpectNear(onPatch, onCurve, 1e-12);
        }
    });
}

TEST(CLnLineEval, CrossDistanceIsTheRulingLength)
{
    ForEachCase([](BuiltPatch& b) {
        for (const auto& st : kParamPairs) {
            // The second position is fixed at t = 0.2 while the pairs supply values of t on both
            // sides of it, so the result has to be a length and not a signed difference.
            const double expected = b.ref.Point(st[0], st[1]).Distance(b.ref.Point(st[0], 0.2));
            EXPECT_NEAR(b.patch->GetCrossDistance(st[0], st[1], 0.2), expected, 1e-12);
        }
    });
}

TEST(CLnLineEval, ParametersMapOntoTheKnotInterval)
{
    BuiltPatch b = BuildCase(kPatches[1], kMorphs[0]);  // interval [1, 3]
    CLnLine& p = *b.patch;
    EXPECT_EQ(p.GetKnotIndex(), 1);
    EXPECT_EQ(p.GetStartZ(), 1.0);
    EXPECT_EQ(p.GetEndZ(), 3.0);
    Interval range;
    p.GetZRange(range);
    EXPECT_EQ(range.min, 1.0);
    EXPECT_EQ(range.max, 3.0);
    // Parameters are clamped to [0, 1] before they are mapped: 0.25 gives 1 + 0.25 * 2 = 1.5,
    // while -0.5 stays at 1 and 1.5 at 3.
    const double zs[][2] = {{-0.5, 1.0}, {0.0, 1.0}, {0.25, 1.5}, {1.0, 3.0}, {1.5, 3.0}};
    for (const auto& c : zs) {
        EXPECT_DOUBLE_EQ(p.GetZAtParam(c[0]), c[1]);
    }
    // The inverse mapping clamps as well: z = 2 gives (2 - 1) / 2 = 0.5, and z = 0 and z = 4 give
    // the ends 0 and 1.
    const double local[][2] = {{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.5}, {3.0, 1.0}, {4.0, 1.0}};
    for (const auto& c : local) {
        EXPECT_DOUBLE_EQ(p.GetLocalParam(c[0]), c[1]);
    }
    // Half of 1e-10 beyond an end still counts as inside and twice that does not, so neighbouring
    // patches both accept a z at their common knot.
    EXPECT_TRUE(p.IsInRange(1.0 - 0.5e-10));
    EXPECT_TRUE(p.IsInRange(3.0 + 0.5e-10));
    EXPECT_FALSE(p.IsInRange(1.0 - 2e-10));
    EXPECT_FALSE(p.IsInRange(3.0 + 2e-10));
    // Clamping pulls a z at an end 1e-6 into the interval, so 1 becomes 1.000001 and 3 becomes
    // 2.999999.
    EXPECT_NEAR(p.ClampZ(1.0), 1.0 + 1e-6, 1e-15);
    EXPECT_NEAR(p.ClampZ(3.0), 3.0 - 1e-6, 1e-15);
    int knot = -1;
    // Sides 0 and 2 answer with the knots of the interval, its index 1 and the next one, 2. The
    // other two sides have no knot to report and return false.
    EXPECT_TRUE(p.GetSideKnot(0, knot));
    EXPECT_EQ(knot, 1);
    EXPECT_TRUE(p.GetSideKnot(2, knot));
    EXPECT_EQ(knot, 2);
    EXPECT_FALSE(p.GetSideKnot(1, knot));
    EXPECT_FALSE(p.GetSideKnot(3, knot));
    EXPECT_EQ(CLnLine::GetChordLengthFactor(), num::kPi / 2.0);
}

TEST(CLnLineEval, ShortIntervalHasItsMiddleAsLocalParameter)
{
    BuiltPatch b = BuildPatch({{0, 0}, {0, 0}}, {{1, 1}, {0, 0}}, 2.0, 2.0 + 1e-11, std::nullopt, 0.0, 4.0);
    // Dividing by a width of 1e-11 would mostly magnify rounding, so the middle is returned. Plain
    // division would give 0 at z = 2, the start of the interval, so 0.5 shows that the special
    // case was taken.
    EXPECT_EQ(b.patch->GetLocalParam(2.0), 0.5);
}

TEST(CLnLineEval, CrossSectionsTakeTheCurvesPointsWithOrWithoutMorph)
{
    BuiltPatch b = BuildCase(kPatches[1], kMorphs[4]);
    CLnLine& p = *b.patch;
    for (bool morph : {false, true}) {
        CMLine line(CMLine::kOwnedPoints);
        p.GetCrossSectionAtParam(0.25, line, morph, false);
        double s[2];
        double e[2];
        Reference::CurveXY(b.ref.start, 0.25, s);
        Reference::CurveXY(b.ref.end, 0.25, e);
        if (morph) {
            // The morphism is evaluated at the axial position and not at the parameter: s = 0.25
            // on [1, 3] is z = 1.5.
            b.ref.Morph(1.5, s);
            b.ref.Morph(1.5, e);
        }
        EXPECT_NEAR(line.GetStart()->x, s[0], 1e-12);
        EXPECT_NEAR(line.GetStart()->y, s[1], 1e-12);
        EXPECT_NEAR(line.GetEnd()->x, e[0], 1e-12);
        EXPECT_NEAR(line.GetEnd()->y, e[1], 1e-12);
    }
    // Only the points the element has are set.
    CMLine startOnly(1);
    p.GetCrossSection(2.0, startOnly, false, true);
    EXPECT_EQ(startOnly.GetEnd(), nullptr);
    EXPECT_DOUBLE_EQ(startOnly.GetStart()->x, 0.5);
    // An element in this mode does not own its point, so the test has to delete it.
    delete startOnly.GetStart();
}

TEST(CLnLineEval, CrossElementsAreStraightSegmentsOfTheGivenMode)
{
    BuiltPatch b = BuildCase(kPatches[0], kMorphs[0]);
    for (int kind : {0, 1, 2, 3, CMLine::kOwnedPoints}) {
        std::unique_ptr<CMLine> e(b.patch->CreateCrossElementAt(kind, 0.5, 0.5));
        EXPECT_EQ(dynamic_cast<CMArc*>(e.get()), nullptr);
        // The owning mode reports itself as 3, the same as plain mode 3, so the point mode alone
        // does not tell who frees the points.
        EXPECT_EQ(e->GetPointMode(), kind == CMLine::kOwnedPoints ? 3 : kind);
        // Without ownership the points would leak when the element goes. Modes that lack a point
        // are covered too, because deleting a null pointer does nothing.
        if (kind != CMLine::kOwnedPoints) {
            delete e->GetStart();
            delete e->GetEnd();
        }
    }
}

TEST(CLnLineEval, CrossPointKeepsTheOutputsCoordinateMode)
{
    BuiltPatch b = BuildCase(kPatches[2], kMorphs[0]);
    SMat p;
    b.patch->GetPoint(0.4, 0.3, p);
    C2DPoint cart;
    b.patch->GetCrossPoint(0.4, 0.3, cart);
    EXPECT_NEAR(cart.x, p(1), 1e-12);
    EXPECT_NEAR(cart.y, p(2), 1e-12);
    C2DPoint polar;
    // The flag is an input here: it must be set before the call, which then writes radius and
    // angle instead of x and y.
    polar.cartesian = 0;
    b.patch->GetCrossPoint(0.4, 0.3, polar);
    EXPECT_NEAR(polar.x, std::hypot(p(1), p(2)), 1e-12);
    EXPECT_NEAR(polar.y, std::atan2(p(2), p(1)), 1e-12);
}

// A polar point on the axis takes the angle its neighbouring curves have there; the same point
// asked for in Cartesian form is the origin.
TEST(CLnLineEval, CrossPointOnTheAxisGetsTheNeighboursAngle)
{
    // The start curve has radius 0 while its angle runs from 0.2 to 0.6, so at s = 0.5 the angle
    // is 0.4. An angle computed from the Cartesian origin would lose this.
    BuiltPatch b = BuildPatch({{0, 0}, {0.2, 0.6}, true}, {{1, 2}, {0.4, 1.0}, true}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    for (bool polarOut : {true, false}) {
        C2DPoint out;
        out.cartesian = polarOut ? 0 : 1;
        b.patch->GetCrossPoint(0.5, 0.0, out);
        EXPECT_NEAR(out.x, 0.0, 1e-12);
        EXPECT_NEAR(out.y, polarOut ? 0.4 : 0.0, 1e-12);  // polar: the start curve's angle at s = 0.5
    }
}

TEST(CLnLineEval, SurfaceVerticesCarryPositionParameterAndNormal)
{
    ForEachCase([](BuiltPatch& b) {
        CVertex v;
        b.patch->GetSurfacePointWithNormal(0.3, 0.8, 1, v);
        SMat pos;
        v.GetPosition(pos);
        ExpectNear(pos, b.ref.Point(0.3, 0.8), 1e-12);
        EXPECT_EQ(v.GetParam().x, 0.3);
        EXPECT_EQ(v.GetParam().y, 0.8);
        SMat stored;
        SMat normal;
        v.GetNormal(1, stored);
        b.patch->GetNormalAt(0.3, 0.8, normal);
        // The vertex must hold exactly the normal that the patch returns for the same parameters,
        // stored under the index 1 given in the call.
        ExpectNear(stored, normal, 0.0);
        Vector3Value record;
        b.patch->GetNormal(0.3, 0.8, record);
        EXPECT_EQ(record.x, normal(1));
        EXPECT_EQ(record.z, normal(3));
    });
}

TEST(CLnLineEval, OnSurfaceTestsTheUnmorphedCrossSection)
{
    ForEachCase([](BuiltPatch& b) {
        const double z = b.patch->GetZAtParam(0.6);
        double s[2];
        double e[2];
        Reference::CurveXY(b.ref.start, 0.6, s);
        Reference::CurveXY(b.ref.end, 0.6, e);
        struct Probe {
            double t;
            double offset;
            double z;
            bool on;
        };
        // The probe at t = 1.8 is accepted although it lies beyond the end curve: the test is
        // against the whole line of the ruling. Leaving that line sideways, or the interval by
        // 1e-3 in z, is refused.
        const Probe probes[] = {{0.3, 0.0, z, true}, {1.8, 0.0, z, true}, {0.3, 1e-3, z, false},
                                {0.3, 0.0, b.ref.z1 + 1e-3, false}};
        for (const Probe& pr : probes) {
            CVertex v;
            // This perpendicular is not normalised, so the sideways offset is a fraction of the
            // ruling's length.
            const double nx = -(e[1] - s[1]);
            const double ny = e[0] - s[0];
            v.SetPosition(s[0] + pr.t * (e[0] - s[0]) + pr.offset * nx, s[1] + pr.t * (e[1] - s[1]) + pr.offset * ny, pr.z);
            EXPECT_EQ(b.patch->IsOnSurface(v), pr.on) << pr.t << " " << pr.offset;
        }
    });
}

// Iso-curves are built from unmorphed points: the curve, morphed when evaluated like the patch's
// own curves, then runs on the patch.
TEST(CLnLineEval, IsoCurvesLieOnThePatchUnderEveryMorphism)
{
    ForEachCase([](BuiltPatch& b) {
        for (double t : {0.0, 0.25, 0.7, 1.0}) {
            // The scratch curve takes its polar or Cartesian form from the start curve; its zero
            // coordinates are placeholders that the call fills in.
            const CurveShape scratch{{0, 0}, {0, 0}, b.ref.start.polar};
            std::unique_ptr<CLnPoint> iso = MakeCurve(1, scratch);
            ASSERT_TRUE(b.patch->GetIsoCurve(t, *iso, false));
            // Building an iso-curve also leaves the axis and its morphism in the shared context. A
            // morphism that is switched off counts as none, so the context must then hold null.
            EXPECT_EQ(g_modelContext.sectionAxiBase, &b.world->Axis());
            EXPECT_EQ(g_modelContext.morphism, b.world->Axis().GetMorphism() != nullptr && b.world->Axis().IsMorphingEnabled()
                                                   ? b.world->Axis().GetMorphism()
                                                   : nullptr);
            for (double s : {0.0, 1.0}) {
                SMat onIso;
                iso->GetPoint(b.patch->GetZAtParam(s), onIso);
                ExpectNear(onIso, b.ref.Point(s, t), 1e-12);
            }
        }
    });
}

TEST(CLnLineEval, IsoCurvePassesThroughTheCrossPositionWhenAsked)
{
    BuiltPatch b = BuildCase(kPatches[1], kMorphs[0]);  // twisted, interval [1, 3]
    struct Case {
        double cross;
        double zc;
    };
    // Only a position strictly inside the interval is used. A position of 2.5 gives s = (2.5 - 1)
    // / 2 = 0.75, while 0 lies outside and 3 on the end, so both fall back to the middle, z = 2.
    const Case cases[] = {{2.5, 2.5}, {0.0, 2.0}, {3.0, 2.0}};
    for (const Case& c : cases) {
        b.world->Axis().SetCrossPosition(c.cross);
        std::unique_ptr<CLnPoint> iso = MakeCurve(1, CurveShape{{0, 0}, {0, 0}});
        ASSERT_TRUE(b.patch->GetIsoCurve(0.5, *iso, true));
        C2DPoint xy;
        iso->GetXYAtParam(c.zc, xy);
        const SMat expected = b.ref.Point((c.zc - 1.0) / 2.0, 0.5);
        EXPECT_NEAR(xy.x, expected(1), 1e-9);
        EXPECT_NEAR(xy.y, expected(2), 1e-9);
    }
}

TEST(CLnLineEval, SurfaceDistanceWalksTheParameterSegment)
{
    BuiltPatch b = BuildCase(kPatches[1], kMorphs[0]);  // a hyperbolic paraboloid
    CLnLine& p = *b.patch;
    const C2DPoint a(0.0, 0.0);
    const C2DPoint c(1.0, 1.0);
    // The diagonal bends on the twisted patch: a fine sum of chords states its length.
    double fine = 0.0;
    constexpr int kN = 20000;
    for (int k = 1; k <= kN; ++k) {
        fine += b.ref.Point(double(k) / kN, double(k) / kN).Distance(b.ref.Point(double(k - 1) / kN, double(k - 1) / kN));
    }
    const double chord = b.ref.Point(0, 0).Distance(b.ref.Point(1, 1));
    // Guards the test itself: unless the curved length exceeds the chord by far more than the
    // tolerance of 1e-6, the cases below could not tell one from the other.
    ASSERT_GT(fine - chord, 1e-3);
    struct Case {
        double step;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {0.0, chord, 1e-12},  // no published step: the fewest samples, one chord
        {std::nan(""), chord, 1e-12},
        {1e-3, fine, 1e-6},
    };
    for (const Case& k : cases) {
        PatchWorld::SetMeshStep(k.step);
        EXPECT_NEAR(p.GetSurfaceDistance(a, c), k.expected, k.tol) << k.step;
    }
    // The fine variant reaches 1e-6 even with a coarse step of 0.05. Equal points give exactly
    // zero, and a zero step again leaves a single chord.
    PatchWorld::SetMeshStep(0.05);
    EXPECT_NEAR(p.GetSurfaceDistanceFine(a, c), fine, 1e-6);
    EXPECT_EQ(p.GetSurfaceDistanceFine(a, a), 0.0);
    PatchWorld::SetMeshStep(0.0);
    EXPECT_NEAR(p.GetSurfaceDistanceFine(a, c), chord, 1e-12);
}

TEST(CLnLineEval, CurveDistanceIsTheMeanDistanceOfTheCurves)
{
    // The start curve stays at y = 0 and the end curve at y = 2, so the distance is 2 at each z
    // and so is its mean.
    BuiltPatch b = BuildPatch({{0, 0}, {0, 0}}, {{0, 0}, {2, 2}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    // The curves learn their range when their tables are brought up to date.
    PatchWorld::SetMeshStep(0.1);
    b.patch->UpdateParamTable();
    EXPECT_NEAR(b.patch->GetCurveDistance(), 2.0, 1e-9);
}

TEST(CLnLineEval, CollapseTestsMeasureTheWidth)
{
    // A triangle: both curves start at one point.
    BuiltPatch tri = BuildPatch({{0, 0}, {0, 0}}, {{0, 1}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    // The width is 0 at the first end and 1 at the second. One closed end does not make the whole
    // patch collapsed.
    PatchWorld::SetMeshStep(0.1);
    EXPECT_TRUE(tri.patch->IsEndCollapsed(true, 1e-6));
    EXPECT_FALSE(tri.patch->IsEndCollapsed(false, 1e-6));
    EXPECT_FALSE(tri.patch->IsCollapsed());
    // Curves within 0.01 x the step of each other.
    BuiltPatch thin = BuildPatch({{0, 0}, {0, 0}}, {{5e-4, 5e-4}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    EXPECT_TRUE(thin.patch->IsCollapsed());
    // With a step of 0 the limit 0.01 x step is 0 as well, so a width of 5e-4 no longer counts as
    // collapsed.
    PatchWorld::SetMeshStep(0.0);
    EXPECT_FALSE(thin.patch->IsCollapsed());
}

// A section activates by writing its step into the context, and that one value is what the
// patches measure against; its bracket puts the caller's step back.
TEST(CLnLineEval, PatchesReadTheStepTheSectionWritesIntoTheContext)
{
    // Curves 5e-4 apart: within 0.01 x a step of 0.1, not within 0.01 x 0.01.
    BuiltPatch thin = BuildPatch({{0, 0}, {0, 0}}, {{5e-4, 5e-4}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    const double outer = g_modelContext.meshStep;
    struct Case {
        double step;
        bool collapsed;
    };
    for (const Case& c : {Case{0.1, true}, Case{0.01, false}}) {
        {
            // The inner braces end the scope's life before the step is compared with the outer
            // value; inside them the changed step would still be in force.
            ModelContextScope section;
            g_modelContext.meshStep = c.step;
            EXPECT_EQ(thin.patch->IsCollapsed(), c.collapsed) << c.step;
        }
        EXPECT_EQ(g_modelContext.meshStep, outer);
    }
}

namespace {

class CLnLineChainTest : public PatchFixture {};

}  // namespace

// Property: patches over neighbouring intervals of continuous curves (lines and axial arcs) meet
// along their common cross-section, with and without a morphism.
TEST_F(CLnLineChainTest, NeighbouringPatchesMeetAtTheirKnot)
{
    // Each shape starts where the one before it ended, for example x 0 to 1, then 1 to 1.5, then
    // 1.5 to 1. The patches could not meet without this.
    const std::vector<CurveShape> starts = {{{0, 1}, {0, 0.5}}, {{1, 1.5, 0.2}, {0.5, 0}}, {{1.5, 1}, {0, -1, -0.3}}};
    const std::vector<CurveShape> ends = {{{2, 2.5, 0.1}, {1, 1}}, {{2.5, 3}, {1, 2}}, {{3, 2}, {2, 1.5}}};
    world.Build({0.0, 1.0, 2.5, 3.0}, starts, ends);
    for (bool morph : {false, true}) {
        SCOPED_TRACE(morph);
        if (morph) {
            world.Morph(MorphShape{{0.1, 0.4}, {0.0, -0.2}, {1.0, 1.4}, {0.0, 0.6}});
        }
        // Three intervals give two neighbouring pairs, (0, 1) and (1, 2). The second pass repeats
        // them on the same world after the morphism has been added.
        for (int i = 0; i + 1 < 3; ++i) {
            CLnLine& left = world.MakePatch(i);
            CLnLine& right = world.MakePatch(i + 1);
            EXPECT_EQ(left.GetEndZ(), right.GetStartZ());
            for (double t : {0.0, 0.3, 1.0}) {
                SMat a;
                SMat b;
                left.GetPoint(1.0, t, a);
                right.GetPoint(0.0, t, b);
                ExpectNear(a, b, 1e-12);
            }
        }
    }
}
