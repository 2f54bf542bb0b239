/*
 * Checks which draw parameters take part in copying, comparing and the saved-state stack. A table
 * gives each field a way to change it, a way to read it and two flags, and the parameterised tests
 * run every entry through copy, comparison, pop, conditional restore and drop to see that the
 * flags hold. The traits specialisation runs the same class through a typed stack contract, while
 * the plain tests pin down defaults, bit mapping, nesting and capacity.
 */
#include "DrawParams.h"

#include <gtest/gtest.h>

#include "StateStackContract.h"

#include <functional>
#include <string>

// State k writes k (or its low bit) into every field the stack saves, and reads back k only
// when all of them agree, so a partial restore shows.
template <>
struct StateStackTraits<CDrawParams> {
    static constexpr int kDefaultCapacity = 1;
    static void SetState(CDrawParams& p, int k) {
        const auto bit = static_cast<BYTE>(k & 1);
        p.m_nSymmetryIndex = k;
        p.m_nInteractionMode = k;
        p.m_nRenderType = k;
        p.m_nDrawStyle = k;
        // This spreads the low four bits of k over four byte fields: k = 5 turns surface and wire
        // frame on, outline and bit 3 off.
        p.SetRenderMode(k);
        p.m_bNaturalWinding = bit;
        p.m_bDrawingCopy = bit;
        p.m_bBlink = bit;
    }
    static int GetState(const CDrawParams& p) {
        CDrawParams expected;
        SetState(expected, p.m_nSymmetryIndex);
        // IsEqual passes over the draw style and the blink flag, so these two are compared
        // separately.
        const bool same = p.IsEqual(expected) && p.m_nDrawStyle == expected.m_nDrawStyle &&
                          p.m_bBlink == expected.m_bBlink;
        return same ? p.m_nSymmetryIndex : -1;
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DrawParams, StateStackContract, ::testing::Types<CDrawParams>);

namespace {

// One field of the draw parameters: how to change it away from its default, how to read it,
// and which of the copy and the comparison take it into account.
struct FieldCase {
    std::string name;
    std::function<void(CDrawParams&)> change;
    std::function<int(const CDrawParams&)> read;
    bool copied;    // by Assign, hence saved and restored by the stack
    bool compared;  // by IsEqual, hence seen by RestoreIfChanged and DropState
};

// The field name becomes the member used by both lambdas and, as text, the name of the test case.
// Reading casts to int so that byte and int fields compare alike.
#define FIELD(field, value, copied, compared)                                                  \
    FieldCase {                                                                                \
        #field, [](CDrawParams& p) { p.field = value; },                                       \
            [](const CDrawParams& p) { return static_cast<int>(p.field); }, copied, compared \
    }

// Each value must differ from the field's default, or the change could not be seen. A new field
// needs its row here with flags that match Assign and IsEqual.
const FieldCase kFields[] = {
    FIELD(m_nSymmetryIndex, 2, true, true),
    FIELD(m_bDrawingCopy, 1, true, true),
    FIELD(m_bNaturalWinding, 0, true, true),
    FIELD(m_bShowNormals, 1, false, false),
    FIELD(m_bNoSurface, 1, false, false),
    FIELD(m_nInteractionMode, 3, true, true),
    FIELD(m_nRenderType, 2, true, true),
    FIELD(m_nDrawStyle, 1, true, false),
    FIELD(m_bKeepAspect, 0, false, false),
    FIELD(m_bSurface, 1, true, true),
    FIELD(m_bWireFrame, 1, true, true),
    FIELD(m_bOutline, 0, true, true),
    FIELD(m_bRenderBit3, 1, true, true),
    FIELD(m_bBlink, 1, true, false),
    FIELD(m_nOptions, 0, false, false),
};

#undef FIELD

class DrawParamsFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Field names are valid identifiers, as gtest requires of test names; without this function the
// cases would only be numbered.
std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info) {
    return info.param.name;
}

TEST_P(DrawParamsFieldTest, AssignCopiesOnlyThePassState) {
    const FieldCase& c = GetParam();
    CDrawParams source;
    c.change(source);
    CDrawParams target;
    target.Assign(source);
    // A field that is not copied must stay different: the target keeps its default, which the
    // source no longer holds.
    EXPECT_EQ(c.read(target) == c.read(source), c.copied);
    CDrawParams viaPointer;
    viaPointer.CopyFrom(&source);
    EXPECT_EQ(c.read(viaPointer), c.read(target));
}

TEST_P(DrawParamsFieldTest, IsEqualSeesOnlyTheComparedFields) {
    const FieldCase& c = GetParam();
    CDrawParams changed;
    c.change(changed);
    // Compared both ways round, since the result must not depend on which object is asked.
    EXPECT_EQ(CDrawParams().IsEqual(changed), !c.compared);
    EXPECT_EQ(changed.IsEqual(CDrawParams()), !c.compared);
}

TEST_P(DrawParamsFieldTest, PopRestoresOnlyCopiedFields) {
    const FieldCase& c = GetParam();
    CDrawParams p;
    const int before = c.read(p);
    p.PushState();
    c.change(p);
    const int changed = c.read(p);
    p.PopState();
    EXPECT_EQ(c.read(p), c.copied ? before : changed);
    EXPECT_EQ(p.GetStateCount(), 0);
}

TEST_P(DrawParamsFieldTest, RestoreIfChangedActsOnlyOnComparedFields) {
    const FieldCase& c = GetParam();
    CDrawParams p;
    const int before = c.read(p);
    p.PushState();
    c.change(p);
    const int changed = c.read(p);
    EXPECT_EQ(p.RestoreIfChanged(), c.compared);
    // When no difference is seen the saved copy stays on the stack, so the count remains 1.
    EXPECT_EQ(p.GetStateCount(), c.compared ? 0 : 1);
    // The draw style and the blink flag tell the two flags apart: they are copied but not
    // compared, so they keep the changed value here, although a pop would restore them.
    EXPECT_EQ(c.read(p), c.compared ? before : changed);
}

TEST_P(DrawParamsFieldTest, DropReportsAChangeWithoutRestoring) {
    const FieldCase& c = GetParam();
    CDrawParams p;
    p.PushState();
    c.change(p);
    const int changed = c.read(p);
    EXPECT_EQ(p.DropState(), c.compared);
    // Unlike RestoreIfChanged, the drop removes the saved copy whether or not it sees a change.
    EXPECT_EQ(p.GetStateCount(), 0);
    EXPECT_EQ(c.read(p), changed);
}

TEST_P(DrawParamsFieldTest, CopyConstructionTakesEveryFieldAndNoHistory) {
    const FieldCase& c = GetParam();
    CDrawParams source;
    source.PushState();
    c.change(source);
    // Copy construction takes more than Assign does: m_nOptions, for one, comes across here. The
    // stack does not, and a capacity of -1 marks it as not yet allocated.
    const CDrawParams copy(source);
    EXPECT_EQ(c.read(copy), c.read(source));
    EXPECT_EQ(copy.GetStateCount(), 0);
    EXPECT_EQ(copy.GetStateCapacity(), -1);
}

INSTANTIATE_TEST_SUITE_P(Fields, DrawParamsFieldTest, ::testing::ValuesIn(kFields), CaseName);

TEST(DrawParamsTest, FreshParametersHaveTheirDefaults) {
    const CDrawParams p;
    EXPECT_EQ(p.m_nSymmetryIndex, -1);
    EXPECT_EQ(p.m_bDrawingCopy, 0);
    EXPECT_EQ(p.m_bNaturalWinding, 1);
    EXPECT_EQ(p.m_bShowNormals, 0);
    EXPECT_EQ(p.m_bNoSurface, 0);
    EXPECT_EQ(p.m_nInteractionMode, 1);
    EXPECT_EQ(p.m_nRenderType, 3);
    EXPECT_EQ(p.m_nDrawStyle, 2);
    EXPECT_EQ(p.m_bKeepAspect, 1);
    EXPECT_EQ(p.m_bSurface, 0);
    EXPECT_EQ(p.m_bWireFrame, 0);
    EXPECT_EQ(p.m_bOutline, 1);
    EXPECT_EQ(p.m_bRenderBit3, 0);
    EXPECT_EQ(p.m_bBlink, 0);
    EXPECT_EQ(p.m_nOptions, 2);
    EXPECT_EQ(p.GetStateCount(), 0);
    EXPECT_EQ(p.GetStateCapacity(), -1);
}

struct RenderModeCase {
    int bits;
    int surface, outline, wireFrame, bit3;
};

TEST(DrawParamsTest, SetRenderModeMapsBitsToTheirBytes) {
    // Bits 0 to 3 go to surface, outline, wire frame and bit 3: 5 = 1 + 4 sets surface and wire
    // frame. Bit 4, the 16, has no effect. Outline is on by default, so the rows without bit 1
    // also show that a missing bit clears its byte.
    const RenderModeCase cases[] = {
        {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 1, 0, 0}, {4, 0, 0, 1, 0},
        {8, 0, 0, 0, 1}, {5, 1, 0, 1, 0}, {15, 1, 1, 1, 1}, {16, 0, 0, 0, 0},
    };
    for (const RenderModeCase& c : cases) {
        CDrawParams p;
        p.SetRenderMode(c.bits);
        EXPECT_EQ(p.m_bSurface, c.surface) << "bits " << c.bits;
        EXPECT_EQ(p.m_bOutline, c.outline) << "bits " << c.bits;
        EXPECT_EQ(p.m_bWireFrame, c.wireFrame) << "bits " << c.bits;
        EXPECT_EQ(p.m_bRenderBit3, c.bit3) << "bits " << c.bits;
    }
}

TEST(DrawParamsTest, NestedPushesPopInReverseOrder) {
    CDrawParams p;
    for (int i = 0; i < 5; ++i) {
        // The push comes before the change, so the saved copies hold -1, 0, 1, 2 and 3 while the
        // live value ends at 4.
        p.PushState();
        p.m_nSymmetryIndex = i;
    }
    // Capacity doubles when the stack is full, 1, 2, 4, 8, and the fifth push needs the 8.
    EXPECT_EQ(p.GetStateCapacity(), 8);
    for (int i = 4; i >= 0; --i) {
        EXPECT_EQ(p.m_nSymmetryIndex, i);
        p.PopState();
    }
    EXPECT_EQ(p.m_nSymmetryIndex, -1);
    p.PopState();  // on an empty stack: nothing
    EXPECT_EQ(p.m_nSymmetryIndex, -1);
}

TEST(DrawParamsTest, DefaultStackSizeSetsTheFirstAllocation) {
    CDrawParams p;
    EXPECT_EQ(p.SetDefaultStackSize(4), 4);
    p.PushState();
    EXPECT_EQ(p.GetStateCapacity(), 4);
    // Shrinking from 4 slots to 2 keeps the one saved copy, because it still fits.
    p.InitStateStack(2);
    EXPECT_EQ(p.GetStateCapacity(), 2);
    EXPECT_EQ(p.GetStateCount(), 1);
}

TEST(DrawParamsTest, EmptyStackRestoresAndDropsNothing) {
    CDrawParams p;
    p.m_nRenderType = 2;
    EXPECT_FALSE(p.RestoreIfChanged());
    EXPECT_FALSE(p.DropState());
    EXPECT_EQ(p.m_nRenderType, 2);
}

TEST(DrawParamsTest, SavedFlagOnEmptyStackIsFalse) {
    CDrawParams p;
    p.m_bDrawingCopy = 1;
    // The live flag is 1, so reading it by mistake would give true.
    EXPECT_FALSE(p.GetSavedFlag());
    p.InitStateStack(3);  // allocated but nothing saved
    EXPECT_FALSE(p.GetSavedFlag());
}

TEST(DrawParamsTest, SavedFlagReadsTheTopCopyAndLeavesEverythingInPlace) {
    CDrawParams p;
    p.m_bDrawingCopy = 1;
    p.m_nSymmetryIndex = 0;
    p.PushState();  // a copy being drawn saves itself
    p.m_bDrawingCopy = 0;
    p.m_nSymmetryIndex = 1;
    p.PushState();
    p.m_bDrawingCopy = 1;
    p.m_nSymmetryIndex = 2;
    p.m_nOptions = 7;

    // The top copy holds 0, while both the live flag and the copy below it hold 1.
    EXPECT_FALSE(p.GetSavedFlag());
    EXPECT_EQ(p.GetStateCount(), 2);
    EXPECT_EQ(p.m_bDrawingCopy, 1);
    EXPECT_EQ(p.m_nSymmetryIndex, 2);
    // The stack does not save m_nOptions, so overwriting it during the query could not be undone
    // by a pop.
    EXPECT_EQ(p.m_nOptions, 7);

    p.PopState();
    EXPECT_EQ(p.m_nSymmetryIndex, 1);
    EXPECT_TRUE(p.GetSavedFlag());
    p.PopState();
    EXPECT_EQ(p.m_bDrawingCopy, 1);
    EXPECT_EQ(p.m_nSymmetryIndex, 0);
}

TEST(DrawParamsTest, ModelRenderModeClearsTheConstructedOutline) {
    CDrawParams p;
    p.SetRenderMode(1);
    EXPECT_EQ(p.m_bOutline, 0);
    // The second call replaces the first instead of adding to it: 4 lacks bit 0, so the surface
    // goes off again.
    p.SetRenderMode(4);
    EXPECT_EQ(p.m_bSurface, 0);
    EXPECT_EQ(p.m_bWireFrame, 1);
}

}  // namespace
