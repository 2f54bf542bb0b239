/*
 * Checks that samplers fill an array of points spread evenly over a curve, with the section's
 * morphing applied. One sampler follows a curve through space, where z varies along it; the other
 * takes a plane element at one fixed z. The fixture supplies the section and its morphism, which
 * must be set before sampling. Expected points come from hand calculation or from asking the curve
 * itself at the same fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CBundleMorphism.h"
#include "CLnPoint.h"
#include "CMLine.h"
#include "CurveSampler.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"
#include "SurfaceCurveTestSupport.h"

namespace {

struct SamplerTest : surfcurve_test::MorphFixture {
    // Sets all four laws to constants, so the morph is the same at every z and a point can be
    // worked out by scaling, turning and then moving it.
    void SetMorph(double scale, double angle, double tx, double ty)
    {
        Morphism().GetScale().SetConstant(scale);
        Morphism().GetRotation().SetConstant(angle);
        Morphism().GetXTranslation().SetConstant(tx);
        Morphism().GetYTranslation().SetConstant(ty);
    }
};

// The matrix is indexed from 1, so elements 1 to 3 are x, y and z.
void ExpectRecord(const MorphPoint& r, const SMat& p)
{
    EXPECT_NEAR(r.x, p(1), 1e-12);
    EXPECT_NEAR(r.y, p(2), 1e-12);
    EXPECT_NEAR(r.z, p(3), 1e-12);
}

}  // namespace

TEST_F(SamplerTest, CurveSamplerWithTwoGivesTheMorphedEnds)
{
    SetMorph(2.0, num::kPi / 2, 1.0, 0.0);
    auto c = surfcurve_test::MakeLineCurve(1.0, 3.0, 0.0, 2.0);
    CLnPointSampler sampler(c.get());
    MorphPoint out[2];
    sampler.Sample(2, out);
    // (1, 0) at z 0 -> scaled (2, 0) -> turned (0, 2) -> moved (1, 2); (3, 2) -> (-3, 6).
    EXPECT_NEAR(out[0].x, 1.0, 1e-12);
    EXPECT_NEAR(out[0].y, 2.0, 1e-12);
    EXPECT_NEAR(out[0].z, 0.0, 1e-12);
    EXPECT_NEAR(out[1].x, -3.0, 1e-12);
    EXPECT_NEAR(out[1].y, 6.0, 1e-12);
    EXPECT_NEAR(out[1].z, 1.0, 1e-12);
}

TEST_F(SamplerTest, CurveSamplerSpreadsFractionsEvenly)
{
    SetMorph(0.5, 0.3, -1.0, 2.0);
    g_modelContext.meshStep = 0.05;
    auto c = surfcurve_test::MakeCurve({1, 0.0, 0.0, 1.0}, {0, 1.0, 2.0, 0.0}, false);
    c->UpdateParamTable();
    // Covers a single sample as well as several. For n = 3 the fractions are 0, 0.5 and 1; for n =
    // 1 the formula would divide by zero, so the start of the curve is expected.
    for (const int n : {1, 3, 7}) {
        std::vector<MorphPoint> out(static_cast<size_t>(n));
        CLnPointSampler(c.get()).Sample(n, out.data());
        for (int i = 0; i < n; ++i) {
            SMat p;
            c->GetMorphedPoint(n > 1 ? static_cast<double>(i) / (n - 1) : 0.0, p);
            ExpectRecord(out[static_cast<size_t>(i)], p);
        }
    }
    // Samplers built without a curve, and the base class, must leave the caller's buffer as it
    // was.
    MorphPoint untouched{7.0, 7.0, 7.0};
    CLnPointSampler().Sample(1, &untouched);
    CurveSampler().Sample(1, &untouched);
    EXPECT_EQ(untouched.x, 7.0);
}

TEST_F(SamplerTest, CrossSectionSamplerMorphsAtItsZ)
{
    SetMorph(1.0, 0.0, 0.0, 0.0);
    Morphism().GetXTranslation().SetValueAtZ(1.0, 4.0, true);  // x shift 0 at z 0, 4 at z 1
    auto line = elem2d_test::MakeLine(0.0, 0.0, 2.0, 1.0);
    // The sampler takes ownership of the released element and frees it, so the test must not keep
    // a unique_ptr to it.
    MorphedCurveSampler sampler(line.release(), 0.25);
    MorphPoint out[3];
    sampler.Sample(3, out);
    // The shift is read from the law itself instead of assuming how it runs between z 0 and z 1.
    // The check for a positive value makes sure the morph has an effect here.
    const double shift = Morphism().GetXTranslation().GetValue(0.25);
    EXPECT_GT(shift, 0.0);
    for (int i = 0; i < 3; ++i) {
        // Three samples of the segment (0, 0) to (2, 1) are (0, 0), (1, 0.5) and (2, 1), so x is i
        // plus the shift and y is half of i.
        EXPECT_NEAR(out[i].x, i + shift, 1e-12);
        EXPECT_NEAR(out[i].y, 0.5 * i, 1e-12);
        EXPECT_EQ(out[i].z, 0.25);
    }
    // A new element replaces (and frees) the old one; without morphing the plain points come.
    sampler.SetElement(elem2d_test::MakeLine(1.0, 1.0, 1.0, 3.0).release());
    section.SetMorphingEnabled(false);
    sampler.Sample(3, out);
    EXPECT_NEAR(out[2].x, 1.0, 1e-12);
    EXPECT_NEAR(out[2].y, 3.0, 1e-12);
}
