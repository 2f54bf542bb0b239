/*
 * Checks what a patch between a start and an end curve reports about itself: side flags, modified
 * marks, validity, curve kind and the merged parameter list. The tests set a mark on the patch, a
 * curve, a curve's end point or a morphism knot and read it back through the patch's queries.
 * Sides 0 and 2 are the patch's first and last ends along the axis, side 3 is the start curve and
 * side 1 the end curve; the tables below depend on that numbering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CAxiLine.h"
#include "CParamTable.h"
#include "PatchCases.h"

using namespace patch_test;

namespace {

// The twisted patch over interval 1 of (-1, 1, 3, 5), unmorphed.
BuiltPatch Twisted(bool morph = false) { return BuildCase(kPatches[1], kMorphs[morph ? 4 : 0]); }

// Copies the table keys in index order. A curve of straight elements builds no table, so it yields
// an empty list here.
std::vector<double> Keys(const CLnPoint& c)
{
    std::vector<double> keys;
    if (const CParamTable* t = c.GetParamTable()) {
        for (int i = 0; i < t->count; ++i) {
            keys.push_back(t->GetKey(i));
        }
    }
    return keys;
}

}  // namespace

// SetSideFlag writes the flag of side 0 when its second argument is true, else that of side 2. The
// rows share one patch, so each expectation includes what earlier rows left: after the third both
// flags are '0', and the fourth turns back only the first.
TEST(CLnLineTracking, SideFlagStoresAndReportsWhetherItChanged)
{
    BuiltPatch b = Twisted();
    CLnLine& p = *b.patch;
    EXPECT_EQ(p.GetSideFlag(true), '1');
    EXPECT_EQ(p.GetSideFlag(false), '1');
    struct Case {
        char flag;
        bool sideZero;
        bool modified;
        bool startOff;
        bool endOff;
    };
    const Case cases[] = {
        {'0', true, true, true, false},
        {'0', true, false, true, false},  // the same value again clears the modified byte
        {'0', false, true, true, true},
        {'1', true, true, false, true},
        {'1', false, true, false, false},
        {'1', false, false, false, false},
    };
    for (const Case& c : cases) {
        p.SetSideFlag(c.flag, c.sideZero);
        EXPECT_EQ(p.IsModifiedFlagSet(), c.modified);
        EXPECT_EQ(p.IsStartFlagOff(), c.startOff);
        EXPECT_EQ(p.IsEndFlagOff(), c.endOff);
    }
}

TEST(CLnLineTracking, SideFlagsComeFromJointsOnCurveSides)
{
    BuiltPatch b = Twisted();
    CLnLine& p = *b.patch;
    p.SetSideFlag('0', false);
    // '2' counts as off just as '0' does below; sides 3 and 1 ask whether their curve still has
    // its plain joint flag.
    p.GetStartCurve()->SetJointFlag('2');
    const bool expected[] = {false, false, true, true, true};  // sides 0..3, then any other
    for (int side = 0; side <= 4; ++side) {
        EXPECT_EQ(p.IsSideFlagOff(side), expected[side]) << side;
    }
    p.GetEndCurve()->SetJointFlag('0');
    EXPECT_TRUE(p.IsSideFlagOff(1));
}

// Setting or clearing the patch's mark also writes both curves. In the other direction, a mark on
// one curve or on the morphism's scale alone is enough for IsModified.
TEST(CLnLineTracking, ModifiedComesFromTheByteTheCurvesOrTheMorphism)
{
    BuiltPatch b = Twisted(true);
    CLnLine& p = *b.patch;
    EXPECT_FALSE(p.IsModified());
    p.SetModified(true);
    EXPECT_TRUE(p.IsModifiedFlagSet());
    EXPECT_TRUE(p.GetStartCurve()->IsModified());
    EXPECT_TRUE(p.GetEndCurve()->IsModified());
    p.SetModified(false);
    EXPECT_FALSE(p.IsModified());
    p.GetEndCurve()->SetModified(true);
    EXPECT_TRUE(p.IsModified());
    p.GetEndCurve()->SetModified(false);
    b.world->Axis().GetMorphism()->GetScale().SetModified(true);
    EXPECT_TRUE(p.IsModified());
}

// The patch spans interval 1, so the morphism reaches its sides through knots 1 and 2. A mark on
// knot 3 lies outside and must touch no side.
TEST(CLnLineTracking, SideModifiedByCurveEndsAndMorphedKnots)
{
    BuiltPatch b = Twisted(true);
    CLnLine& p = *b.patch;
    CBundlePolarMorphism& m = *b.world->Axis().GetMorphism();
    struct Case {
        const char* name;
        // Takes both objects as arguments because only lambdas without captures convert to a plain
        // function pointer.
        void (*change)(CLnLine&, CBundlePolarMorphism&);
        bool sides[4];
    };
    // An end point is a corner of two sides: the end curve's first point belongs to sides 0 and 1,
    // the start curve's last point to sides 2 and 3. Marking a whole curve touches just its own
    // side.
    const Case cases[] = {
        {"nothing", [](CLnLine&, CBundlePolarMorphism&) {}, {false, false, false, false}},
        {"byte", [](CLnLine& l, CBundlePolarMorphism&) { l.SetSideFlag('0', true); }, {true, true, true, true}},
        {"start curve", [](CLnLine& l, CBundlePolarMorphism&) { l.GetStartCurve()->SetModified(true); },
         {false, false, false, true}},
        {"end curve's first point", [](CLnLine& l, CBundlePolarMorphism&) { l.GetEndCurve()->SetEndModified(true, true); },
         {true, true, false, false}},
        {"start curve's last point", [](CLnLine& l, CBundlePolarMorphism&) { l.GetStartCurve()->SetEndModified(false, true); },
         {false, false, true, true}},
        {"morphism at the first knot", [](CLnLine&, CBundlePolarMorphism& mm) { mm.GetRotation().GetKnotPoint(1)->SetModified(true); },
         {true, false, false, false}},
        {"morphism at the last knot", [](CLnLine&, CBundlePolarMorphism& mm) { mm.GetXTranslation().GetKnotPoint(2)->SetModified(true); },
         {false, false, true, false}},
        {"morphism elsewhere", [](CLnLine&, CBundlePolarMorphism& mm) { mm.GetScale().GetKnotPoint(3)->SetModified(true); },
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetModified(false);
        // A curve's own byte does not reach its points, so their marks are cleared through the
        // sides, and the knots' marks through the axis. Otherwise a row would see what the row
        // before it marked.
        p.SetCurveModified(0, false);
        p.SetCurveModified(3, false);
        p.SetCurveModified(1, false);
        b.world->Axis().SetModified(false);
        c.change(p, m);
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(p.IsSideModified(side), c.sides[side]) << side;
        }
        // A number that names no side answers from the patch's byte alone, so only the "byte" row
        // gives true.
        EXPECT_EQ(p.IsSideModified(7), p.IsModifiedFlagSet());
    }
}

TEST(CLnLineTracking, MorphedKnotsCountOnlyWhileTheAxisMorphs)
{
    BuiltPatch b = Twisted(true);
    b.world->Axis().GetMorphism()->GetRotation().GetKnotPoint(1)->SetModified(true);
    EXPECT_TRUE(b.patch->IsSideModified(0));
    b.world->Axis().SetMorphingEnabled(false);
    EXPECT_FALSE(b.patch->IsSideModified(0));
}

// Side 0 marks the first point of both curves; sides 1, 2 and 3 mark the last point of both.
TEST(CLnLineTracking, CurveModifiedMarksTheSidesCurvesAndEnds)
{
    BuiltPatch b = Twisted();
    CLnLine& p = *b.patch;
    struct Case {
        int side;
        bool startCurve;
        bool endCurve;
        bool atStart;
        bool atEnd;
    };
    // Marked ends make the curves report modified as well.
    const Case cases[] = {
        {0, true, true, true, false},
        {1, true, true, false, true},
        {2, true, true, false, true},
        {3, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        p.SetModified(false);
        p.SetCurveModified(0, false);
        p.SetCurveModified(2, false);
        p.SetCurveModified(c.side, true);
        EXPECT_EQ(p.GetStartCurve()->IsEndModified(true), c.atStart);
        EXPECT_EQ(p.GetEndCurve()->IsEndModified(true), c.atStart);
        EXPECT_EQ(p.GetStartCurve()->IsEndModified(false), c.atEnd);
        EXPECT_EQ(p.GetEndCurve()->IsEndModified(false), c.atEnd);
        EXPECT_EQ(p.GetStartCurve()->IsModified(), c.startCurve);
        EXPECT_EQ(p.GetEndCurve()->IsModified(), c.endCurve);
    }
    // The curve sides also mark their own curve, beyond its ends.
    struct Own {
        int side;
        bool start;
        bool end;
    };
    for (const Own& o : {Own{3, true, false}, Own{1, false, true}, Own{2, false, false}}) {
        SCOPED_TRACE(o.side);
        p.SetModified(false);
        p.SetCurveModified(o.side, true);
        // Takes the marks off the last points again, so a curve that still reports modified does
        // so through its own byte.
        p.SetCurveModified(2, false);
        EXPECT_EQ(p.GetStartCurve()->IsModified(), o.start);
        EXPECT_EQ(p.GetEndCurve()->IsModified(), o.end);
    }
}

// With no base in the global context, the check has to use the patch's own axis, and the context
// must be null again afterwards.
TEST(CLnLineTracking, ValidityReadsTheCurvesOnThePatchsAxis)
{
    BuiltPatch ok = BuildCase(kPatches[2], kMorphs[0]);
    BuiltPatch bad = BuildPatch({{-1, 1}, {0, 0.5}, true}, {{2, 3}, {0.3, 0.8}, true}, 0.0, 4.0, std::nullopt, kAxisFirst, kAxisLast);
    AxiBaseScope none(nullptr);
    EXPECT_TRUE(ok.patch->IsValid());
    EXPECT_FALSE(bad.patch->IsValid());  // a negative radius
    EXPECT_EQ(g_modelContext.axiBase, nullptr);
    CLnLine bare;
    EXPECT_TRUE(bare.IsValid());
}

// One Cartesian curve is enough to make the whole patch Cartesian; polar needs both.
TEST(CLnLineTracking, CurveKindIsCommonOrCartesian)
{
    BuiltPatch polar = BuildCase(kPatches[2], kMorphs[0]);
    BuiltPatch cart = Twisted();
    BuiltPatch mixed = BuildPatch({{1, 1}, {0, 0.5}, true}, {{2, 3}, {0.3, 0.8}}, 0.0, 4.0, std::nullopt, kAxisFirst, kAxisLast);
    EXPECT_EQ(polar.patch->GetCurveKind(), CLnPoint::kPolar);
    EXPECT_EQ(cart.patch->GetCurveKind(), CLnPoint::kCartesian);
    EXPECT_EQ(mixed.patch->GetCurveKind(), CLnPoint::kCartesian);
}

// UpdateParamTable returns whether it built a merged list, not whether the table is usable: two
// straight curves give false and an empty list, yet the table becomes valid. Once valid, it is
// left alone until ResetCurves drops it together with the curves' tables.
TEST(CLnLineTracking, ParamTablesMergeOnceUntilReset)
{
    struct Case {
        const char* name;
        double startK;
        double endK;
        bool rebuilds;
    };
    const Case cases[] = {
        {"straight", 0.0, 0.0, false},
        {"start arc", 0.3, 0.0, true},
        {"end arc", 0.0, -0.4, true},
        {"both arcs", 0.3, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltPatch b = BuildPatch({{0, 1, c.startK}, {0, 0}}, {{1, 1}, {0, 2, c.endK}}, 1.0, 3.0, std::nullopt, kAxisFirst, kAxisLast);
        PatchWorld::SetMeshStep(0.05);
        CLnLine& p = *b.patch;
        EXPECT_FALSE(p.IsTableValid());
        EXPECT_EQ(p.UpdateParamTable(), c.rebuilds);
        EXPECT_TRUE(p.IsTableValid());
        EXPECT_FALSE(p.UpdateParamTable());
        // The merged list: both curves' keys, ascending, each taken once.
        std::vector<double> expected = Keys(*p.GetStartCurve());
        // Keys closer than 1e-10 count as one, so a key found in both curves enters once. With a
        // single arc, the straight curve adds nothing and the list is the arc's own.
        for (double k : Keys(*p.GetEndCurve())) {
            const bool seen = std::any_of(expected.begin(), expected.end(), [k](double e) { return std::fabs(e - k) < 1e-10; });
            if (!seen) {
                expected.push_back(k);
            }
        }
        std::sort(expected.begin(), expected.end());
        const std::vector<double>& merged = p.GetMergedParams();
        if (c.rebuilds) {
            ASSERT_EQ(merged.size(), expected.size());
            for (size_t i = 0; i < merged.size(); ++i) {
                EXPECT_NEAR(merged[i], expected[i], 1e-10);
            }
            EXPECT_TRUE(std::is_sorted(merged.begin(), merged.end()));
        } else {
            EXPECT_TRUE(merged.empty());
        }
        EXPECT_FALSE(p.ResetCurves(0));
        EXPECT_FALSE(p.IsTableValid());
        EXPECT_FALSE(p.GetStartCurve()->IsTableBuilt());
        EXPECT_EQ(p.UpdateParamTable(), c.rebuilds);
    }
}
