/*
 * Tests a device context class that keeps indexed point and line colours, line widths, a stack of
 * saved states, and links to a screen mapper and a model. Fakes with fixed scales and bounds stand
 * behind those links, so conversions can be checked by hand. Stack tests change the colours after
 * a push and then pop, restore or drop the copy, with and without an attached handle. The last
 * group applies colours on an offscreen GL context and reads the current colour back from GL.
 */
#include "RenderDC.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "GLBitmapFont.h"
#include "IBoundsSource.h"
#include "IScreenMapper.h"
#include "OffscreenGL.h"
#include "ViewVolume.h"
#include "WinGdi.h"

namespace {

using Rgb = std::array<float, 3>;

// Alpha is expected to be 1 for every colour checked here, so the tables list red, green and blue
// alone.
void ExpectColor(const CGLColor& c, const Rgb& rgb, const char* what, int index) {
    EXPECT_FLOAT_EQ(c.r, rgb[0]) << what << " " << index;
    EXPECT_FLOAT_EQ(c.g, rgb[1]) << what << " " << index;
    EXPECT_FLOAT_EQ(c.b, rgb[2]) << what << " " << index;
    EXPECT_FLOAT_EQ(c.a, 1.0f) << what << " " << index;
}

struct ColorSetCase {
    int index;
    Rgb point;
    Rgb line;
};

// The rows must stay in index order: later tests pick a row by its position, using kHighlightColor
// and kNormalColor.
const ColorSetCase kDefaultColors[] = {
    {0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {1, {1.0f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {2, {0.7f, 0.7f, 0.7f}, {0.7f, 0.7f, 0.7f}},
    {3, {0.0f, 1.0f, 0.2f}, {0.0f, 1.0f, 0.0f}},
};

// A view whose world units per pixel are fixed, laid out as the engine maps: world y grows up.
class FakeScreenMapper : public IScreenMapper {
public:
    FakeScreenMapper(double unitsX, double unitsY) : m_unitsX(unitsX), m_unitsY(unitsY) {}
    // Window y grows downwards and world y upwards, hence the subtraction from the height. With
    // unitsY 0.25, pixel row 200 maps to 2.0 and row 192 to 4.0. The counter lets a test see how
    // many points were mapped.
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) override {
        ++calls;
        *x = kLeft + m_unitsX * pt.x;
        *y = kBottom + m_unitsY * (kHeight - pt.y);
        return TRUE;
    }
    int calls = 0;

private:
    static constexpr double kLeft = -3.0;
    static constexpr double kBottom = 2.0;
    static constexpr int kHeight = 200;
    double m_unitsX;
    double m_unitsY;
};

class FakeModel : public IBoundsSource {
public:
    void GetBoundingBox(CViewVolume& out) override {
        // Minimum and maximum follow each other for x, y and z, and all six numbers differ, so a
        // swapped axis or bound would show.
        const double ranges[6] = {-1, 2, -3, 4, -5, 6};
        out.SetRanges(ranges);
    }
};

// Changes every saved value away from its default.
void Recolor(CRenderDC& dc) {
    // The values depend on the index, so mixed-up entries are noticed. Index 3 gets width 6 and
    // point colour 1 gets red 0.1, the two values the stack test looks for when nothing was
    // restored.
    for (int i = 0; i < CRenderDC::kColorCount; ++i) {
        dc.m_pointColors[i].Set(0.1f * i, 0.2f, 0.3f);
        dc.m_lineColors[i].Set(0.4f, 0.1f * i, 0.5f);
        dc.m_lineWidths[i] = 3 + i;
    }
}

void ExpectDefaultColors(const CRenderDC& dc) {
    for (const ColorSetCase& c : kDefaultColors) {
        ExpectColor(dc.m_pointColors[c.index], c.point, "point", c.index);
        ExpectColor(dc.m_lineColors[c.index], c.line, "line", c.index);
    }
    // Index 2 is left out, so its default width can change without failing this check.
    for (const int i : {0, 1, 3}) {
        EXPECT_EQ(dc.m_lineWidths[i], 1) << i;
    }
}

TEST(RenderDCTest, FreshRenderDCHasDefaultColorsAndNoFont) {
    FakeScreenMapper engine(1, 1);
    const CRenderDC dc(&engine);
    ExpectDefaultColors(dc);
    EXPECT_EQ(dc.m_pFont, nullptr);
    // The flag for using a font is on although no font exists yet, so the flag alone does not mean
    // that m_pFont can be followed.
    EXPECT_EQ(dc.m_bUseFont, 1);
    EXPECT_EQ(dc.m_pModel, nullptr);
    EXPECT_EQ(dc.m_pEngine, &engine);
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(dc.GetStateCapacity(), -1);
}

TEST(RenderDCTest, CopyColorsTakesColorsAndWidthsOnly) {
    FakeModel model;
    FakeScreenMapper engine(1, 1);
    CRenderDC source(&engine);
    Recolor(source);
    // The source also gets a model, a font, a cleared font flag and a handle, so copying any of
    // them by mistake would show in the target.
    source.m_pModel = &model;
    source.m_bUseFont = 0;
    source.m_pFont = std::make_unique<CGLBitmapFont>();
    const HDC hdc = CreateOffscreenDC(4, 4);
    source.Attach(hdc);

    CRenderDC target;
    target.CopyColors(source);
    for (int i = 0; i < CRenderDC::kColorCount; ++i) {
        EXPECT_FALSE(target.m_pointColors[i].IsDifferent(source.m_pointColors[i])) << i;
        EXPECT_FALSE(target.m_lineColors[i].IsDifferent(source.m_lineColors[i])) << i;
        EXPECT_EQ(target.m_lineWidths[i], source.m_lineWidths[i]) << i;
    }
    EXPECT_EQ(target.GetSafeHdc(), nullptr);
    EXPECT_EQ(target.m_pFont, nullptr);
    EXPECT_EQ(target.m_pModel, nullptr);
    EXPECT_EQ(target.m_pEngine, nullptr);
    EXPECT_EQ(target.m_bUseFont, 1);
    // Detaching first makes sure that source no longer holds the handle when it is deleted.
    source.Detach();
    DeleteDC(hdc);
}

// --- state stack -------------------------------------------------------------------------------

enum class Op { Pop, RestoreIfChanged, Drop };

struct StackCase {
    const char* name;
    bool attached;
    Op op;
    // PopState gives no result to compare, so its rows list false, the value the test variable
    // starts with.
    bool result;    // of RestoreIfChanged or DropState
    bool restored;  // colours back to the saved ones
    int countAfter;
};

// A saved copy holds no handle, so only an attached DC ever differs from it.
const StackCase kStackCases[] = {
    {"PopDetached", false, Op::Pop, false, true, 0},
    {"PopAttached", true, Op::Pop, false, true, 0},
    {"RestoreDetached", false, Op::RestoreIfChanged, false, false, 1},
    {"RestoreAttached", true, Op::RestoreIfChanged, true, true, 0},
    {"DropDetached", false, Op::Drop, false, false, 0},
    {"DropAttached", true, Op::Drop, true, false, 0},
};

class RenderDCStackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(RenderDCStackTest, SavesColorsAndComparesHandles) {
    const StackCase& c = GetParam();
    const HDC hdc = CreateOffscreenDC(4, 4);
    CRenderDC dc;
    if (c.attached) {
        ASSERT_TRUE(dc.Attach(hdc));
    }
    // The copy takes the default colours but no handle. When attached, the handle differs from the
    // copy's null and RestoreIfChanged goes ahead; when detached, both are null, so it returns
    // false and keeps the copy, even though Recolor has changed the colours.
    dc.PushState();
    Recolor(dc);
    bool result = false;
    switch (c.op) {
    case Op::Pop: dc.PopState(); break;
    case Op::RestoreIfChanged: result = dc.RestoreIfChanged(); break;
    // DropState removes the copy in either case and leaves the current colours alone. Its result
    // only says whether the context differed from the copy.
    case Op::Drop: result = dc.DropState(); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dc.GetStateCount(), c.countAfter);
    if (c.restored) {
        ExpectDefaultColors(dc);
    } else {
        EXPECT_EQ(dc.m_lineWidths[3], 6);
        EXPECT_FLOAT_EQ(dc.m_pointColors[1].r, 0.1f);
    }
    EXPECT_EQ(dc.GetSafeHdc(), c.attached ? hdc : nullptr);  // never saved or restored
    dc.Detach();
    DeleteDC(hdc);
}

// The name field becomes part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RenderDCStackTest, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderDCTest, StackGrowsByDoublingFromItsDefaultSize) {
    CRenderDC dc;
    // Room for three copies makes the fourth push overflow, and doubling gives a capacity of 6.
    EXPECT_EQ(dc.SetDefaultStackSize(3), 3);
    for (int i = 0; i < 4; ++i) {
        dc.m_lineWidths[0] = 10 + i;
        dc.PushState();
    }
    EXPECT_EQ(dc.GetStateCapacity(), 6);
    EXPECT_EQ(dc.GetStateCount(), 4);
    // Copies come back in reverse order, 13 down to 10, including those that were moved when the
    // stack grew.
    for (int i = 3; i >= 0; --i) {
        dc.PopState();
        EXPECT_EQ(dc.m_lineWidths[0], 10 + i);
    }
    // The stack is empty at this point, and a new size of 2 replaces the 6. The width is 10 from
    // the last pop, and that is the value the next push saves.
    dc.InitStateStack(2);
    EXPECT_EQ(dc.GetStateCapacity(), 2);
    dc.PushState();
    dc.m_lineWidths[0] = 1;
    dc.GrowStateStack(5);
    EXPECT_EQ(dc.GetStateCapacity(), 5);
    dc.PopState();
    EXPECT_EQ(dc.m_lineWidths[0], 10) << "the saved copy survives the growth";
}

// --- screen to world ---------------------------------------------------------------------------

struct PixelsCase {
    double unitsX;
    double unitsY;
    int pixels;
    double expected;
};

TEST(RenderDCTest, PixelsToWorldIsTheShorterAxis) {
    // The result is the smaller of the two signed lengths. Ten pixels at 0.02 and 0.05 give 0.2
    // and 0.5, hence 0.2; minus ten give -0.2 and -0.5, hence -0.5.
    const PixelsCase cases[] = {
        {0.02, 0.05, 10, 0.2},   // x shorter
        {0.05, 0.02, 10, 0.2},   // y shorter
        {0.03, 0.03, 10, 0.3},   // equal
        {0.02, 0.05, -10, -0.5}, // a negative count gives the larger magnitude
        {0.02, 0.05, 0, 0.0},
    };
    for (const PixelsCase& c : cases) {
        FakeScreenMapper engine(c.unitsX, c.unitsY);
        const CRenderDC dc(&engine);
        EXPECT_NEAR(dc.PixelsToWorld(c.pixels), c.expected, 1e-12)
            << c.unitsX << " " << c.unitsY << " " << c.pixels;
        // Two mapped points are enough for one conversion: their difference cancels the mapper's
        // origin at (-3, 2).
        EXPECT_EQ(engine.calls, 2);
    }
}

TEST(RenderDCTest, ScreenDeltaTurnsWindowYUpwards) {
    FakeScreenMapper engine(0.5, 0.25);
    const CRenderDC dc(&engine);
    double dx = 0;
    double dy = 0;
    EXPECT_TRUE(dc.ScreenDeltaToWorld(SIZE{4, 8}, &dx, &dy));
    EXPECT_DOUBLE_EQ(dx, 2.0);
    EXPECT_DOUBLE_EQ(dy, 2.0);  // 8 pixels down the window is 2 units up the world
    double x = 0;
    double y = 0;
    // An absolute point keeps the origin: x is -3 + 0.5*2 = -2, and row 200 is the bottom edge, so
    // y is 2.
    EXPECT_TRUE(dc.ScreenToWorld(POINT{2, 200}, &x, &y));
    EXPECT_DOUBLE_EQ(x, -2.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
}

TEST(RenderDCTest, WithoutEngineNothingIsConverted) {
    const CRenderDC dc;
    double x = 7;
    double y = 8;
    EXPECT_FALSE(dc.ScreenToWorld(POINT{1, 1}, &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    double dx = 1;
    double dy = 1;
    // The failure differs from ScreenToWorld: the outputs are set to zero here, while the point
    // conversion above leaves them as they were.
    EXPECT_FALSE(dc.ScreenDeltaToWorld(SIZE{5, 5}, &dx, &dy));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(dc.PixelsToWorld(10), 0);
}

// --- model bounds ------------------------------------------------------------------------------

TEST(RenderDCTest, ModelBoundsComeFromTheModelElseTheUnitBox) {
    CRenderDC dc;
    CViewVolume box;
    // Emptying the box first shows that the unit ranges are written by GetModelBounds and were not
    // there before.
    box.SetEmpty();
    dc.GetModelBounds(box);
    double ranges[6];
    box.GetRanges(ranges);
    const double unit[6] = {0, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ranges[i], unit[i]) << i;
    }

    FakeModel model;
    dc.m_pModel = &model;
    // The box still holds the unit ranges, so the model's bounds have to replace them and not
    // merge with them.
    dc.GetModelBounds(box);
    box.GetRanges(ranges);
    const double expected[6] = {-1, 2, -3, 4, -5, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ranges[i], expected[i]) << i;
    }
}

// --- colours on a GL context -------------------------------------------------------------------

class RenderDCGLTest : public OffscreenGL {
protected:
    static Rgb CurrentColor() {
        // GL_CURRENT_COLOR returns four values, so the array needs room for alpha too.
        float c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        EXPECT_FLOAT_EQ(c[3], 1.0f);
        return {c[0], c[1], c[2]};
    }
    static void ExpectCurrent(const Rgb& rgb, const char* what) {
        const Rgb c = CurrentColor();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(c[i], rgb[i]) << what << " channel " << i;
        }
    }
    CRenderDC dc;
};

TEST_F(RenderDCGLTest, ApplyMakesEachColorCurrent) {
    for (const ColorSetCase& c : kDefaultColors) {
        // This grey matches no row of the table, and its alpha of 0.5 would fail the check in
        // CurrentColor, so an apply call that did nothing is caught.
        glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
        dc.ApplyPointColor(c.index);
        ExpectCurrent(c.point, "point");
        glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
        dc.ApplyLineColor(c.index);
        ExpectCurrent(c.line, "line");
    }
}

TEST_F(RenderDCGLTest, PointStateChoosesNormalOrHighlighted) {
    dc.ApplyPointState(true);
    ExpectCurrent(kDefaultColors[CRenderDC::kHighlightColor].point, "highlighted");
    dc.ApplyPointState(false);
    ExpectCurrent(kDefaultColors[CRenderDC::kNormalColor].point, "normal");
}

TEST_F(RenderDCGLTest, IndexOutsideTheSetsLeavesTheColor) {
    // The values -1 and 4 lie just outside the valid indices 0 to 3. Such an index must be
    // ignored, without reading past the arrays or changing the GL colour.
    for (const int index : {-1, 4, 1000}) {
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        dc.ApplyPointColor(index);
        dc.ApplyLineColor(index);
        ExpectCurrent({0.25f, 0.5f, 0.75f}, "unchanged");
    }
}

TEST_F(RenderDCGLTest, PushedColorsAreDrawnThenRestored) {
    // The handle is needed for the restore below: the saved copy has none, so without it the two
    // would compare equal and the blue would stay.
    ASSERT_TRUE(dc.Attach(m_hdc));
    dc.PushState();
    dc.m_lineColors[1].Set(0.0f, 0.0f, 1.0f);
    dc.ApplyLineColor(1);
    ExpectCurrent({0.0f, 0.0f, 1.0f}, "changed");
    EXPECT_TRUE(dc.RestoreIfChanged());
    dc.ApplyLineColor(1);
    ExpectCurrent({0.0f, 0.0f, 0.0f}, "restored");
    dc.Detach();
}

}  // namespace
