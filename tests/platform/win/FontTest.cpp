/*
 * Creates GDI fonts, turns their glyphs into OpenGL display lists and checks the pixels and the
 * pen movement those lists produce. The fixture selects a font into the DC and reserves a block of
 * lists; a test then calls wglUseFontBitmapsA to fill them from the selected font, and DrawGlyph
 * calls the list at base plus character code. The last tests cover the ownership rule behind the
 * fixture's clean-up order: a font cannot be deleted while it is selected.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "CDC.h"
#include "CFont.h"
#include "OffscreenGL.h"
#include "Wgl.h"
#include "WinFont.h"

namespace {

using Rgba = offscreen_gl::Rgba;
// Covers the codes 0 to 254; code 255 gets no list.
constexpr DWORD kGlyphs = 255;

class FontGL : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        ASSERT_TRUE(m_dc.Attach(m_hdc));
        // The size is in tenths of a point, so 80 means 8 points, and the DC supplies the
        // resolution for the conversion to pixels.
        ASSERT_TRUE(m_font.CreatePointFont(80, "Arial", &m_dc));
        ASSERT_NE(m_dc.SelectObject(&m_font), nullptr);
        m_base = glGenLists(kGlyphs);
        ASSERT_NE(m_base, 0u);
    }

    void TearDown() override
    {
        // Needs the context to be current, so it comes before the base class takes it down. When
        // SetUp stopped early m_base is 0, which is not a list, and nothing is deleted.
        if (glIsList(m_base))
            glDeleteLists(m_base, kGlyphs);
        // The font has to leave the DC first, because DeleteObject refuses one that is still
        // selected.
        SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));
        m_font.DeleteObject();
        m_dc.Detach();
        OffscreenGL::TearDown();
    }

    // Draws one glyph with its origin at window pixel (x, y) in white on black and reports the
    // raster position's x afterwards.
    float DrawGlyph(unsigned char code, int x, int y)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit per pixel, so the raster position given below is a window pixel.
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        // Must come before glRasterPos2i, which latches the current colour for the bitmap; a
        // colour set afterwards would not affect the glyph.
        glColor3f(1, 1, 1);
        glRasterPos2i(x, y);
        glCallList(m_base + code);
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

    static int Lit(const DrawableImage& image)
    {
        return CountPixels(image, [](const Rgba& p) { return p[0] == 255; });
    }

    CDC m_dc;
    CFont m_font;
    GLuint m_base = 0;
};

TEST_F(FontGL, PointFontBecomesPixelHeight)
{
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(m_font.GetSafeHandle(), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    // 8 points at 96 pixels per inch: 10.67 pixels, rounded, as a character height.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
}

TEST_F(FontGL, GlyphListsDrawPixelsAndAdvance)
{
    ASSERT_TRUE(wglUseFontBitmapsA(m_hdc, 0, kGlyphs, m_base));
    // Code 0x80 is the euro sign in Windows-1252 but a control code in Latin-1, so it shows which
    // table the glyph lookup uses.
    const unsigned char codes[] = {'W', 'g', '1', 0xC4 /* A with diaeresis */, 0x80 /* euro sign */};
    for (const unsigned char code : codes) {
        const float after = DrawGlyph(code, 20, 20);
        const DrawableImage image = Present();
        const int lit = Lit(image);
        EXPECT_GT(lit, 4) << code;
        EXPECT_GT(after, 20.0f) << code;
        EXPECT_LT(after, 20.0f + 16) << code;
    }
}

TEST_F(FontGL, InkStaysAroundThePen)
{
    ASSERT_TRUE(wglUseFontBitmapsA(m_hdc, 'A', 1, m_base + 'A'));
    DrawGlyph('A', 30, 30);
    const DrawableImage image = Present();
    // The box leaves one column of slack to the left of the pen and none below the baseline,
    // because an A has no descender.
    int outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Pixel(x, y)[0] == 255 && (x < 29 || x > 42 || y < 30 || y > 42))
                ++outside;
    EXPECT_EQ(outside, 0);
    // Without this an empty picture would pass the check above.
    EXPECT_GT(Lit(image), 8);
}

TEST_F(FontGL, SpaceAdvancesWithoutInk)
{
    ASSERT_TRUE(wglUseFontBitmapsA(m_hdc, ' ', 1, m_base + ' '));
    const float after = DrawGlyph(' ', 10, 10);
    EXPECT_EQ(Lit(Present()), 0);
    EXPECT_GT(after, 10.0f);
}

TEST_F(FontGL, CallerPixelStoreSurvives)
{
    // Differs from GL's default of 4, so resetting to the default instead of restoring the
    // caller's value would be noticed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    ASSERT_TRUE(wglUseFontBitmapsA(m_hdc, 'a', 26, m_base + 'a'));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FontGL, FailsWithoutContextOrValidArguments)
{
    EXPECT_FALSE(wglUseFontBitmapsA(reinterpret_cast<HDC>(0xBAD0), 0, kGlyphs, m_base));
    EXPECT_FALSE(wglUseFontBitmapsA(m_hdc, 0, kGlyphs, 0));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_FALSE(wglUseFontBitmapsA(m_hdc, 0, kGlyphs, m_base));
    // TearDown deletes the display lists and needs the context for that.
    ASSERT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
}

TEST_F(FontGL, SelectingReturnsThePreviousFontObject)
{
    CFont other;
    ASSERT_TRUE(other.CreatePointFont(120, "Courier New", &m_dc));
    EXPECT_EQ(m_dc.SelectObject(&other), &m_font);
    // Puts the fixture's font back, so that the other one is no longer selected when it is
    // destroyed at the end of the test.
    EXPECT_EQ(m_dc.SelectObject(&m_font), &other);
    EXPECT_EQ(m_dc.SelectObject(nullptr), nullptr);
}

TEST(GdiFont, SelectedFontIsNotDeleted)
{
    HDC hdc = CreateOffscreenDC(4, 4);
    LOGFONTA lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    const HGDIOBJ previous = SelectObject(hdc, font);
    EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
    EXPECT_FALSE(DeleteObject(font)) << "still selected";
    EXPECT_EQ(SelectObject(hdc, previous), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font)) << "deleted twice";
    // The call reports success yet the object stays, as the next line shows by asking for its size
    // with no buffer.
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT))) << "stock objects are kept";
    EXPECT_NE(GetObjectA(GetStockObject(SYSTEM_FONT), 0, nullptr), 0);
    EXPECT_EQ(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(0xBAD0)), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    DeleteDC(hdc);
}

}  // namespace
