/*
 * Checks how a polar bundle morphism maps section points at a position along its axis: scale about
 * the origin, then rotate, then translate. The fixture attaches the axis and calls InitDefaults
 * before each test body, so a test starts from the identity mapping. Tests then set the four
 * profiles, mostly to constants, and compare mapped points or profile values with numbers worked
 * out by hand. Parameter order, cloning and reset are checked on the same profiles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "C2DPoint.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "Profile.h"
#include "ProfileTestSupport.h"
#include "SMat.h"

using profile_test::MakeAxis;

namespace {

struct MorphismTest : ::testing::Test {
    // The morphism is handed a raw pointer to this axis. Declared before m, the axis is destroyed
    // after it.
    std::unique_ptr<CAxiBase> axis = MakeAxis(10.0, 1);
    CBundlePolarMorphism m;
    void SetUp() override
    {
        m.SetAxis(axis.get());
        m.InitDefaults();
    }
};

}  // namespace

TEST_F(MorphismTest, FreshMorphismLeavesPointsUnchanged)
{
    for (double t : {0.0, 3.0, 10.0}) {
        C2DPoint p(1.5, -2.0);
        m.Transform(t, p);
        EXPECT_DOUBLE_EQ(p.x, 1.5);
        EXPECT_DOUBLE_EQ(p.y, -2.0);
    }
    EXPECT_EQ(m.GetScale().GetMode(), CProfile::kPlainMode);
    EXPECT_EQ(m.GetRotation().GetMode(), CProfile::kAngleMode);
}

TEST_F(MorphismTest, ScalesThenRotatesThenTranslates)
{
    struct Case {
        double scale, angle, tx, ty, x, y, ex, ey;
    };
    const Case cases[] = {
        {2.0, num::kPi / 2.0, 1.0, 0.0, 1.0, 0.0, 1.0, 2.0},  // (1, 0) -> (2, 0) -> (0, 2) -> (1, 2)
        {1.0, 0.0, 0.5, -1.0, 3.0, 4.0, 3.5, 3.0},              // translation only
        {0.5, 0.0, 0.0, 0.0, 3.0, 4.0, 1.5, 2.0},               // scale only
        {1.0, num::kPi, 0.0, 0.0, 1.0, 2.0, -1.0, -2.0},        // half turn
    };
    for (const Case& c : cases) {
        // The same morphism serves all the cases, so each one sets all four profiles and nothing
        // carries over from the case before.
        m.GetScale().SetConstant(c.scale);
        m.GetRotation().SetConstant(c.angle);
        m.GetXTranslation().SetConstant(c.tx);
        m.GetYTranslation().SetConstant(c.ty);
        C2DPoint p(c.x, c.y);
        m.Transform(4.0, p);
        EXPECT_NEAR(p.x, c.ex, 1e-12);
        EXPECT_NEAR(p.y, c.ey, 1e-12);
        double xy[2] = {c.x, c.y};
        // ScaleRotateXY leaves out the translation, so it is added before comparing: (1, 0)
        // becomes (0, 2), and adding (1, 0) gives the expected (1, 2).
        m.ScaleRotateXY(4.0, xy);
        EXPECT_NEAR(xy[0] + c.tx, c.ex, 1e-12);
        EXPECT_NEAR(xy[1] + c.ty, c.ey, 1e-12);
        MorphPoint record{c.x, c.y, 4.0};
        m.TransformPoint(record);
        EXPECT_NEAR(record.x, c.ex, 1e-12);
        EXPECT_DOUBLE_EQ(record.z, 4.0);
        // The third component must pass through unchanged; 7 differs from the position 4, so a
        // mix-up of the two would show.
        SMat v(c.x, c.y, 7.0);
        m.ScaleRotateVector(4.0, v);
        double vx, vy, vz;
        v.Get(vx, vy, vz);
        EXPECT_NEAR(vx + c.tx, c.ex, 1e-12);
        EXPECT_DOUBLE_EQ(vz, 7.0);
    }
}

TEST_F(MorphismTest, ProfilesVaryAlongTheAxis)
{
    m.GetScale().SetValueAtZ(10.0, 3.0, false);  // scale 1 at t 0 to 3 at t 10
    double xy[2] = {1.0, 1.0};
    // Halfway along, the scale is 1 + (3 - 1) * 5 / 10 = 2, which takes (1, 1) to (2, 2).
    m.TransformXY(5.0, xy);
    EXPECT_NEAR(xy[0], 2.0, 1e-12);
    EXPECT_NEAR(xy[1], 2.0, 1e-12);
}

TEST_F(MorphismTest, ParametersComeScaleRotationThenTranslations)
{
    CObArray out;
    m.GetParameters(out);
    // Stops the test on a wrong count, because the loop below indexes four entries.
    ASSERT_EQ(out.GetSize(), 4);
    const char* names[] = {"Scale", "Rotation", "x-translation", "y-translation"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<CProfile*>(out[i])->GetName(), CString(names[i]));
    EXPECT_DOUBLE_EQ(m.GetScale().GetLimits().min, 0.01);
    EXPECT_DOUBLE_EQ(m.GetScale().GetLimits().max, 3.0);
    EXPECT_DOUBLE_EQ(m.GetRotation().GetLimits().min, -num::kPi);
}

TEST_F(MorphismTest, InitDefaultsRunsOnce)
{
    m.GetScale().SetConstant(2.0);
    // A repeated call must not put the default scale of 1 back over the 2 set above.
    m.InitDefaults();
    EXPECT_DOUBLE_EQ(m.GetScale().GetValue(5.0), 2.0);
}

TEST_F(MorphismTest, CloneKeepsAllFourProfiles)
{
    m.GetXTranslation().SetConstant(1.0);
    m.GetYTranslation().SetConstant(-2.0);
    m.GetScale().SetConstant(1.5);
    m.GetRotation().SetConstant(0.5);
    std::unique_ptr<CBundleMorphism> copy(m.Clone());
    auto* polar = dynamic_cast<CBundlePolarMorphism*>(copy.get());
    // The clone comes back as a base pointer; it must still be the polar type before its profiles
    // can be read.
    ASSERT_NE(polar, nullptr);
    EXPECT_DOUBLE_EQ(polar->GetXTranslation().GetValue(3.0), 1.0);
    EXPECT_DOUBLE_EQ(polar->GetYTranslation().GetValue(3.0), -2.0);
    EXPECT_DOUBLE_EQ(polar->GetScale().GetValue(3.0), 1.5);
    EXPECT_DOUBLE_EQ(polar->GetRotation().GetValue(3.0), 0.5);
    EXPECT_EQ(polar->GetRotation().GetMode(), CProfile::kAngleMode);
}

TEST_F(MorphismTest, ResetBringsScaleBackToOne)
{
    m.GetScale().SetConstant(2.0);
    // Unlike a second InitDefaults, Reset does discard the value that was set.
    m.Reset();
    EXPECT_DOUBLE_EQ(m.GetScale().GetValue(5.0), 1.0);
}
