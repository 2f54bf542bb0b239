/*
 * Checks the tangents and normals of ruled patches against an independent reference surface, and
 * the exceptions thrown where no direction exists. Reference directions come from differences of
 * reference points, and the patch's cross tangent, axial tangent and normal are compared with them
 * over shared patch and morph cases. Hand-built patches then force zero width, collapsed ends and
 * nearly parallel tangents, where a direct normal fails and an average of surrounding normals may
 * replace it. The mesh step is shared state, so tests that depend on it set it before they
 * evaluate a patch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "CGeometryException.h"
#include "NumericConstants.h"
#include "PatchCases.h"

using namespace patch_test;

namespace {

// Both ends are included because differences become one-sided there; 0.99999 lies one difference
// step of 1e-5 before the end.
const double kGrid[] = {0.0, 0.1, 0.35, 0.5, 0.8, 0.99999, 1.0};

SMat Unit(SMat v)
{
    v.Normalize();
    return v;
}

SMat Minus(const SMat& a, const SMat& b) { return SMat(a(1) - b(1), a(2) - b(2), a(3) - b(3)); }

SMat Cross(const SMat& a, const SMat& b)
{
    SMat c;
    c.CrossProduct(a, b);
    return c;
}

// dP/ds of the reference by a central difference well inside the numeric noise of the patch's.
SMat ReferenceAxial(const Reference& ref, double s, double t)
{
    // At s = 0 or s = 1 the clamp turns the central difference into a one-sided one. The span then
    // halves from 2e-6 to 1e-6, which does not matter because the result is normalised and never
    // divided by it.
    constexpr double h = 1e-6;
    const double lo = std::max(0.0, s - h);
    const double hi = std::min(1.0, s + h);
    return Unit(Minus(ref.Point(hi, t), ref.Point(lo, t)));
}

SMat ReferenceCross(const Reference& ref, double s) { return Unit(Minus(ref.Point(s, 1.0), ref.Point(s, 0.0))); }

// What a failed normal throws: message, class, method.
struct Thrown {
    // The code starts at -1 and the texts empty, so a call that throws nothing differs from the
    // expected failures, whose codes are 0 or a named constant and whose messages are not empty.
    std::string message;
    std::string method;
    int code = -1;
    std::string note;
};

// Runs the callable and copies the exception's texts into strings, since the exception object is
// gone once the handler returns. Only CGeometryException is caught; another type propagates to the
// test framework.
template <class F>
Thrown Catch(F f)
{
    try {
        f();
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(static_cast<const char*>(e.m_className), "CLnLine");
        return {e.GetMessage(), static_cast<const char*>(e.m_methodName), e.GetCode(),
                static_cast<const char*>(e.m_note)};
    }
    return {};
}

}  // namespace

TEST(CLnLineTangents, AxialTangentByDifferencesAlongS)
{
    PatchWorld guard;
    PatchWorld::SetMeshStep(0.1);
    ForEachCase([](BuiltPatch& b) {
        for (double s : kGrid) {
            for (double t : {0.0, 0.4, 1.0}) {
                SMat backward;
                SMat central;
                ASSERT_TRUE(b.patch->GetAxialTangent(s, t, backward, false));
                ASSERT_TRUE(b.patch->GetAxialTangent(s, t, central, true));
                const SMat expected = ReferenceAxial(b.ref, s, t);
                ExpectNear(backward, expected, 1e-4);
                const bool interior = s >= 1e-5 && s <= 1.0 - 1e-5;
                // A central difference has an error of the order of the step squared, about 1e-10
                // for 1e-5, while a one-sided one is of the order of the step itself. That is why
                // the tolerance loosens from 1e-7 to 1e-4 near the ends.
                ExpectNear(central, expected, interior ? 1e-7 : 1e-4);
                EXPECT_NEAR(central.Norm(), 1.0, 1e-12);
            }
        }
    });
}

// The three cases of the axial tangent are the forward, backward and quadratic differences.
TEST(CLnLineTangents, AxialTangentChoosesItsDifferenceByPosition)
{
    BuiltPatch b = BuildCase(kPatches[2], kMorphs[4]);
    const Reference& r = b.ref;
    struct Case {
        double s;
        bool central;
        SMat expected;
    };
    // Asking for a central difference does not give one at the ends: s = 0 has no point before it
    // and uses 0 and 1e-5, while s = 1 uses 1 - 1e-5 and 1.
    const Case cases[] = {
        {0.0, true, Unit(Minus(r.Point(1e-5, 0.5), r.Point(0.0, 0.5)))},
        {0.4, false, Unit(Minus(r.Point(0.4, 0.5), r.Point(0.4 - 1e-5, 0.5)))},
        {1.0, true, Unit(Minus(r.Point(1.0, 0.5), r.Point(1.0 - 1e-5, 0.5)))},
    };
    for (const Case& c : cases) {
        SMat out;
        b.patch->GetAxialTangent(c.s, 0.5, out, c.central);
        ExpectNear(out, c.expected, 1e-9);
    }
}

TEST(CLnLineTangents, CrossTangentIsTheUnitRuling)
{
    PatchWorld guard;
    // The ruling direction must not depend on the mesh step where the patch has width, so a step
    // of zero has to give the same answer as 0.1.
    for (double step : {0.1, 0.0}) {
        PatchWorld::SetMeshStep(step);
        ForEachCase([](BuiltPatch& b) {
            for (double s : kGrid) {
                SMat out;
                ASSERT_TRUE(b.patch->GetCrossTangent(s, 0.3, out));
                ExpectNear(out, ReferenceCross(b.ref, s), 1e-12);
            }
        });
    }
}

TEST(CLnLineNormal, NormalIsCrossTangentTimesAxialTangent)
{
    PatchWorld guard;
    PatchWorld::SetMeshStep(0.1);
    ForEachCase([](BuiltPatch& b) {
        for (double s : kGrid) {
            for (double t : {0.0, 0.6, 1.0}) {
                SMat n;
                ASSERT_EQ(b.patch->CalcNormal(s, t, n), CLnLine::kNormalFound);
                // The order of the factors fixes the sign: swapping cross and axial tangent would
                // turn every normal to the other side.
                const SMat expected = Unit(Cross(ReferenceCross(b.ref, s), ReferenceAxial(b.ref, s, t)));
                ExpectNear(n, expected, 1e-4);
                SMat viaFallback;
                b.patch->GetNormalAt(s, t, viaFallback);
                // Zero tolerance: when the direct normal succeeds, the entry point with the
                // fallback must return exactly that value.
                ExpectNear(viaFallback, n, 0.0);
            }
        }
    });
}

// Property: unit normals whose sign is that of dP/dt x dP/ds taken from the patch's own points.
TEST(CLnLineNormal, NormalsAreUnitAndAgreeWithPointDifferences)
{
    PatchWorld guard;
    PatchWorld::SetMeshStep(0.05);
    ForEachCase([](BuiltPatch& b) {
        // Indices 0 to 8 give parameters from 0.05 to 0.85, so adding 1e-4 stays inside the patch.
        // A dot product above 0.999 allows about 2.6 degrees of difference and rejects a flipped
        // sign.
        constexpr double h = 1e-4;
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const double s = 0.05 + 0.1 * i;
                const double t = 0.05 + 0.1 * j;
                SMat n;
                b.patch->GetNormalAt(s, t, n);
                EXPECT_NEAR(n.Norm(), 1.0, 1e-12);
                SMat p;
                SMat ps;
                SMat pt;
                b.patch->GetPoint(s, t, p);
                b.patch->GetPoint(s + h, t, ps);
                b.patch->GetPoint(s, t + h, pt);
                const SMat fd = Unit(Cross(Minus(pt, p), Minus(ps, p)));
                EXPECT_GT(n.Dot(fd), 0.999) << s << " " << t;
            }
        }
    });
}

// Curves that cross inside the interval leave the patch without width there.
TEST(CLnLineNormal, ZeroWidthInsideThrowsWhateverTheStep)
{
    PatchWorld guard;
    // The start curve runs in x from 0 to 1 and the end curve from 1 to 0, so both are at x = 0.5
    // when s = 0.5.
    BuiltPatch b = BuildPatch({{0, 1}, {0, 0}}, {{1, 0}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    const double steps[] = {0.1, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double step : steps) {
        PatchWorld::SetMeshStep(step);
        const Thrown e = Catch([&] {
            SMat out;
            b.patch->GetCrossTangent(0.5, 0.2, out);
        });
        EXPECT_EQ(e.message, "Zero surface crossection") << step;
        EXPECT_EQ(e.method, "GetCrossTangent(double,double,SMat&))");
    }
}

// A patch collapsed to a point at one end takes the direction a little inside; the published
// step may be missing, which must not make the zero chord pass as a direction.
TEST(CLnLineNormal, CollapsedEndTakesTheDirectionInside)
{
    PatchWorld guard;
    // The first patch closes at s = 0, where just inside the ruling points along (1, 1, 0), or
    // (0.7071, 0.7071, 0) as a unit vector. The second closes at s = 1, where its curves meet at
    // (1, 0) and the ruling just before runs along +y.
    BuiltPatch tri = BuildPatch({{0, 0}, {0, 0}}, {{0, 2}, {0, 2}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    BuiltPatch flipped = BuildPatch({{3, 1}, {0, 0}}, {{3, 1}, {2, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    const double steps[] = {0.1, 0.0, std::numeric_limits<double>::quiet_NaN()};
    for (double step : steps) {
        PatchWorld::SetMeshStep(step);
        SMat out;
        ASSERT_TRUE(tri.patch->GetCrossTangent(0.0, 0.5, out));
        ExpectNear(out, SMat(std::sqrt(0.5), std::sqrt(0.5), 0.0), 1e-9);
        ASSERT_TRUE(flipped.patch->GetCrossTangent(1.0, 0.5, out));
        ExpectNear(out, SMat(0.0, 1.0, 0.0), 1e-9);
        SMat n;
        EXPECT_EQ(tri.patch->CalcNormal(0.0, 0.5, n), CLnLine::kNormalFound);
        EXPECT_NEAR(n.Norm(), 1.0, 1e-12);
    }
}

TEST(CLnLineNormal, CoincidentCurvesHaveNoCrossDirectionAtTheEnds)
{
    PatchWorld guard;
    BuiltPatch b = BuildPatch({{1, 2}, {0, 1}}, {{1, 2}, {0, 1}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    for (double step : {0.1, 0.0}) {
        PatchWorld::SetMeshStep(step);
        for (double s : {0.0, 1.0}) {
            const Thrown e = Catch([&] {
                SMat out;
                b.patch->GetCrossTangent(s, 0.5, out);
            });
            EXPECT_EQ(e.message, "Zero surface crossection");
            // The "@3" prefix tells a failure at an end, after looking inside found no width
            // either, from the failure in the interior, which reports the method without it.
            EXPECT_EQ(e.method, "@3 GetCrossTangent(double,double,SMat&))");
        }
    }
}

// A planar patch whose end curve races along x: near t = 1 the axial tangent is almost the
// ruling and the cross product too short to give a direction.
TEST(CLnLineNormal, FallbackAveragesTheNormalsAroundAFailure)
{
    PatchWorld guard;
    PatchWorld::SetMeshStep(0.1);
    struct Case {
        const char* name;
        std::optional<MorphShape> morph;
        SMat expected;
    };
    const double a = 0.7;
    // The unrotated patch lies in the plane y = 0, and (1, 0, 0) x (10.5, 0, 1) points along (0,
    // -1, 0). Turning the section by 0.7 turns that into (sin 0.7, -cos 0.7, 0).
    const Case cases[] = {
        {"plain", std::nullopt, SMat(0.0, -1.0, 0.0)},
        {"rotated", MorphShape{{1.0, 1.0}, {-2.0, -2.0}, {1.0, 1.0}, {a, a}}, SMat(std::sin(a), -std::cos(a), 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltPatch b = BuildPatch({{0, 0}, {0, 0}}, {{1, 11.5}, {0, 0}}, 0.0, 1.0, c.morph, 0.0, 1.0);
        SMat direct;
        // Confirms first that the direct calculation fails here, since otherwise the loop below
        // would not exercise the averaging. At t = 1 the sine between the tangents is 1 / sqrt(1 +
        // 10.5 * 10.5), about 0.095.
        ASSERT_EQ(b.patch->CalcNormal(0.5, 1.0, direct), CLnLine::kNormalFailed);
        // The corners matter because part of their surroundings falls outside the unit square,
        // where no normal can be taken.
        for (const auto& st : {std::pair{0.5, 1.0}, std::pair{0.5, 0.97}, std::pair{1.0, 1.0}, std::pair{0.0, 1.0}}) {
            SMat n;
            b.patch->GetNormalAt(st.first, st.second, n);
            ExpectNear(n, c.expected, 1e-9);
        }
    }
}

TEST(CLnLineNormal, FallbackFailures)
{
    PatchWorld guard;
    PatchWorld::SetMeshStep(0.1);
    BuiltPatch racing = BuildPatch({{0, 0}, {0, 0}}, {{1, 11.5}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    // The end curve moves 100 in x over a unit of z, so even at t = 0.9 the sine between the
    // tangents is only about 0.011 and nearby samples fail too.
    BuiltPatch faster = BuildPatch({{0, 0}, {0, 0}}, {{1, 101}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    BuiltPatch crossing = BuildPatch({{0, 1}, {0, 0}}, {{1, 0}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    struct Case {
        const char* name;
        CLnLine* patch;
        double s;
        double t;
        Thrown expected;
    };
    const Case cases[] = {
        {"outside the square", racing.patch, 0.5, 1.5,
         {"Can't calc normal", "GetNormalAt", CLnLine::kCodeNormalOutside, "Can not calculate normal at s= 0.5 t= 1.5"}},
        {"no sample succeeds", faster.patch, 0.5, 1.0, {"Invalid geometry", "GetNormalAt(double,double,SMat)", 0, ""}},
        // Normals flip where the curves cross: the samples around cancel out.
        {"normals cancel", crossing.patch, 0.5, 0.5, {"Invalid geometry", "GetNormalAt(double,double,SMat)", 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Thrown e = Catch([&] {
            SMat n;
            c.patch->GetNormalAt(c.s, c.t, n);
        });
        EXPECT_EQ(e.message, c.expected.message);
        EXPECT_EQ(e.method, c.expected.method);
        EXPECT_EQ(e.code, c.expected.code);
        EXPECT_EQ(e.note, c.expected.note);
    }
}
