/*
 * Checks the wgl calls on offscreen DCs: when a context can be created, which pairs of DC and
 * context can be bound, and what stays current after a release, a deletion or a refused call.
 * Tests on the OffscreenGL fixture begin with m_hglrc current on m_hdc, while the WglContext tests
 * make and free handles of their own. MakeDC supplies the extra DCs for both.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "OffscreenGL.h"
#include "Wgl.h"
#include "WinGdi.h"

namespace {

// Format 0 leaves the DC without a pixel format, the state that several calls below must refuse.
// The caller frees the DC with DeleteDC.
HDC MakeDC(int format)
{
    HDC hdc = CreateOffscreenDC(8, 8);
    if (format != 0)
        SetPixelFormat(hdc, format, nullptr);
    return hdc;
}

TEST_F(OffscreenGL, ContextIsCurrentWithCompatibilityFeatures)
{
    EXPECT_EQ(wglGetCurrentContext(), m_hglrc);
    EXPECT_EQ(wglGetCurrentDC(), m_hdc);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Immediate mode and display lists, which a core profile rejects.
    const GLuint list = glGenLists(1);
    ASSERT_NE(list, 0u);
    // GL_COMPILE only records the commands; they run at glCallList.
    glNewList(list, GL_COMPILE);
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    glEndList();
    glCallList(list);
    // GL keeps an error until it is asked for, so this one check covers all the calls before it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << version;
    glDeleteLists(list, 1);
}

TEST_F(OffscreenGL, ReleaseAndRebind)
{
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    ASSERT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
    EXPECT_EQ(wglGetCurrentContext(), m_hglrc);
    // A null context releases whatever DC comes with it.
    ASSERT_TRUE(wglMakeCurrent(m_hdc, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(OffscreenGL, MakeCurrentRejectsBadHandles)
{
    const int format = GetPixelFormat(m_hdc);
    // Picks an index that differs from the fixture's: 1 gives 2, and anything else gives 1.
    const int otherFormat = format == 1 ? 2 : 1;
    HDC noFormat = MakeDC(0);
    HDC otherFormatDC = MakeDC(otherFormat);
    // Unlike the forged values, this handle did name a real context once, so it tests that
    // deletion is remembered.
    HGLRC deleted = wglCreateContext(m_hdc);
    ASSERT_TRUE(wglDeleteContext(deleted));
    struct Case {
        const char* what;
        HDC hdc;
        HGLRC hglrc;
    };
    const Case cases[] = {
        {"forged DC", reinterpret_cast<HDC>(0xDEAD0), m_hglrc},
        {"forged context", m_hdc, reinterpret_cast<HGLRC>(0xDEAD0)},
        {"deleted context", m_hdc, deleted},
        {"context handle as DC", reinterpret_cast<HDC>(m_hglrc), m_hglrc},
        {"DC without pixel format", noFormat, m_hglrc},
        {"DC of another format", otherFormatDC, m_hglrc},
        {"null DC", nullptr, m_hglrc},
    };
    // Each case spoils one thing and keeps the rest valid where it can, so a refusal points to
    // that one cause. The fixture's binding must survive from case to case.
    for (const Case& c : cases) {
        EXPECT_FALSE(wglMakeCurrent(c.hdc, c.hglrc)) << c.what;
        // A failed call leaves the current binding alone.
        EXPECT_EQ(wglGetCurrentContext(), m_hglrc) << c.what;
        EXPECT_EQ(wglGetCurrentDC(), m_hdc) << c.what;
    }
    DeleteDC(noFormat);
    DeleteDC(otherFormatDC);
}

TEST(WglContext, CreationNeedsAPixelFormat)
{
    HDC hdc = MakeDC(0);
    EXPECT_EQ(wglCreateContext(hdc), nullptr);
    EXPECT_EQ(wglCreateContext(nullptr), nullptr);
    EXPECT_EQ(wglCreateContext(reinterpret_cast<HDC>(0xBAD0)), nullptr);
    DeleteDC(hdc);
}

TEST_F(OffscreenGL, DeletingTheCurrentContextReleasesIt)
{
    ASSERT_TRUE(wglDeleteContext(m_hglrc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(wglDeleteContext(m_hglrc)) << "deleted twice";
    EXPECT_FALSE(wglMakeCurrent(m_hdc, m_hglrc));
    // The handle is dead, so the fixture's member must not go on holding it.
    m_hglrc = nullptr;
}

TEST_F(OffscreenGL, DeletingTheCurrentDCReleasesTheContextOnly)
{
    // The format has to match that of m_hdc, since a context is refused on a DC of another format.
    HDC second = MakeDC(GetPixelFormat(m_hdc));
    ASSERT_TRUE(wglMakeCurrent(second, m_hglrc));
    ASSERT_TRUE(DeleteDC(second));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(DeleteDC(second)) << "deleted twice";
    // The context lives on and binds to another DC of its format.
    EXPECT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
}

// A real DC without a format, a null one and a forged one must all fail, and no context is needed
// to find that out.
TEST(WglContext, SwapBuffersNeedsAValidDCWithPixelFormat)
{
    HDC hdc = MakeDC(0);
    EXPECT_FALSE(SwapBuffers(hdc));
    EXPECT_FALSE(SwapBuffers(nullptr));
    EXPECT_FALSE(SwapBuffers(reinterpret_cast<HDC>(0xBAD0)));
    DeleteDC(hdc);
}

TEST(WglContext, TwoContextsKeepTheirOwnState)
{
    HDC hdc = CreateOffscreenDC(4, 4);
    const PIXELFORMATDESCRIPTOR pfd = offscreen_gl::EnginePixelFormat();
    ASSERT_TRUE(SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd));
    HGLRC first = wglCreateContext(hdc);
    HGLRC second = wglCreateContext(hdc);
    // Also fails when both creations return null, as the two would then be equal.
    ASSERT_NE(first, second);
    const float widths[] = {3.0f, 5.0f};
    const HGLRC contexts[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(wglMakeCurrent(hdc, contexts[i]));
        glLineWidth(widths[i]);
    }
    // Reading starts only after both widths are set. If the contexts shared their state, the first
    // would now report 5 instead of 3; checking inside the first loop would miss that.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(wglMakeCurrent(hdc, contexts[i]));
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, widths[i]);
    }
    // Unbinds first, so that neither context is current when it is deleted.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(first);
    wglDeleteContext(second);
    DeleteDC(hdc);
}

}  // namespace
