/*
 * Checks a single curve given by two axial elements, x and y or radius and angle, as functions of
 * z over one interval of the current base. Evaluation, lengths, end points and boxes are compared
 * with closed forms or a fine chord sum. For curved elements UpdateParamTable samples the curve at
 * the context's mesh step and stores arc length against z, and GetZAtFraction uses that table
 * while it is valid. The base and mesh step are shared global state, so the tests set them before
 * they query a curve. The morphism tests add a transformation at each z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Box2D.h"
#include "C2DPoint.h"
#include "CAxiLine.h"
#include "CLnPoint.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "SurfaceCurveTestSupport.h"

using surfcurve_test::ChordSum;
using surfcurve_test::ElementShape;
using surfcurve_test::MakeCurve;
using surfcurve_test::MakeLineCurve;

namespace {

// A current axial base with the given interval; the context is restored afterwards.
struct CurveTest : ::testing::Test {
    // The assignment destroys the previous base, so the raw pointer in the context is renewed at
    // once.
    void UseInterval(double z0, double z1)
    {
        base = axial_test::MakeBase({z0, z1});
        g_modelContext.axiBase = base.get();
    }
    void SetUp() override { UseInterval(0.0, 1.0); }

    // Constructed before SetUp runs, so it can bring back the context as it was before the
    // fixture's base went in.
    ModelContextScope context;
    std::unique_ptr<CAxiBase> base;
};

// x0 to y1 are the element values at z0 and z1; with polar set, x is the radius and y the angle.
struct LengthCase {
    const char* name;
    double z0, z1;
    double x0, x1, y0, y1;
    bool polar;
    double expected;
};

}  // namespace

// Length is measured in space, so the z extent counts too: x by 3, y by 4 and z by 1 give sqrt(9 +
// 16 + 1) = sqrt(26). On the polar axis, where the radius is zero, only z remains, hence 3 for z
// from 2 to 5.
TEST_F(CurveTest, LengthsOfStraightCartesianAndPolarCurves)
{
    const double quarter = num::kPi / 2;
    const LengthCase cases[] = {
        {"cartesian 3-4 over 1", 0.0, 1.0, 0.0, 3.0, 0.0, 4.0, false, std::sqrt(26.0)},
        {"unit circle quarter", 0.0, 1.0, 1.0, 1.0, 0.0, quarter, true, std::sqrt(1 + quarter * quarter)},
        {"zero radius", 2.0, 5.0, 0.0, 0.0, 0.7, 0.7, true, 3.0},
        {"radial line", 0.0, 2.0, 1.0, 4.0, 0.3, 0.3, true, std::sqrt(9.0 + 4.0)},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseInterval(c.z0, c.z1);
        auto curve = MakeLineCurve(c.x0, c.x1, c.y0, c.y1, c.polar);
        EXPECT_EQ(curve->GetKind(), c.polar ? CLnPoint::kPolar : CLnPoint::kCartesian);
        EXPECT_NEAR(curve->GetLength(), c.expected, 1e-12);
        EXPECT_NEAR(curve->GetArcLengthTo(c.z1), c.expected, 1e-12);
    }
}

// Radius and angle both linear in z: a spiral whose exact length must match a fine chord sum.
TEST_F(CurveTest, PolarArcLengthMatchesChordSumAlongSpirals)
{
    struct Case {
        double r0, r1, a0, a1;
    };
    // Covers a growing and a shrinking radius, a start on the axis, and a radius that changes by
    // only 0.0001, close to the constant-radius case.
    const Case cases[] = {{1.0, 3.0, 0.0, 1.5}, {2.0, 0.5, -1.0, 2.0}, {0.0, 1.0, 0.5, -2.5}, {0.2, 0.2001, 3.0, 2.0}};
    UseInterval(1.0, 3.0);
    for (const Case& c : cases) {
        auto curve = MakeLineCurve(c.r0, c.r1, c.a0, c.a1, true);
        for (const double z : {1.5, 2.2, 3.0}) {
            EXPECT_NEAR(curve->GetArcLengthTo(z), ChordSum(*curve, 1.0, z), 1e-6) << c.r0 << " " << c.a0 << " " << z;
        }
    }
}

TEST_F(CurveTest, ArcLengthToTheStartIsZero)
{
    for (const bool polar : {false, true}) {
        auto curve = MakeLineCurve(1.0, 2.0, 0.0, 1.0, polar);
        // Starting at z = 0, a z within tolerance (5e-11) counts as the start, and one before it
        // gives zero rather than a negative length.
        for (const double z : {0.0, 5e-11, -1.0}) {
            const double s = curve->GetArcLengthTo(z);
            EXPECT_EQ(s, 0.0) << polar << " " << z;
        }
    }
}

// With no table the fraction is spread evenly over the interval: over 2 to 6, fraction 0.25 gives
// z = 2 + 0.25 * 4 = 3, where x is 0.75 and y is 1.
TEST_F(CurveTest, FractionWithoutTableIsLinearInZ)
{
    UseInterval(2.0, 6.0);
    auto curve = MakeLineCurve(0.0, 3.0, 0.0, 4.0);
    EXPECT_EQ(curve->GetParamTable(), nullptr);
    EXPECT_DOUBLE_EQ(curve->GetZAtFraction(0.5), 4.0);
    EXPECT_DOUBLE_EQ(curve->GetZAtFraction(0.0), 2.0);
    EXPECT_DOUBLE_EQ(curve->GetZAtFraction(1.0), 6.0);
    double xy[2];
    EXPECT_DOUBLE_EQ(curve->EvaluateAtFraction(0.25, xy, false), 3.0);
    EXPECT_DOUBLE_EQ(xy[0], 0.75);
    EXPECT_DOUBLE_EQ(xy[1], 1.0);
    // A table made invalid by a reset is not consulted: the base's mapping without a table
    // leaves out the start of the range.
    g_modelContext.meshStep = 0.1;
    auto curved = MakeCurve({1, 0.0, 0.0, 0.3}, {0, 0.0, 1.0, 0.0}, false);
    ASSERT_TRUE(curved->UpdateParamTable());
    curved->ResetParamTable();
    // The reset only withdraws validity; the table object stays, so a non-null pointer does not
    // mean the table can be used.
    ASSERT_NE(curved->GetParamTable(), nullptr);
    EXPECT_DOUBLE_EQ(curved->GetZAtFraction(0.5), 4.0);
}

TEST_F(CurveTest, StraightElementsOrNoMeshStepBuildNoTable)
{
    auto straight = MakeLineCurve(0.0, 3.0, 0.0, 4.0);
    g_modelContext.meshStep = 0.1;
    EXPECT_FALSE(straight->UpdateParamTable());
    EXPECT_EQ(straight->GetParamTable(), nullptr);
    // NaN is listed because it compares false with everything, so a plain test for step <= 0 would
    // let it through.
    for (const double step : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        g_modelContext.meshStep = step;
        auto curved = MakeCurve({1, 0.0, 0.0, 1.0}, {0, 0.0, 1.0, 0.0}, false);
        EXPECT_FALSE(curved->UpdateParamTable()) << step;
        EXPECT_EQ(curved->GetParamTable(), nullptr) << step;
        // Without a table the curve still answers, by the even mapping over z.
        EXPECT_DOUBLE_EQ(curved->GetZAtFraction(0.5), 0.5);
    }
}

// Over many curved elements and mesh steps: the table's z values rise from the start z to the
// end z, its keys sum to the curve's length, and a fraction lands at that share of the length.
TEST_F(CurveTest, ArcLengthTablesAreMonotonicAndSumToTheLength)
{
    // Each shape gives the segment kind, the start and end value, and the curvature. Every x is
    // paired with every y, so one pair per mesh step has two straight elements and takes the early
    // branch that expects no table.
    const ElementShape xs[] = {{1, 0.0, 0.0, 1.0}, {1, 1.0, 2.0, -0.8}, {0, 0.0, 3.0, 0.0}};
    const ElementShape ys[] = {{1, 0.0, 1.0, 0.8}, {0, 2.0, 2.0, 0.0}, {1, 0.5, -0.5, 0.6}};
    for (const double meshStep : {0.3, 0.05, 0.01}) {
        for (const ElementShape& x : xs) {
            for (const ElementShape& y : ys) {
                SCOPED_TRACE(::testing::Message() << meshStep << " " << x.k << " " << y.k);
                g_modelContext.meshStep = meshStep;
                auto c = MakeCurve(x, y, false);
                if (x.segmentKind == 0 && y.segmentKind == 0) {
                    EXPECT_FALSE(c->UpdateParamTable());
                    continue;
                }
                ASSERT_TRUE(c->UpdateParamTable());
                const CParamTable* t = c->GetParamTable();
                ASSERT_NE(t, nullptr);
                ASSERT_TRUE(t->valid);
                ASSERT_GE(t->count, 2);
                EXPECT_NEAR(t->values[0], 0.0, 1e-12);
                EXPECT_NEAR(t->values[t->count - 1], 1.0, 1e-12);
                for (int i = 1; i < t->count; ++i) {
                    EXPECT_GT(t->values[i], t->values[i - 1]) << i;
                    // The z values must rise strictly, while the keys may repeat.
                    EXPECT_GE(t->GetKey(i), t->GetKey(i - 1)) << i;
                }
                const double exact = ChordSum(*c, 0.0, 1.0);
                // The chords of the table fall short of the curve by at most a small share.
                EXPECT_NEAR(c->GetTotalLength(), exact, 0.01 * exact);
                // The table's points lie on the curve, so its chords can't add up to more than the
                // true length; 1e-9 leaves room for rounding and the reference sum's own error.
                EXPECT_LE(c->GetTotalLength(), exact + 1e-9);
                const double z = c->GetZAtFraction(0.4);
                // The fraction is a share of length, not of z: the stretch up to z must measure
                // 0.4 of the whole, within 2 percent of the total.
                EXPECT_NEAR(ChordSum(*c, 0.0, z), 0.4 * exact, 0.02 * exact);
            }
        }
    }
}

// UpdateParamTable returns true when it makes the table valid and false when it already was. A
// geometry change alone does not invalidate the table; the caller has to reset it.
TEST_F(CurveTest, TableIsRebuiltOnlyAfterReset)
{
    g_modelContext.meshStep = 0.05;
    auto c = MakeCurve({1, 0.0, 0.0, 1.0}, {0, 0.0, 1.0, 0.0}, false);
    EXPECT_TRUE(c->UpdateParamTable());
    EXPECT_TRUE(c->IsTableBuilt());
    EXPECT_FALSE(c->UpdateParamTable());
    // The element update leaves the table alone.
    const double lastBefore = c->GetParamTable()->last;
    EXPECT_TRUE(c->Update());
    EXPECT_EQ(c->GetParamTable()->last, lastBefore);
    // (Recomputing the keys over the resampled values would move the last one.)
    c->Line3D::Update();
    // The qualified call above runs the Line3D version directly, bypassing the curve's own Update,
    // and that one does touch the table.
    EXPECT_NE(c->GetParamTable()->last, lastBefore);
    c->ResetParamTable();
    c->UpdateParamTable();
    // The result is false even though a valid table was dropped, so it can't be used to tell
    // whether anything happened.
    EXPECT_FALSE(c->ResetParamTable());
    EXPECT_FALSE(c->IsTableBuilt());
    EXPECT_FALSE(c->GetParamTable()->valid);
    // Same geometry: the kept table serves again.
    EXPECT_TRUE(c->UpdateParamTable());
    EXPECT_TRUE(c->GetParamTable()->valid);
    const double before = c->GetTotalLength();
    // A much deeper arc changes the sampling: the table follows it.
    c->ResetParamTable();
    // The x element was made with segment kind 1, an arc, so the cast holds. The reset has to
    // precede the update below, which would otherwise find a valid table and return at once.
    ASSERT_TRUE(static_cast<CAxiArc*>(c->GetXElement())->SetCurvature(1.9));
    EXPECT_TRUE(c->UpdateParamTable());
    EXPECT_GT(c->GetTotalLength(), before + 0.1);
    EXPECT_NEAR(c->GetTotalLength(), ChordSum(*c, 0.0, 1.0), 0.01);
}

// The derivative is that of x and y with respect to z, for polar curves too, so it is compared
// with a central difference of the converted values. With h = 1e-6 both the truncation and the
// rounding error stay well below the tolerance.
TEST_F(CurveTest, PolarDerivativeMatchesDifferenceQuotient)
{
    const double h = 1e-6;
    for (const bool polar : {false, true}) {
        auto c = MakeLineCurve(1.0, 2.5, -0.5, 1.2, polar);
        for (const double z : {0.2, 0.5, 0.8}) {
            C2DPoint d;
            c->GetDerivativeAt(z, d);
            double lo[2];
            double hi[2];
            c->EvaluateAtParam(z - h, lo, false);
            c->EvaluateAtParam(z + h, hi, false);
            EXPECT_NEAR(d.x, (hi[0] - lo[0]) / (2 * h), 1e-6);
            EXPECT_NEAR(d.y, (hi[1] - lo[1]) / (2 * h), 1e-6);
        }
    }
    auto flat = MakeLineCurve(1.0, 1.0, 2.0, 2.0);
    EXPECT_FALSE(flat->IsSlopeAbove(true, 1e-10));
    // y rises by 0.5 over a z length of 1 while x is constant, so the slope is 0.5, between the
    // two limits tried.
    auto steep = MakeLineCurve(1.0, 1.0, 2.0, 2.5);
    EXPECT_TRUE(steep->IsSlopeAbove(false, 0.4));
    EXPECT_FALSE(steep->IsSlopeAbove(false, 0.6));
}

// Radius 2 at angle 0 is (2, 0), and radius 4 at 90 degrees is (0, 4). Halfway, the radius is 3
// and the angle 45 degrees: radius and angle are interpolated first and converted afterwards.
TEST_F(CurveTest, EndsAndEvaluationConvertPolarValues)
{
    auto c = MakeLineCurve(2.0, 4.0, 0.0, num::kPi / 2, true);
    C2DPoint p;
    c->GetStartXY(p);
    EXPECT_NEAR(p.x, 2.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    c->GetEndXY(p);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 4.0, 1e-12);
    double xy[2];
    // The last argument asks for the raw radius and angle instead of x and y.
    c->EvaluateAtParam(1.0, xy, false, true);
    EXPECT_NEAR(xy[0], 4.0, 1e-12);
    EXPECT_NEAR(xy[1], num::kPi / 2, 1e-12);
    SMat v;
    // SMat is indexed from 1, and its third entry is z.
    c->Evaluate(0.5, v, false);
    EXPECT_NEAR(v(1), 3.0 * std::cos(num::kPi / 4), 1e-12);
    EXPECT_NEAR(v(2), 3.0 * std::sin(num::kPi / 4), 1e-12);
    EXPECT_DOUBLE_EQ(v(3), 0.5);
}

TEST_F(CurveTest, ValidityOfPolarRadiusAndAngles)
{
    struct Case {
        double r0, r1;
        bool expected;
    };
    // A radius of -1e-11 passes as zero within tolerance, while -0.01 is refused. The sign matters
    // only for polar curves, as the Cartesian check below shows.
    const Case cases[] = {{1.0, 2.0, true}, {0.0, 2.0, true}, {-1e-11, 1.0, true}, {-0.01, 1.0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MakeLineCurve(c.r0, c.r1, 0.0, 1.0, true)->IsValid(), c.expected) << c.r0;
    }
    EXPECT_TRUE(MakeLineCurve(-5.0, -1.0, 0.0, 1.0, false)->IsValid());
    // A curve without elements is not valid.
    CLnPoint empty;
    EXPECT_FALSE(empty.IsValid());
}

TEST_F(CurveTest, JointFlagAndModifiedBytes)
{
    auto c = MakeLineCurve(0.0, 1.0, 0.0, 1.0);
    EXPECT_FALSE(c->IsJointFlagOff());
    EXPECT_FALSE(c->IsModified());
    EXPECT_FALSE(c->SetJointFlag(CLnPoint::kPlainJoint));
    EXPECT_TRUE(c->SetJointFlag('0'));
    EXPECT_TRUE(c->IsJointFlagOff());
    // Clears the curve's own byte, so the next mark can only come from the element's point.
    c->SetModified(false);
    EXPECT_FALSE(c->IsModified());
    c->GetXElement()->GetEnd()->SetModified(true);
    EXPECT_TRUE(c->IsModified());
    EXPECT_TRUE(c->IsEndModified(false));
    EXPECT_FALSE(c->IsEndModified(true));
    // The curve's own byte does not reach its elements.
    c->SetModified(false);
    EXPECT_TRUE(c->IsModified());
    // The first argument picks the end, true for the start, and the second is the value. Each call
    // reaches the points of one end only.
    c->SetEndModified(false, false);
    c->SetEndModified(true, true);
    EXPECT_TRUE(c->IsEndModified(true));
    EXPECT_FALSE(c->IsEndModified(false));
}

// PassThrough returns 0 when the curve already runs through the point, 1 when it was moved and -1
// when it has no elements. The second move leaves x at 1 and lifts only y, from 1 to 3.
TEST_F(CurveTest, PassThroughMovesBothElements)
{
    auto c = MakeLineCurve(0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(c->PassThrough(0.0, C2DPoint(0.0, 0.0), false), 0);
    EXPECT_EQ(c->PassThrough(0.0, C2DPoint(0.5, 0.0), false), 1);
    C2DPoint p;
    c->GetXYAtParam(0.0, p);
    EXPECT_NEAR(p.x, 0.5, 1e-12);
    EXPECT_EQ(c->PassThrough(1.0, C2DPoint(1.0, 3.0), false), 1);
    c->GetXYAtParam(1.0, p);
    EXPECT_NEAR(p.y, 3.0, 1e-12);
    CLnPoint empty;
    EXPECT_EQ(empty.PassThrough(0.0, p, false), -1);
}

TEST_F(CurveTest, BoundingBoxCoversTheValues)
{
    // x falls from 3 to -1, so the box must order the values rather than take start as minimum.
    auto c = MakeLineCurve(3.0, -1.0, 2.0, 5.0);
    Box2D box;
    c->GetBoundingBox(box);
    EXPECT_DOUBLE_EQ(box.u.min, -1.0);
    EXPECT_DOUBLE_EQ(box.u.max, 3.0);
    EXPECT_DOUBLE_EQ(box.v.min, 2.0);
    EXPECT_DOUBLE_EQ(box.v.max, 5.0);
    auto polar = MakeLineCurve(1.0, 1.0, 0.0, num::kPi / 2, true);
    polar->GetBoundingBox(box);
    EXPECT_NEAR(box.u.max, std::cos(num::kPi / 8), 1e-12);
    EXPECT_NEAR(box.u.min, std::cos(3 * num::kPi / 8), 1e-12);
}

namespace {

struct CurveMorphTest : surfcurve_test::MorphFixture {};

struct CurveMorphCase {
    const char* name;
    double scale, angle, tx, ty;
};

}  // namespace

// The order is scale, then rotate, then translate; another order would scale or turn the
// translation as well. A quarter turn takes the start (1, 2) to (-2, 1).
TEST_F(CurveMorphTest, MorphedPointsAreTransformedAtTheirZ)
{
    const CurveMorphCase cases[] = {
        {"translation", 1.0, 0.0, 0.5, -2.0},
        {"scale", 2.5, 0.0, 0.0, 0.0},
        {"rotation", 1.0, num::kPi / 2, 0.0, 0.0},
        {"all", 0.5, -0.7, 1.0, 1.0},
    };
    auto c = MakeLineCurve(1.0, 3.0, 2.0, -1.0);
    for (const CurveMorphCase& m : cases) {
        SCOPED_TRACE(m.name);
        // All four parts are set in every row, so nothing carries over from the row before.
        Morphism().GetScale().SetConstant(m.scale);
        Morphism().GetRotation().SetConstant(m.angle);
        Morphism().GetXTranslation().SetConstant(m.tx);
        Morphism().GetYTranslation().SetConstant(m.ty);
        for (const double u : {0.0, 0.3, 1.0}) {
            double xy[2];
            // EvaluateAtFraction ignores the morphism, which makes it the source of the plain
            // values to transform.
            const double z = c->EvaluateAtFraction(u, xy, false);
            const double sx = m.scale * xy[0];
            const double sy = m.scale * xy[1];
            const double ex = std::cos(m.angle) * sx - std::sin(m.angle) * sy + m.tx;
            const double ey = std::sin(m.angle) * sx + std::cos(m.angle) * sy + m.ty;
            SMat p;
            c->GetMorphedPoint(u, p);
            EXPECT_NEAR(p(1), ex, 1e-12);
            EXPECT_NEAR(p(2), ey, 1e-12);
            EXPECT_DOUBLE_EQ(p(3), z);
            SMat q;
            // GetPoint takes z, whereas GetMorphedPoint takes a fraction; both must reach the same
            // place.
            c->GetPoint(z, q);
            EXPECT_NEAR(q(1), ex, 1e-12);
            EXPECT_NEAR(q(2), ey, 1e-12);
        }
    }
    // Without morphing the plain values come back.
    section.SetMorphingEnabled(false);
    // The last row's constants are still set, so only the switch can explain the plain midpoint of
    // (1, 2) and (3, -1), which is (2, 0.5).
    SMat p;
    c->GetMorphedPoint(0.5, p);
    EXPECT_NEAR(p(1), 2.0, 1e-12);
    EXPECT_NEAR(p(2), 0.5, 1e-12);
}

TEST_F(CurveTest, ReplacingOneOwnedElementKeepsTheOther)
{
    auto c = MakeLineCurve(1.0, 2.0, 3.0, 4.0);
    CAxiLine* x = c->GetXElement();
    auto y = axial_test::MakeSegment(0, CAxiPointBase::kRealKind, 5.0, 6.0);
    // Passing the current x again must not delete it, although the curve owns its elements; only
    // the replaced y may go. release() gives the new y to the curve.
    c->SetElements(x, y.release(), true);
    C2DPoint p;
    c->GetStartXY(p);
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 5.0);
    // Elements that are not owned survive the curve.
    auto shared = axial_test::MakeSegment(0, CAxiPointBase::kRealKind, 7.0, 8.0);
    // One element serves as both x and y, which is possible only because the curve does not own
    // it; an owning curve would delete it twice.
    c->SetElements(shared.get(), shared.get(), false);
    c.reset();
    EXPECT_DOUBLE_EQ(shared->GetStartValue(), 7.0);
}
