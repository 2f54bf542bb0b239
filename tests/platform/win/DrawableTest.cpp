/*
 * Draws with OpenGL into an off-screen device context and compares the pixels that a swap hands
 * over with the colours that were drawn. GL calls fill the back buffer, SwapBuffers turns it into
 * the presented image, and GetPresentedImage reads that image without swapping, so drawing has to
 * be followed by a swap before it can be seen there. The other tests change the size, the current
 * context or the target DC between those steps and check that the image and the binding stay as
 * expected.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "OffscreenGL.h"
#include "Wgl.h"
#include "WinGdi.h"

namespace {

using Rgba = offscreen_gl::Rgba;

// Dividing by 255 maps a byte onto GL's 0 to 1 range so that it comes back unchanged from an 8-bit
// channel: 204 becomes 0.8 and is read back as 204. That is why the tests can compare colours for
// equality.
void Clear(const Rgba& color)
{
    glClearColor(color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Counter-clockwise on screen when the order is kept, clockwise when reversed.
void Triangle(bool counterClockwise)
{
    const float xs[] = {-0.5f, 0.5f, 0.0f};
    const float ys[] = {-0.5f, -0.5f, 0.5f};
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) {
        // Reversed, the vertices come as apex, right, left: the same three points, so only the
        // winding differs.
        const int at = counterClockwise ? i : 2 - i;
        glVertex2f(xs[at], ys[at]);
    }
    glEnd();
}

TEST_F(OffscreenGL, ClearColourIsPresentedOverTheWholeImage)
{
    const Rgba colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {204, 255, 204, 255}};
    for (const Rgba& color : colors) {
        Clear(color);
        const DrawableImage image = Present();
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        const int matching = CountPixels(image, [&](const Rgba& p) { return p == color; });
        EXPECT_EQ(matching, kWidth * kHeight) << int(color[0]) << "," << int(color[1]) << "," << int(color[2]);
    }
}

TEST_F(OffscreenGL, PresentedImageKeepsTheLastSwapUntilTheNext)
{
    Clear({255, 0, 0, 255});
    ASSERT_TRUE(SwapBuffers(m_hdc));
    Clear({0, 0, 255, 255});  // drawn, not yet presented
    DrawableImage image;
    // Reads without swapping, so the red of the last swap is still there although the back buffer
    // is already blue. PresentedPixel below yields the blue, because it presents first.
    ASSERT_TRUE(GetPresentedImage(m_hdc, &image));
    EXPECT_EQ(image.Pixel(3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PresentedPixel(3, 3), (Rgba{0, 0, 255, 255}));
}

TEST_F(OffscreenGL, NothingIsPresentedBeforeTheFirstSwap)
{
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(m_hdc, &image));
    EXPECT_EQ(image.width, 0);
    // An image of width 0 has no valid pixel, so even (0, 0) is out of range.
    EXPECT_THROW(image.Pixel(0, 0), std::out_of_range);
    EXPECT_FALSE(GetPresentedImage(m_hdc, nullptr));
}

TEST_F(OffscreenGL, ResizedDrawableIsDrawnAtItsNewSize)
{
    struct Size {
        int width;
        int height;
    };
    // One side grows while the other shrinks, then comes the smallest drawable with any pixels,
    // then a return to a square.
    const Size sizes[] = {{100, 30}, {17, 90}, {1, 1}, {64, 64}};
    for (const Size& size : sizes) {
        ASSERT_TRUE(ResizeDrawable(m_hdc, size.width, size.height));
        SIZE reported{};
        ASSERT_TRUE(GetDrawableSize(m_hdc, &reported));
        EXPECT_EQ(reported.cx, size.width);
        EXPECT_EQ(reported.cy, size.height);
        // The context stays current on the new surface.
        EXPECT_EQ(wglGetCurrentDC(), m_hdc);
        // The viewport is context state that GL does not adjust when the surface changes size, so
        // it is set again for each one.
        glViewport(0, 0, size.width, size.height);
        Clear({10, 20, 30, 255});
        const DrawableImage image = Present();
        ASSERT_EQ(image.width, size.width);
        ASSERT_EQ(image.height, size.height);
        EXPECT_EQ(image.Pixel(size.width - 1, size.height - 1), (Rgba{10, 20, 30, 255}));
        EXPECT_EQ(CountPixels(image, [](const Rgba& p) { return p[1] == 20; }), size.width * size.height);
    }
}

TEST_F(OffscreenGL, ZeroHeightDrawablePresentsAnEmptyImage)
{
    ASSERT_TRUE(ResizeDrawable(m_hdc, 40, 0));
    Clear({1, 2, 3, 255});
    const DrawableImage image = Present();
    EXPECT_EQ(image.width, 40);
    // The width survives although no pixel exists: 40 * 0 * 4 gives zero bytes.
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.rgba.empty());
}

TEST_F(OffscreenGL, ResizeRejectsBadArguments)
{
    EXPECT_FALSE(ResizeDrawable(m_hdc, -1, 10));
    EXPECT_FALSE(ResizeDrawable(reinterpret_cast<HDC>(0xBAD0), 10, 10));
    SIZE size{};
    // A refused resize must leave the old size in place.
    ASSERT_TRUE(GetDrawableSize(m_hdc, &size));
    EXPECT_EQ(size.cx, kWidth);
    EXPECT_EQ(CreateOffscreenDC(-1, 4), nullptr);
}

TEST_F(OffscreenGL, TriangleCoversItsPixelsOnly)
{
    Clear({0, 0, 0, 255});
    glColor3f(1, 1, 0);
    Triangle(true);
    const DrawableImage image = Present();
    // Lower-left is (0, 0): the base is low, the apex high, as in window coordinates of GL.
    EXPECT_EQ(image.Pixel(kWidth / 2, kHeight / 4 + 2), (Rgba{255, 255, 0, 255}));
    // The apex is at 0.5, which is window row 48, so row 50 lies just above it.
    EXPECT_EQ(image.Pixel(kWidth / 2, kHeight * 3 / 4 + 2), (Rgba{0, 0, 0, 255}));
    // Pixel (18, 44) is inside the bounding box but outside the slanted edge: four rows below the
    // apex the triangle spans only about x 30 to 34.
    EXPECT_EQ(image.Pixel(kWidth / 4 + 2, kHeight * 3 / 4 - 4), (Rgba{0, 0, 0, 255}));
    const int lit = CountPixels(image, [](const Rgba& p) { return p[0] == 255; });
    // Half of a 32 x 32 box, give or take the edge pixels.
    EXPECT_NEAR(lit, 32 * 32 / 2, 40);
}

TEST_F(OffscreenGL, CullingKeepsCounterClockwiseFrontFaces)
{
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    for (const bool counterClockwise : {true, false}) {
        Clear({0, 0, 0, 255});
        glColor3f(1, 1, 1);
        Triangle(counterClockwise);
        // At row 32 the triangle spans x 24 to 40, so the centre is lit unless the face was
        // culled.
        const Rgba centre = PixelAfterFinish(kWidth / 2, kHeight / 2);
        EXPECT_EQ(centre[0], counterClockwise ? 255 : 0) << "counter-clockwise " << counterClockwise;
    }
}

TEST_F(OffscreenGL, SwapWithoutCurrentContextPresentsAndRestores)
{
    Clear({0, 128, 0, 255});
    glFinish();
    // From here no context is current, so the swap has to manage without the caller's, and must
    // leave none bound afterwards.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(PresentedPixel(5, 5), (Rgba{0, 128, 0, 255}));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(OffscreenGL, SwapOfAnotherDCLeavesTheCurrentBinding)
{
    HDC other = CreateOffscreenDC(8, 8);
    // A context can only be bound to a DC with a matching pixel format, so the second DC takes
    // over the format of the first.
    ASSERT_TRUE(SetPixelFormat(other, GetPixelFormat(m_hdc), nullptr));
    ASSERT_TRUE(wglMakeCurrent(other, m_hglrc));
    Clear({0, 0, 99, 255});
    ASSERT_TRUE(wglMakeCurrent(m_hdc, m_hglrc));
    Clear({99, 0, 0, 255});
    // Swaps a DC that is not current. The blue must come from its own buffer, while the red in
    // m_hdc stays unpresented and bound.
    ASSERT_TRUE(SwapBuffers(other));
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(other, &image));
    EXPECT_EQ(image.Pixel(0, 0), (Rgba{0, 0, 99, 255}));
    EXPECT_EQ(wglGetCurrentDC(), m_hdc);
    EXPECT_EQ(PixelAfterFinish(0, 0), (Rgba{99, 0, 0, 255}));
    DeleteDC(other);
}

TEST(Drawable, SwapBeforeAnyContextPresentsABlankImage)
{
    HDC hdc = CreateOffscreenDC(5, 3);
    const PIXELFORMATDESCRIPTOR pfd = offscreen_gl::EnginePixelFormat();
    ASSERT_TRUE(SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd));
    ASSERT_TRUE(SwapBuffers(hdc));
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(hdc, &image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    // Three rows of five pixels at four bytes each, 60 bytes. Only the size is checked, not the
    // contents.
    EXPECT_EQ(image.rgba.size(), 5u * 3u * 4u);
    DeleteDC(hdc);
}

}  // namespace
