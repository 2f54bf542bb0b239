// Evaluation of the arc patch: points, cross tangents, normals, distances, iso-curves and change
// tracking, with and without a morphism.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ArcPatchTestSupport.h"
#include "C2DPoint.h"
#include "CAxiArc.h"
#include "CAxiPointBase.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CMArc.h"
#include "CVertex.h"
#include "NumericConstants.h"

using namespace arc_patch_test;

namespace {

constexpr double kClose = 1e-9;
constexpr double kParams[] = {0.0, 0.2, 0.5, 0.8, 1.0};

// Start curve fixed at the origin-ish, end curve moving away and up: the chord turns and
// lengthens along the axis.
constexpr Line kStart{0.0, 0.0, 0.5, 0.2};
constexpr Line kEnd{2.0, 0.0, 2.5, 1.0};

struct ArcMorphCase {
    const char* name;
    Morph morph;
};

void PrintTo(const ArcMorphCase& c, std::ostream* os) { *os << c.name; }

const ArcMorphCase kArcMorphs[] = {
    {"none", {}},
    {"translation", {1.0, 0.0, 0.7, -1.3}},
    {"scale", {2.5, 0.0, 0.0, 0.0}},
    {"rotation", {1.0, 1.1, 0.0, 0.0}},
    {"all", {0.8, -0.6, 0.3, 0.4}},
    {"tiny scale", {0.05, 0.4, 0.1, 0.0}},
};

using ArcPatchTest = ArcPatchFixture;

class ArcPatchMorphTest : public ArcPatchFixture, public ::testing::WithParamInterface<ArcMorphCase> {
protected:
    void SetUp() override
    {
        if (GetParam().morph.scale != 1.0 || GetParam().morph.angle != 0.0 || GetParam().morph.tx != 0.0 ||
            GetParam().morph.ty != 0.0) {
            SetMorph(GetParam().morph);
        }
        Build(kStart, kEnd, 0.3, -0.6);
    }
};

}  // namespace

TEST_P(ArcPatchMorphTest, PointsLieOnTheMorphedCrossArc)
{
    for (double s : kParams) {
        const double z = ZAt(s);
        const ReferenceArc arc = Expected(z);
        for (double t : kParams) {
            double x, y;
            arc.Point(t, x, y);
            morph.Apply(x, y, false);
            const Vec3 p = Point(s, t);
            EXPECT_NEAR(p.x, x, kClose) << s << " " << t;
            EXPECT_NEAR(p.y, y, kClose) << s << " " << t;
            EXPECT_DOUBLE_EQ(p.z, z);
            SMat q;
            patch.GetPointAtZ(z, t, q);
            const Vec3 v = ToVec(q);
            EXPECT_NEAR(v.x, x, kClose);
            EXPECT_NEAR(v.y, y, kClose);
            EXPECT_DOUBLE_EQ(v.z, z);
        }
    }
}

TEST_P(ArcPatchMorphTest, CrossTangentIsTheUnitMorphedArcDirection)
{
    for (double s : kParams) {
        const ReferenceArc arc = Expected(ZAt(s));
        for (double t : kParams) {
            double x, y;
            arc.Tangent(t, x, y);
            morph.Apply(x, y, true);
            const double n = std::hypot(x, y);
            SMat out;
            ASSERT_TRUE(patch.GetCrossTangent(s, t, out));
            const Vec3 v = ToVec(out);
            EXPECT_NEAR(v.x, x / n, kClose);
            EXPECT_NEAR(v.y, y / n, kClose);
            EXPECT_EQ(v.z, 0.0);
        }
    }
}

// The normal is (arc tangent) x (axial tangent), a unit vector even where the morphism shrinks
// the section to a twentieth.
TEST_P(ArcPatchMorphTest, NormalIsCrossTangentTimesAxialTangent)
{
    for (double s : kParams) {
        for (double t : kParams) {
            SMat a;
            SMat b;
            patch.GetCrossTangent(s, t, a);
            patch.GetAxialTangent(s, t, b, false);
            const Vec3 expected = Unit(Cross(ToVec(a), ToVec(b)));
            SMat n;
            ASSERT_NO_THROW(patch.GetNormalAt(s, t, n)) << s << " " << t;
            const Vec3 v = ToVec(n);
            EXPECT_NEAR(Norm(v), 1.0, 1e-12);
            EXPECT_NEAR(v.x, expected.x, 1e-9);
            EXPECT_NEAR(v.y, expected.y, 1e-9);
            EXPECT_NEAR(v.z, expected.z, 1e-9);
            EXPECT_EQ(patch.CalcNormal(s, t, n), CLnLine::kNormalFound);
        }
    }
}

// Property: on a sampled grid the normal is a unit vector that points the way of
// (dP/dt) x (dP/ds) from finite differences of the points.
TEST_P(ArcPatchMorphTest, NormalsAgreeWithFiniteDifferencesOfPoints)
{
    constexpr double h = 1e-5;
    constexpr int kGrid = 7;
    for (int i = 1; i < kGrid; ++i) {
        for (int j = 1; j < kGrid; ++j) {
            const double s = static_cast<double>(i) / kGrid;
            const double t = static_cast<double>(j) / kGrid;
            const Vec3 dt = Sub(Point(s, t + h), Point(s, t - h));
            const Vec3 ds = Sub(Point(s + h, t), Point(s - h, t));
            const Vec3 fd = Unit(Cross(dt, ds));
            SMat n;
            patch.GetNormalAt(s, t, n);
            const Vec3 v = ToVec(n);
            EXPECT_NEAR(Norm(v), 1.0, 1e-12);
            EXPECT_GT(Dot(v, fd), 0.999) << s << " " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Morphs, ArcPatchMorphTest, ::testing::ValuesIn(kArcMorphs),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

// Without the renormalisation of the morphed cross tangent the cross product of a 0.05-long
// tangent with the unit axial tangent stays below the normal's 0.1 bound everywhere.
TEST_F(ArcPatchTest, TinyScaleStillGivesUnitCrossTangents)
{
    SetMorph({0.05, 0.0, 0.0, 0.0});
    Build(kStart, kEnd, 0.3, 0.3);
    SMat out;
    patch.GetCrossTangent(0.5, 0.5, out);
    EXPECT_NEAR(Norm(ToVec(out)), 1.0, 1e-12);
    EXPECT_EQ(patch.CalcNormal(0.5, 0.5, out), CLnLine::kNormalFound);
}

// On a prism (curves parallel to the axis) the normal of a counter-clockwise arc points away
// from the centre and that of a clockwise arc towards it.
TEST_F(ArcPatchTest, PrismNormalIsRadialWithTheOrientationOfTheArc)
{
    const Line s{0.0, 0.0, 0.0, 0.0};
    const Line e{2.0, 0.0, 2.0, 0.0};
    for (double k : {0.5, -0.5}) {
        Build(s, e, k, k);
        const ReferenceArc arc = Expected(5.0);
        double cx, cy;
        arc.Centre(cx, cy);
        for (double t : {0.1, 0.5, 0.9}) {
            const Vec3 p = Point(0.5, t);
            SMat n;
            patch.GetNormalAt(0.5, t, n);
            const Vec3 v = ToVec(n);
            const double sign = k > 0.0 ? 1.0 : -1.0;
            EXPECT_NEAR(v.x, sign * (p.x - cx) * std::fabs(k), 1e-9);
            EXPECT_NEAR(v.y, sign * (p.y - cy) * std::fabs(k), 1e-9);
            EXPECT_NEAR(v.z, 0.0, 1e-9);
        }
    }
}

// With no curvature anywhere the arc patch answers as the straight patch of the same curves.
TEST_F(ArcPatchTest, ZeroCurvatureBehavesAsTheStraightPatch)
{
    for (bool morphing : {false, true}) {
        if (morphing) SetMorph({1.7, 0.5, 0.2, -0.1});
        Build(kStart, kEnd, 0.0, 0.0);
        CLnLine line;
        line.SetStartCurve(startCurve.get());
        line.SetEndCurve(endCurve.get());
        line.SetAxis(&base);
        EXPECT_EQ(patch.IsValid(), line.IsValid());
        for (double s : kParams) {
            for (double t : kParams) {
                SMat a;
                SMat b;
                patch.GetPoint(s, t, a);
                line.GetPoint(s, t, b);
                EXPECT_NEAR(ToVec(a).x, ToVec(b).x, kClose);
                EXPECT_NEAR(ToVec(a).y, ToVec(b).y, kClose);
                EXPECT_NEAR(ToVec(a).z, ToVec(b).z, kClose);
                patch.GetCrossTangent(s, t, a);
                line.GetCrossTangent(s, t, b);
                EXPECT_NEAR(Norm(Sub(ToVec(a), ToVec(b))), 0.0, kClose);
                patch.GetNormalAt(s, t, a);
                line.GetNormalAt(s, t, b);
                EXPECT_NEAR(Norm(Sub(ToVec(a), ToVec(b))), 0.0, 1e-9);
                if (!morphing) {
                    EXPECT_NEAR(patch.GetCrossDistance(s, 0.0, t), line.GetCrossDistance(s, 0.0, t), kClose);
                }
            }
        }
    }
}

TEST_F(ArcPatchTest, CrossDistanceIsSignedLengthAlongTheArc)
{
    Build(kStart, kEnd, 0.4, 0.7);
    for (double s : kParams) {
        const double length = Expected(ZAt(s)).Length();
        EXPECT_NEAR(patch.GetCrossDistance(s, 0.0, 1.0), length, kClose);
        EXPECT_NEAR(patch.GetCrossDistance(s, 0.75, 0.25), -0.5 * length, kClose);
    }
}

TEST_F(ArcPatchTest, SurfaceDistanceAcrossFollowsTheArc)
{
    g_modelContext.meshStep = 0.05;
    Build(kStart, kEnd, 0.6, 0.6);
    const double d = patch.GetSurfaceDistance(C2DPoint(0.5, 0.0), C2DPoint(0.5, 1.0));
    EXPECT_NEAR(d, Expected(5.0).Length(), 1e-4);
    EXPECT_GT(d, Expected(5.0).Chord());
}

TEST_F(ArcPatchTest, PointsOfTheArcAreOnTheSurfaceAndItsChordIsNot)
{
    Build(kStart, kEnd, 0.5, 0.5);
    const ReferenceArc arc = Expected(4.0);
    struct Case {
        double x, y, z;
        bool on;
    };
    double ax, ay;
    arc.Point(0.3, ax, ay);
    const Case cases[] = {
        {ax, ay, 4.0, true},
        {arc.sx, arc.sy, 4.0, true},
        {(arc.sx + arc.ex) / 2.0, (arc.sy + arc.ey) / 2.0, 4.0, false},
        {ax, ay, kZ1 + 1e-3, false},
    };
    for (const Case& c : cases) {
        CVertex v;
        v.SetPosition(c.x, c.y, c.z);
        EXPECT_EQ(patch.IsOnSurface(v), c.on) << c.x << " " << c.y << " " << c.z;
    }
}

// The iso-curve at t passes through the patch's points at both ends and at the axis's cross
// position, taken without morphing (the curve morphs when it is evaluated).
TEST_F(ArcPatchTest, IsoCurvePassesThroughUnmorphedArcPoints)
{
    SetMorph({1.5, 0.3, 0.2, 0.1});
    Build(kStart, kEnd, 0.5, 0.2);
    base.SetCrossPosition(3.0);
    for (double t : {0.25, 0.5}) {
        CLnPoint iso;
        iso.SetElements(axial_test::MakeArc(0.0, 0.0, 0.0).release(), axial_test::MakeArc(0.0, 0.0, 0.0).release(), true);
        ASSERT_TRUE(patch.GetIsoCurve(t, iso, false));
        for (double z : {kZ0, 3.0, kZ1}) {
            double x, y;
            Expected(z).Point(t, x, y);
            C2DPoint q;
            iso.GetXYAtParam(z, q);
            EXPECT_NEAR(q.x, x, 1e-8) << z;
            EXPECT_NEAR(q.y, y, 1e-8) << z;
        }
    }
}

// The arc of curvature 1/2 from (-1, 0) to (1, 0) turns about (0, sqrt 3) and crosses x = 0 at
// (0, sqrt 3 - 2), below the chord: a Cartesian point there keeps its y.
TEST_F(ArcPatchTest, CartesianPointsOnTheAxisStayOnTheArc)
{
    Build({-1.0, 0.0, -1.0, 0.0}, {1.0, 0.0, 1.0, 0.0}, 0.5, 0.5);
    base.SetCrossPosition(3.0);
    const double lowest = std::sqrt(3.0) - 2.0;
    for (double s : {0.0, 0.3, 1.0}) {
        C2DPoint q;
        patch.GetCrossPoint(s, 0.5, q);
        EXPECT_NEAR(q.x, 0.0, 1e-12) << s;
        EXPECT_NEAR(q.y, lowest, 1e-12) << s;
    }
    CLnPoint iso;
    iso.SetElements(axial_test::MakeArc(0.0, 0.0, 0.0).release(), axial_test::MakeArc(0.0, 0.0, 0.0).release(), true);
    ASSERT_TRUE(patch.GetIsoCurve(0.5, iso, false));
    for (double z : {kZ0, 3.0, kZ1}) {
        C2DPoint q;
        iso.GetXYAtParam(z, q);
        EXPECT_NEAR(q.x, 0.0, 1e-9) << z;
        EXPECT_NEAR(q.y, lowest, 1e-9) << z;
    }
}

TEST_F(ArcPatchTest, ElementChangesMarkThePatchAndItsSides)
{
    Build(kStart, kEnd, 0.5, 0.2);
    patch.SetModified(false);
    curvature->SetModified(false);
    EXPECT_FALSE(patch.IsModified());
    curvature->GetEnd()->SetModified(true);
    EXPECT_TRUE(patch.IsSideModified(CLnLine::kSideEnd));
    EXPECT_FALSE(patch.IsSideModified(CLnLine::kSideStart));
    curvature->GetEnd()->SetModified(false);
    curvature->GetStart()->SetModified(true);
    EXPECT_TRUE(patch.IsSideModified(CLnLine::kSideStart));
    EXPECT_FALSE(patch.IsSideModified(CLnLine::kSideEnd));
    curvature->GetStart()->SetModified(false);

    // Only a notice from an axial arc reaches the curvature element.
    auto line = axial_test::MakeSegment(0, 0, 1.0, 2.0);
    patch.NotifyModified(line.get(), true);
    EXPECT_FALSE(curvature->IsModified());
    auto arc = axial_test::MakeArc(1.0, 2.0, 0.01);
    patch.NotifyModified(arc.get(), true);
    EXPECT_TRUE(curvature->IsModified());
    EXPECT_TRUE(patch.IsModified());
    patch.NotifyModified(nullptr, false);
    EXPECT_TRUE(curvature->IsModified());
}

TEST_F(ArcPatchTest, ConstructorModesCreateTheAskedCurves)
{
    struct Case {
        int mode;
        bool start, end, owns;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, false},
        {3, true, true, false},   {4, true, true, true},
    };
    for (const Case& c : cases) {
        CLnArc a(c.mode);
        EXPECT_EQ(a.GetStartCurve() != nullptr, c.start) << c.mode;
        EXPECT_EQ(a.GetEndCurve() != nullptr, c.end) << c.mode;
        EXPECT_EQ(a.OwnsCurves(), c.owns) << c.mode;
        EXPECT_EQ(a.GetZeroCount(), -1);
        EXPECT_FALSE(a.IsRadiusMode());
    }
    std::unique_ptr<CMLine> cross(patch.CreateCrossElement(CMLine::kOwnedPoints));
    EXPECT_NE(dynamic_cast<CMArc*>(cross.get()), nullptr);
    EXPECT_NE(cross->GetStart(), nullptr);
}

// Where the curves meet, chords shorter than the shortest an arc centre is computed for still
// give points (on the chord, off the arc by less than half the chord) and surface tests.
TEST_F(ArcPatchTest, PointsNearWhereTheCurvesMeetAreDefined)
{
    Build({0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, 0.3, 0.3);
    for (double s : {0.0, 1e-9, 5e-9}) {
        const double chord = ZAt(s) / 10.0;
        for (double t : {0.0, 0.5, 1.0}) {
            Vec3 p;
            ASSERT_NO_THROW(p = Point(s, t)) << s << " " << t;
            EXPECT_NEAR(p.x, t * chord, 1e-12);
            EXPECT_NEAR(p.y, 0.0, 1e-12);
        }
        CVertex v;
        v.SetPosition(0.5 * chord, 0.0, ZAt(s));
        EXPECT_TRUE(patch.IsOnSurface(v)) << s;
    }
}

// Between polar curves the iso-curve is polar too: it takes the arc's middle point as radius and
// angle.
TEST_F(ArcPatchTest, IsoCurveBetweenPolarCurvesIsPolar)
{
    using patch_test::CurveShape;
    startCurve = patch_test::MakeCurve(0, CurveShape{{1.0, 1.5}, {0.0, 0.2}, true});
    endCurve = patch_test::MakeCurve(0, CurveShape{{1.0, 2.0}, {1.2, 1.0}, true});
    SetCurvature(axial_test::MakeSegment(0, 0, 0.4, 0.2));
    patch.SetStartCurve(startCurve.get());
    patch.SetEndCurve(endCurve.get());
    patch.SetAxis(&base);
    ASSERT_EQ(patch.GetCurveKind(), CLnPoint::kPolar);
    // Axial arcs, so that passing the middle does not shift the ends.
    std::unique_ptr<CLnPoint> iso = patch_test::MakeCurve(0, CurveShape{{1.0, 1.0, 1e-3}, {0.5, 0.5, 1e-3}, true});
    ASSERT_TRUE(patch.GetIsoCurve(0.5, *iso, false));
    for (double z : {kZ0, 5.0, kZ1}) {
        SMat p;
        patch.GetPointAtZ(z, 0.5, p);
        C2DPoint q;
        iso->GetXYAtParam(z, q);
        EXPECT_NEAR(q.x, ToVec(p).x, 1e-8) << z;
        EXPECT_NEAR(q.y, ToVec(p).y, 1e-8) << z;
    }
}
