// Colour, colour pair and material values, without OpenGL.
#include "GLColor.h"
#include "Material.h"
#include "ViewParams.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgba = std::array<float, 4>;

// Fixes the order red, green, blue, alpha, which is the channel index printed on failure.
Rgba Channels(const CGLColor& c) {
    return {c.r, c.g, c.b, c.a};
}

// A tolerance of 0 demands exact equality, for values that are only stored; the default leaves
// room for rounding in computed ones.
void ExpectChannelsNear(const CGLColor& c, const Rgba& expected, float tolerance = 1e-6f) {
    const Rgba actual = Channels(c);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
    }
}

// Constant initialisation: these are evaluated by the compiler, so no start-up order can matter.
constexpr CGLColor kCompileTimeGrey;
// A COLORREF holds red in its lowest byte, then green, then blue: here CC, FF, CC. Green is 255 /
// 255, exactly 1, so it can be compared with == at compile time.
constexpr CGLColor kCompileTimeRef(COLORREF{0x00CCFFCC});
static_assert(kCompileTimeGrey.r == 0.7f && kCompileTimeGrey.a == 1.0f);
static_assert(kCompileTimeRef.g == 1.0f && kCompileTimeRef.a == 1.0f);
constinit const CGLColor kConstantInitialised(0.1f, 0.2f, 0.3f);

TEST(GLColorTest, ConstructorsGiveTheirChannels) {
    ExpectChannelsNear(CGLColor(), {0.7f, 0.7f, 0.7f, 1.0f}, 0);
    ExpectChannelsNear(CGLColor(0.1f, 0.2f, 0.3f), {0.1f, 0.2f, 0.3f, 1.0f}, 0);
    // 0xCC is 204, and 204 / 255 = 0.8 may round in the last bit, hence the default tolerance in
    // this line only.
    ExpectChannelsNear(CGLColor(COLORREF{0x00CCFFCC}), {0.8f, 1.0f, 0.8f, 1.0f});
    ExpectChannelsNear(kConstantInitialised, {0.1f, 0.2f, 0.3f, 1.0f}, 0);
}

TEST(GLColorTest, DefaultBackgroundIsPaleGreen) {
    ExpectChannelsNear(g_defaultBackgroundColor, {0.8f, 1.0f, 0.8f, 1.0f}, 0);
    // The way back is 0.8 * 255 = 204 = 0xCC. Because GetColorRef truncates, a product just under
    // 204 would give 0xCB.
    EXPECT_EQ(g_defaultBackgroundColor.GetColorRef(), 0x00CCFFCCu);
}

struct ColorRefCase {
    Rgba rgb;
    COLORREF expected;
};

// Channels out of 0..1 must stay in their own byte rather than carry into the next one.
TEST(GLColorTest, ColorRefTruncatesAndClampsEachChannel) {
    // Truncation: 0.7 * 255 = 178.5 gives 178 (B2), 0.5 gives 127 (7F), 0.999 gives 254 (FE) and
    // 0.002 gives 0. Clamping: 1.01 * 255 is about 257, which would spill into a ninth bit, so it
    // becomes FF, and negative values become 0.
    const ColorRefCase cases[] = {
        {{0.7f, 0.7f, 0.7f}, 0x00B2B2B2u},
        {{1.0f, 0.0f, 0.0f}, 0x000000FFu},
        {{0.0f, 1.0f, 0.0f}, 0x0000FF00u},
        {{0.0f, 0.0f, 1.0f}, 0x00FF0000u},
        {{0.999f, 0.5f, 0.002f}, 0x00007FFEu},
        {{1.5f, 0.0f, 0.0f}, 0x000000FFu},
        {{0.0f, 2.0f, 0.0f}, 0x0000FF00u},
        {{0.0f, 0.0f, 7.0f}, 0x00FF0000u},
        {{-0.5f, 0.5f, -3.0f}, 0x00007F00u},
        {{0.5f, -0.001f, 1.01f}, 0x00FF007Fu},
    };
    for (const ColorRefCase& c : cases) {
        const CGLColor color(c.rgb[0], c.rgb[1], c.rgb[2]);
        EXPECT_EQ(color.GetColorRef(), c.expected) << c.rgb[0] << ", " << c.rgb[1] << ", " << c.rgb[2];
    }
}

TEST(GLColorTest, ColorRefRoundTripsEveryByte) {
    CGLColor c;
    for (COLORREF v = 0; v < 256; ++v) {
        // Each channel runs through all 256 byte values, but differently, so swapped channels show
        // up. For v = 1 the bytes are red 01, green FE and blue 07, giving 0x0007FE01. Multiplying
        // by the odd number 7 modulo 256 repeats no value.
        const COLORREF ref = v | (255 - v) << 8 | ((v * 7) & 0xFF) << 16;
        c.SetColorRef(ref);
        EXPECT_EQ(c.GetColorRef(), ref) << v;
    }
}

TEST(GLColorTest, SetColorRefKeepsAlpha) {
    CGLColor c;
    c.a = 0.25f;
    // Red is FF, green 80 (128) and blue 00. The top byte is zero and must not be taken for an
    // alpha.
    c.SetColorRef(0x000080FF);
    ExpectChannelsNear(c, {1.0f, 128.0f / 255.0f, 0.0f, 0.25f});
}

TEST(GLColorTest, SetReportsExactChanges) {
    CGLColor c;
    c.a = 0.5f;
    // Alpha is 0.5 here, yet setting the default grey again reports no change: Set neither
    // compares nor writes alpha.
    EXPECT_FALSE(c.Set(0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(c.Set(0.7f, 0.7f, 0.6f));
    // The two values are only about 1e-7 apart, but still distinct floats, so this counts as a
    // change; there is no tolerance.
    EXPECT_TRUE(c.Set(0.7f, 0.7f, 0.6000001f));
    EXPECT_EQ(c.a, 0.5f);
}

TEST(GLColorTest, IsDifferentComparesAllFourChannels) {
    const CGLColor base;
    for (int i = 0; i < 4; ++i) {
        CGLColor other;
        // The array form lets the loop reach each channel by index, alpha included. Assign must
        // then copy all four, or the second check would still see the altered one.
        float rgba[4];
        other.GetRGBA(rgba);
        rgba[i] += 0.01f;
        other.SetRGBA(rgba);
        EXPECT_TRUE(base.IsDifferent(other)) << i;
        other.Assign(base);
        EXPECT_FALSE(base.IsDifferent(other)) << i;
    }
}

TEST(GLColorTest, RgbaCopiesAndNullDoesNothing) {
    CGLColor c;
    const float in[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    c.SetRGBA(in);
    float out[4] = {};
    c.GetRGBA(out);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Rgba{out[0], out[1], out[2], out[3]}), (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
    // A null source leaves the colour as it was, and a null destination is ignored.
    c.SetRGBA(nullptr);
    c.GetRGBA(nullptr);
    ExpectChannelsNear(c, {0.1f, 0.2f, 0.3f, 0.4f}, 0);
}

TEST(GLColorTest, AddAndScale) {
    CGLColor a(0.1f, 0.2f, 0.3f);
    a.a = 0.5f;
    const CGLColor sum = a.Add(CGLColor(0.4f, 0.5f, 0.6f));
    // The alphas 0.5 and 1 do not add up to 1.5; the sum is opaque.
    ExpectChannelsNear(sum, {0.5f, 0.7f, 0.9f, 1.0f});
    a.Scale(2.0f);
    // Red is 2 * 0.1, not 2 * 0.5, which also shows that Add left its own object unchanged. Scale
    // skips alpha.
    ExpectChannelsNear(a, {0.2f, 0.4f, 0.6f, 0.5f});
}

// --- CColorPair ---

TEST(ColorPairTest, WhichTwoFollowsCurrent) {
    // kCurrent is resolved through pair.current on each call, for reading and writing alike. Red
    // goes to the highlighted slot, so the first read still gives grey; after the switch the same
    // request gives red, and blue written through kCurrent lands in the highlighted slot.
    CColorPair pair;
    pair.SetColorRGB(1.0f, 0.0f, 0.0f, CColorPair::kHighlighted);
    CGLColor out;
    pair.GetColor(out, CColorPair::kCurrent);
    ExpectChannelsNear(out, {0.7f, 0.7f, 0.7f, 1.0f}, 0);
    pair.current = CColorPair::kHighlighted;
    pair.GetColor(out, CColorPair::kCurrent);
    ExpectChannelsNear(out, {1.0f, 0.0f, 0.0f, 1.0f}, 0);
    pair.SetColor(CGLColor(0.0f, 0.0f, 1.0f), CColorPair::kCurrent);
    pair.GetColor(out, CColorPair::kHighlighted);
    ExpectChannelsNear(out, {0.0f, 0.0f, 1.0f, 1.0f}, 0);
}

// An index outside the pair selects nothing: no write past the two colours, no read of them.
TEST(ColorPairTest, OutOfRangeIndexChangesNothing) {
    for (int which : {-1, 3, 100}) {
        CColorPair pair;
        pair.SetColor(CGLColor(0.0f, 0.0f, 0.0f), which);
        pair.SetColorRGB(0.0f, 0.0f, 0.0f, which);
        // 0.5 differs from both the pair's 0.7 grey and the 0 written above, so a stray read or
        // write would be noticed.
        CGLColor out(0.5f, 0.5f, 0.5f);
        pair.GetColor(out, which);
        ExpectChannelsNear(out, {0.5f, 0.5f, 0.5f, 1.0f}, 0);
        ExpectChannelsNear(pair.colors[0], {0.7f, 0.7f, 0.7f, 1.0f}, 0);
        ExpectChannelsNear(pair.colors[1], {0.7f, 0.7f, 0.7f, 1.0f}, 0);
    }
    CColorPair broken;
    // The index check has to come after kCurrent is resolved, since a bad value can also arrive
    // through current.
    broken.current = 5;
    CGLColor out(0.5f, 0.5f, 0.5f);
    broken.GetColor(out, CColorPair::kCurrent);
    ExpectChannelsNear(out, {0.5f, 0.5f, 0.5f, 1.0f}, 0);
}

TEST(ColorPairTest, AssignCopiesColoursAndCurrentButNotFactor) {
    CColorPair source;
    source.colors[0].Set(0.1f, 0.2f, 0.3f);
    source.colors[1].Set(0.4f, 0.5f, 0.6f);
    source.current = 1;
    source.factor = 0.9f;
    CColorPair target;
    target.Assign(source);
    EXPECT_FALSE(target.colors[0].IsDifferent(source.colors[0]));
    EXPECT_FALSE(target.colors[1].IsDifferent(source.colors[1]));
    EXPECT_EQ(target.current, 1);
    // The target keeps its own default of 0.2, not the 0.9 of the source.
    EXPECT_EQ(target.factor, 0.2f);
}

// --- CMaterial ---

TEST(MaterialTest, Defaults) {
    const CMaterial m;
    ExpectChannelsNear(m.colors[CMaterial::kAmbient], {0.7f, 0.7f, 0.7f, 1.0f}, 0);
    ExpectChannelsNear(m.colors[CMaterial::kDiffuse], {0.7f, 0.7f, 0.7f, 1.0f}, 0);
    ExpectChannelsNear(m.colors[CMaterial::kSpecular], {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    float shininess = 0;
    // The shininess component is a single float, so the address of one variable is enough, unlike
    // the four floats of a colour.
    m.GetComponent(CMaterial::kShininess, &shininess);
    EXPECT_EQ(shininess, 100.0f);
}

TEST(MaterialTest, NegativeComponentSetsAmbientAndDiffuseOnly) {
    CMaterial m;
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // An index of -1 stands for ambient and diffuse together; specular keeps its default white.
    m.SetComponent(-1, rgba);
    ExpectChannelsNear(m.colors[CMaterial::kAmbient], {0.1f, 0.2f, 0.3f, 0.4f}, 0);
    ExpectChannelsNear(m.colors[CMaterial::kDiffuse], {0.1f, 0.2f, 0.3f, 0.4f}, 0);
    ExpectChannelsNear(m.colors[CMaterial::kSpecular], {1.0f, 1.0f, 1.0f, 1.0f}, 0);
}

TEST(MaterialTest, ComponentsByIndex) {
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int index = 0; index < 3; ++index) {
        // A fresh material in each pass lets the inner loop compare the two untouched colours with
        // the defaults.
        CMaterial m;
        m.SetComponent(index, rgba);
        float out[4] = {};
        m.GetComponent(index, out);
        EXPECT_EQ((Rgba{out[0], out[1], out[2], out[3]}), (Rgba{0.1f, 0.2f, 0.3f, 0.4f})) << index;
        for (int other = 0; other < 3; ++other) {
            if (other != index) {
                EXPECT_FALSE(m.colors[other].IsDifferent(CMaterial().colors[other])) << index << other;
            }
        }
    }
    CMaterial m;
    const float shininess = 12.5f;
    // Only one float may be read through this pointer, since nothing follows it.
    m.SetComponent(CMaterial::kShininess, &shininess);
    EXPECT_EQ(m.shininess, 12.5f);
}

TEST(MaterialTest, OutOfRangeComponentsAndNullDoNothing) {
    CMaterial m;
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    m.SetComponent(4, rgba);
    m.SetComponent(0, nullptr);
    // Assigning a default material reports no difference, which proves that both ignored calls
    // above changed nothing.
    EXPECT_FALSE(m.Assign(CMaterial()));
    float out[4] = {-1, -1, -1, -1};
    // Reading has no counterpart to the -1 of SetComponent: out must keep its filler values.
    m.GetComponent(-1, out);
    m.GetComponent(4, out);
    EXPECT_EQ((Rgba{out[0], out[1], out[2], out[3]}), (Rgba{-1, -1, -1, -1}));
    m.GetComponent(0, nullptr);
    // SetColor accepts only the three colour indices, so the -1 shorthand is refused here as well.
    EXPECT_FALSE(m.SetColor(3, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m.SetColor(-1, 0.0f, 0.0f, 0.0f));
}

TEST(MaterialTest, SetColorReportsChange) {
    CMaterial m;
    EXPECT_FALSE(m.SetColor(CMaterial::kDiffuse, 0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(m.SetColor(CMaterial::kDiffuse, 0.7f, 0.7f, 0.6f));
    EXPECT_EQ(m.colors[CMaterial::kDiffuse].b, 0.6f);
}

TEST(MaterialTest, AssignReportsAnyDifference) {
    CMaterial source;
    source.shininess = 5.0f;
    CMaterial target;
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(target.shininess, 5.0f);
    // The first Assign copied everything, so repeating it finds nothing to change. After that, a
    // different alpha in one colour is enough to report a change.
    EXPECT_FALSE(target.Assign(source));
    source.colors[CMaterial::kSpecular].a = 0.5f;
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(target.colors[CMaterial::kSpecular].a, 0.5f);
}

TEST(MaterialTest, MidColorAveragesAmbientAndDiffuse) {
    CGLColor out;
    CMaterial m;
    m.GetMidColor(out);
    ExpectChannelsNear(out, {0.7f, 0.7f, 0.7f, 1.0f});
    m.colors[CMaterial::kAmbient] = CGLColor(0.2f, 0.4f, 1.0f);
    m.colors[CMaterial::kDiffuse] = CGLColor(0.6f, 0.0f, 0.0f);
    m.colors[CMaterial::kDiffuse].a = 0.3f;
    m.GetMidColor(out);
    // Per channel: (0.2 + 0.6) / 2 = 0.4, (0.4 + 0) / 2 = 0.2 and (1 + 0) / 2 = 0.5. Alpha is not
    // averaged, which would give 0.65.
    ExpectChannelsNear(out, {0.4f, 0.2f, 0.5f, 1.0f});
}

// --- CViewParams ---

TEST(ViewParamsTest, Defaults) {
    const CViewParams params;
    EXPECT_EQ(params.resetView, 1);
    EXPECT_EQ(params.renderType, 3);
    EXPECT_EQ(params.model, nullptr);
    // The constructor argument replaces the render type alone; resetView still starts at 1.
    EXPECT_EQ(CViewParams(1).renderType, 1);
    EXPECT_EQ(CViewParams(1).resetView, 1);
}

}  // namespace
