// The glyph-list font built for a render DC on an off-screen context.
#include "GLBitmapFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "OffscreenGL.h"
#include "RenderDC.h"
#include "Wgl.h"
#include "WinFont.h"
#include "WinGdi.h"

namespace {

// Far above any list number these tests reserve.
constexpr GLuint kListScanEnd = 2048;

// Probes every number from 1 to 2047 in whichever context is current, so the result depends on
// that context and a test must have the right one bound before it calls this. The scan starts at 1
// because 0 is never a display list name.
int CountLists() {
    int count = 0;
    for (GLuint list = 1; list < kListScanEnd; ++list) {
        count += glIsList(list) == GL_TRUE ? 1 : 0;
    }
    return count;
}

// With no matching pixel, rightmost stays at -1, left of every real column.
struct Ink {
    int pixels = 0;
    int rightmost = -1;
};

class GLBitmapFontTest : public OffscreenGL {
protected:
    void SetUp() override {
        // Attach needs m_hdc, so the base class sets up first.
        OffscreenGL::SetUp();
        ASSERT_TRUE(dc.Attach(m_hdc));
    }

    void TearDown() override {
        dc.m_pFont.reset();  // while its context is current, so its lists go with it
        // dc is a member and outlives TearDown, so it gives up m_hdc before the base class takes
        // its surface down.
        dc.Detach();
        OffscreenGL::TearDown();
    }

    // Uses EXPECT because the fatal ASSERT macros need a function returning void. The reference
    // points into dc.m_pFont and dies when that pointer is reset.
    CGLBitmapFont& BuiltFont() {
        EXPECT_TRUE(dc.CreateGLFont());
        return *dc.m_pFont;
    }

    // Pixels that differ from the white background after drawing text at the left edge.
    Ink Draw(CGLBitmapFont& font, const char* text, const std::function<bool(const Rgba&)>& isInk) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        font.DrawText(-0.9, -0.3, 0.0, text);
        const DrawableImage image = Present();
        Ink ink;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Only pixels the predicate accepts are counted, so one scan serves for black text
                // and for red.
                if (isInk(image.Pixel(x, y))) {
                    ++ink.pixels;
                    ink.rightmost = std::max(ink.rightmost, x);
                }
            }
        }
        return ink;
    }

    static bool IsBlack(const Rgba& p) { return p[0] < 64 && p[1] < 64 && p[2] < 64; }

    CRenderDC dc;
};

TEST_F(GLBitmapFontTest, FreshFontHasItsDefaults) {
    // A list base of -1 goes with HasLists() being false. IsDifferent also compares alpha, so the
    // default colour is opaque black.
    const CGLBitmapFont font;
    EXPECT_EQ(font.m_nListBase, -1);
    EXPECT_EQ(font.m_nPointSize, 80);
    EXPECT_STREQ(font.m_faceName, "Arial");
    EXPECT_EQ(font.m_nGlyphCount, 255);
    EXPECT_FALSE(font.m_color.IsDifferent(CGLColor(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_FALSE(font.HasLists());
}

TEST_F(GLBitmapFontTest, FirstCreationReportsSuccessWithItsLists) {
    // Starting from zero lists means that the 255 counted below all come from the font.
    ASSERT_EQ(CountLists(), 0);
    EXPECT_TRUE(dc.CreateGLFont());
    ASSERT_NE(dc.m_pFont, nullptr);
    const CGLBitmapFont& font = *dc.m_pFont;
    EXPECT_NE(font.GetSafeHandle(), nullptr);
    EXPECT_GT(font.m_nListBase, 0);
    EXPECT_TRUE(font.HasLists());
    EXPECT_EQ(CountLists(), 255);
    // The lists are consecutive, so the last of 255 sits at base + 254: a base of 1 would end at
    // 255.
    EXPECT_TRUE(glIsList(static_cast<GLuint>(font.m_nListBase + 254)));
}

TEST_F(GLBitmapFontTest, RecreationReplacesTheListsInsteadOfAddingMore) {
    CGLBitmapFont& font = BuiltFont();
    const HFONT handle = font.GetSafeHandle();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(dc.CreateGLFont()) << pass;
        // A pass that left the old lists in place would count 510 here.
        EXPECT_EQ(CountLists(), 255) << pass;
        EXPECT_EQ(font.GetSafeHandle(), handle) << "the font is made once";
        EXPECT_EQ(dc.m_pFont.get(), &font);
    }
}

TEST_F(GLBitmapFontTest, ListsDrawTextWhereTheRasterPositionIs) {
    CGLBitmapFont& font = BuiltFont();
    // The empty string shows that the cleared image holds no black of its own, and the spaces that
    // a blank glyph adds none.
    const Ink none = Draw(font, "", IsBlack);
    const Ink space = Draw(font, "  ", IsBlack);
    const Ink one = Draw(font, "H", IsBlack);
    const Ink three = Draw(font, "HHH", IsBlack);
    EXPECT_EQ(none.pixels, 0);
    EXPECT_EQ(space.pixels, 0);
    EXPECT_GT(one.pixels, 5);
    // Glyphs drawn on top of each other would leave about the same ink as one. The bound is two
    // times, not three, to leave some slack.
    EXPECT_GT(three.pixels, 2 * one.pixels);
    EXPECT_GT(three.rightmost, one.rightmost + 4) << "each glyph advances the raster position";
    // Coordinates from -1 to 1 span the full width, so -0.9 lands at (-0.9 + 1) / 2 = 0.05 of it.
    const int left = static_cast<int>(0.05 * kWidth);  // the raster position at x = -0.9
    EXPECT_GE(one.rightmost, left);
}

TEST_F(GLBitmapFontTest, TextTakesTheFontColor) {
    CGLBitmapFont& font = BuiltFont();
    // The colour changes after the lists were built and the test does not build them again, so the
    // text must follow m_color as it stands at drawing time.
    font.m_color = CGLColor(1.0f, 0.0f, 0.0f);
    const auto isRed = [](const Rgba& p) { return p[0] > 192 && p[1] < 64 && p[2] < 64; };
    EXPECT_GT(Draw(font, "W", isRed).pixels, 5);
    EXPECT_EQ(Draw(font, "W", IsBlack).pixels, 0);
}

TEST_F(GLBitmapFontTest, DestroyingTheRenderDCDeletesListsAndFont) {
    HFONT handle = nullptr;
    {
        CRenderDC local;
        ASSERT_TRUE(local.Attach(m_hdc));
        ASSERT_TRUE(local.CreateGLFont());
        // The handle is copied out because the font object is gone once the scope closes; the
        // context stays current throughout, so the lists can be deleted and then counted.
        handle = local.m_pFont->GetSafeHandle();
        EXPECT_EQ(CountLists(), 255);
    }
    EXPECT_EQ(CountLists(), 0);
    LOGFONTA lf{};
    // GetObjectA returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectA(handle, sizeof lf, &lf), 0) << "the font handle was deleted";
}

TEST_F(GLBitmapFontTest, ListsBelongToTheContextTheyWereBuiltIn) {
    CGLBitmapFont& font = BuiltFont();
    const HDC otherDC = CreateOffscreenDC(8, 8);
    const PIXELFORMATDESCRIPTOR pfd = offscreen_gl::EnginePixelFormat();
    // A DC needs its pixel format before wglCreateContext can make a context for it.
    ASSERT_TRUE(SetPixelFormat(otherDC, ChoosePixelFormat(otherDC, &pfd), &pfd));
    const HGLRC other = wglCreateContext(otherDC);
    ASSERT_TRUE(wglMakeCurrent(otherDC, other));

    EXPECT_FALSE(font.HasLists());
    const GLuint foreign = glGenLists(1);  // may well carry the font's list number
    glNewList(foreign, GL_COMPILE);
    glEndList();
    // Destroys the font while the other context is current. Deleting by number here would hit that
    // context's list of the same number, so the font has to leave it alone.
    dc.m_pFont.reset();
    EXPECT_TRUE(glIsList(foreign)) << "a list of another context was deleted";

    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(other);
    DeleteDC(otherDC);
    // TearDown and the base fixture expect their own context to be current again.
    ASSERT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
}

TEST_F(GLBitmapFontTest, CreationFailsWithoutDCOrContext) {
    CGLBitmapFont font;
    EXPECT_FALSE(font.CreateForDC(nullptr));
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_FALSE(font.CreateForDC(&dc));
    EXPECT_EQ(font.m_nListBase, -1);
    // glIsList needs a current context, so the fixture's is bound again before counting.
    ASSERT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
    EXPECT_EQ(CountLists(), 0);
    ::SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));  // so that the font can be deleted
}

TEST_F(GLBitmapFontTest, SelectReturnsTheFontSelectedBefore) {
    CGLBitmapFont first;
    CGLBitmapFont second;
    ASSERT_TRUE(first.CreatePointFont(80, "Arial", &dc));
    ASSERT_TRUE(second.CreatePointFont(120, "Arial", &dc));
    EXPECT_EQ(dc.SelectGLFont(nullptr), nullptr);
    EXPECT_EQ(dc.SelectGLFont(&first), nullptr);
    EXPECT_EQ(dc.SelectGLFont(&second), &first);
    // A null argument returns null and leaves the selection alone: the next line still finds
    // second selected.
    EXPECT_EQ(dc.SelectGLFont(nullptr), nullptr);
    EXPECT_EQ(dc.SelectObject(&first), &second) << "second is the DC's font";
    ::SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));  // so that both fonts can be deleted
}

}  // namespace
