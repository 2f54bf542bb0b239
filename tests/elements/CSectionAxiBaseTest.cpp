/*
 * Checks CSectionAxiBase, a knot axis that carries a morphism with rotation, scale and translation
 * profiles when morphing is enabled. Morphing has to be switched on before InitKnots or
 * InitDefaults, which build the knots and publish the base and its morphism in g_modelContext.
 * InsertKnot and SplitAt then change the axis and the profiles in one call, so both keep the same
 * knots.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ModelContext.h"
#include "NumericConstants.h"
#include "Profile.h"

namespace {

// Every test leaves the process-wide context as it found it.
struct SectionAxiBaseTest : ::testing::Test {
    // Restores the context when the fixture is destroyed, after the locals of the test body are
    // gone. Without it the context would go on pointing to bases that no longer exist.
    ModelContextScope context;
};

}  // namespace

TEST_F(SectionAxiBaseTest, ActivateWithoutMorphingPublishesNoMorphism)
{
    CBundlePolarMorphism stale;
    // A foreign morphism is published first, so the null below shows that the base actively clears
    // the entry.
    g_modelContext.morphism = &stale;
    CSectionAxiBase base;
    base.InitKnots(10.0, 2);
    EXPECT_EQ(g_modelContext.sectionAxiBase, &base);
    EXPECT_EQ(g_modelContext.morphism, nullptr);
    EXPECT_EQ(base.GetMorphism(), nullptr);
    EXPECT_TRUE(base.IsInitialized());
}

TEST_F(SectionAxiBaseTest, DefaultsWithMorphingRotateAtOne)
{
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    EXPECT_EQ(base.InitDefaults(), 1);
    ASSERT_EQ(base.GetKnotCount(), 2);
    EXPECT_DOUBLE_EQ(base.GetKnot(1), 10.0);
    ASSERT_NE(base.GetMorphism(), nullptr);
    EXPECT_EQ(g_modelContext.morphism, base.GetMorphism());
    EXPECT_NEAR(base.GetMorphism()->GetRotation().GetValue(1.0), num::kPi / 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(base.GetMorphism()->GetScale().GetValue(1.0), 1.0);
}

TEST_F(SectionAxiBaseTest, PublishedBasesAreRestoredAfterAScopeAlsoOnException)
{
    CSectionAxiBase outer;
    outer.SetMorphingEnabled(true);
    outer.InitKnots(10.0, 1);
    CBundleMorphism* outerMorphism = g_modelContext.morphism;
    EXPECT_THROW(
        {
            ModelContextScope inner;
            CSectionAxiBase base;
            base.SetMorphingEnabled(true);
            base.InitKnots(5.0, 1);
            EXPECT_EQ(g_modelContext.sectionAxiBase, &base);
            throw std::runtime_error("build failed");
        },
        std::runtime_error);
    EXPECT_EQ(g_modelContext.sectionAxiBase, &outer);
    EXPECT_EQ(g_modelContext.morphism, outerMorphism);
}

TEST_F(SectionAxiBaseTest, InsertedKnotTakesTheValueOfTheOldInterval)
{
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    base.InitKnots(10.0, 1);
    CProfile& scale = base.GetMorphism()->GetScale();
    scale.SetValueAtZ(10.0, 2.0, false);  // 1 at z 0, 2 at z 10
    // The result is the new knot count. At z 4 the scale is 1 + 4 / 10 = 1.4, and z 7 still gives
    // 1.7.
    EXPECT_EQ(base.InsertKnot(1, 4.0), 3);
    EXPECT_EQ(scale.GetSegmentCount(), 2);
    EXPECT_NEAR(scale.GetKnotValue(1), 1.4, 1e-12);
    EXPECT_NEAR(scale.GetValue(7.0), 1.7, 1e-12);
    for (CProfile* p : {&base.GetMorphism()->GetRotation(), &base.GetMorphism()->GetXTranslation()}) {
        EXPECT_EQ(p->GetSegmentCount(), 2);
        EXPECT_TRUE(p->IsConsistent(false));
    }
}

TEST_F(SectionAxiBaseTest, SplitGivesTheTailAMorphedPart)
{
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    base.InitKnots(10.0, 2);
    // z 10 is the last knot, so only that one changes and the scale stays 1 at knot 1.
    base.GetMorphism()->GetScale().SetValueAtZ(10.0, 3.0, false);
    CSectionAxiBase tail;
    // The split knot is resolved once: 5 is knot 1, and a caller naming another knot is refused.
    EXPECT_EQ(base.ResolveSplitKnot(5.0), 1);
    EXPECT_FALSE(base.SplitAt(5.0, 2, &tail));
    ASSERT_TRUE(base.SplitAt(5.0, 1, &tail));
    EXPECT_TRUE(tail.IsMorphingEnabled());
    ASSERT_NE(tail.GetMorphism(), nullptr);
    // The tail's morphism has to run over the tail itself, not over the base it was cut from.
    EXPECT_EQ(tail.GetMorphism()->GetAxis(), &tail);
    EXPECT_EQ(tail.GetKnotCount(), 2);
    // The tail counts z from its own start: old z 5 is now 0 and old z 10 is now 5.
    EXPECT_DOUBLE_EQ(tail.GetMorphism()->GetScale().GetValue(0.0), 1.0);
    EXPECT_DOUBLE_EQ(tail.GetMorphism()->GetScale().GetValue(5.0), 3.0);
    EXPECT_TRUE(tail.GetMorphism()->GetScale().IsConsistent(false));
    EXPECT_TRUE(base.GetMorphism()->GetScale().IsConsistent(false));
}

TEST_F(SectionAxiBaseTest, SplitInsideAnIntervalInsertsTheKnotEverywhere)
{
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    base.InitKnots(10.0, 1);
    base.GetMorphism()->GetScale().SetValueAtZ(10.0, 2.0, false);
    CSectionAxiBase tail;
    // z 4 is no knot yet, so the split first inserts it as knot 1 and then cuts there. The base
    // keeps 0 and 4, and both parts hold 1 + 4 / 10 = 1.4 at the cut.
    ASSERT_TRUE(base.SplitAt(4.0, 1, &tail));
    EXPECT_EQ(base.GetKnotCount(), 2);
    EXPECT_NEAR(base.GetMorphism()->GetScale().GetKnotValue(1), 1.4, 1e-12);
    EXPECT_NEAR(tail.GetMorphism()->GetScale().GetKnotValue(0), 1.4, 1e-12);
}

TEST_F(SectionAxiBaseTest, SplitOutsideTheBaseIsRefused)
{
    CSectionAxiBase base;
    base.InitKnots(10.0, 1);
    CSectionAxiBase tail;
    // The ends 0 and 10 are refused like points beyond them, since cutting there would leave one
    // part without an interval. A refusal must not insert a knot either.
    for (double z : {-1.0, 0.0, 10.0, 12.0}) {
        EXPECT_EQ(base.ResolveSplitKnot(z), -1) << z;
        EXPECT_FALSE(base.SplitAt(z, 1, &tail)) << z;
    }
    EXPECT_EQ(base.GetKnotCount(), 2);
}

TEST_F(SectionAxiBaseTest, SplitWithoutMorphismLeavesTheTailWithout)
{
    CSectionAxiBase base;
    base.InitKnots(10.0, 2);
    CSectionAxiBase tail;
    ASSERT_TRUE(base.SplitAt(5.0, 1, &tail));
    EXPECT_EQ(tail.GetMorphism(), nullptr);
    EXPECT_FALSE(tail.IsMorphingEnabled());
}
