/*
 * Checks how a device context chooses, describes and stores an OpenGL pixel format.
 * ChoosePixelFormat turns a wanted descriptor into an index, DescribePixelFormat turns an index
 * back into a descriptor, and SetPixelFormat ties an index to the DC. Indexes run from 1 to the
 * count, which leaves 0 free to mean failure or not set. Since a DC accepts one format only, each
 * test works on a DC of its own.
 */
#include <gtest/gtest.h>

#include "OffscreenGL.h"
#include "WinGdi.h"

namespace {

class PixelFormat : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_hdc, nullptr); }
    void TearDown() override { DeleteDC(m_hdc); }

    PIXELFORMATDESCRIPTOR Describe(int format)
    {
        PIXELFORMATDESCRIPTOR pfd{};
        EXPECT_GT(DescribePixelFormat(m_hdc, format, sizeof(pfd), &pfd), 0);
        return pfd;
    }

    // Created along with the fixture object, which gtest builds anew for each test, so no format
    // is set yet when a test starts.
    HDC m_hdc = CreateOffscreenDC(16, 16);
};

TEST_F(PixelFormat, EngineDescriptorGetsAnExactFormat)
{
    const PIXELFORMATDESCRIPTOR wanted = offscreen_gl::EnginePixelFormat();
    const int format = ChoosePixelFormat(m_hdc, &wanted);
    ASSERT_NE(format, 0);
    const PIXELFORMATDESCRIPTOR got = Describe(format);
    EXPECT_EQ(got.nSize, sizeof(PIXELFORMATDESCRIPTOR));
    EXPECT_EQ(got.nVersion, 1);
    const DWORD flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    // Masked, so that further flags in the chosen format do not matter as long as these three are
    // present.
    EXPECT_EQ(got.dwFlags & flags, flags);
    EXPECT_EQ(got.dwFlags & PFD_NEED_PALETTE, 0u) << "the engine would build a palette";
    EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
    // The alpha bits are counted separately and do not add to this number.
    EXPECT_EQ(got.cColorBits, 24);
    EXPECT_EQ(got.cDepthBits, 32);
    EXPECT_EQ(got.cAlphaBits, 0);
    EXPECT_EQ(got.cStencilBits, 0);
    EXPECT_EQ(got.iLayerType, PFD_MAIN_PLANE);
}

struct BitRequest {
    BYTE alpha;
    BYTE depth;
    BYTE stencil;
};

TEST_F(PixelFormat, ChoiceCoversEveryRequestedBuffer)
{
    // The requests are minimums: a format with more bits than asked for is fine, one with fewer is
    // not. Zero means that the buffer is not needed.
    const BitRequest requests[] = {{0, 16, 0}, {0, 24, 8}, {8, 24, 0}, {8, 24, 8}, {0, 32, 0}};
    for (const BitRequest& request : requests) {
        PIXELFORMATDESCRIPTOR wanted = offscreen_gl::EnginePixelFormat();
        wanted.cAlphaBits = request.alpha;
        wanted.cDepthBits = request.depth;
        wanted.cStencilBits = request.stencil;
        const int format = ChoosePixelFormat(m_hdc, &wanted);
        ASSERT_NE(format, 0);
        const PIXELFORMATDESCRIPTOR got = Describe(format);
        EXPECT_GE(got.cAlphaBits, request.alpha);
        EXPECT_GE(got.cDepthBits, request.depth);
        EXPECT_GE(got.cStencilBits, request.stencil);
    }
}

TEST_F(PixelFormat, UnservableRequestsGetNoFormat)
{
    PIXELFORMATDESCRIPTOR colorIndex = offscreen_gl::EnginePixelFormat();
    colorIndex.iPixelType = PFD_TYPE_COLORINDEX;
    PIXELFORMATDESCRIPTOR stereo = offscreen_gl::EnginePixelFormat();
    stereo.dwFlags |= PFD_STEREO;
    // Each descriptor differs from the servable engine format in a single property, so that
    // property is the reason for the refusal.
    for (const PIXELFORMATDESCRIPTOR& wanted : {colorIndex, stereo})
        EXPECT_EQ(ChoosePixelFormat(m_hdc, &wanted), 0);
    EXPECT_EQ(ChoosePixelFormat(m_hdc, nullptr), 0);
    const PIXELFORMATDESCRIPTOR engine = offscreen_gl::EnginePixelFormat();
    EXPECT_EQ(ChoosePixelFormat(reinterpret_cast<HDC>(0x1234), &engine), 0);
}

TEST_F(PixelFormat, DescribeCountsAndRejectsOutOfRange)
{
    // With no descriptor to fill, the call serves as a query for the number of formats.
    const int count = DescribePixelFormat(m_hdc, 0, 0, nullptr);
    ASSERT_GT(count, 0);
    PIXELFORMATDESCRIPTOR pfd{};
    // These are the values just outside the valid range: 0 and -1 below it, count + 1 above it.
    for (const int format : {0, -1, count + 1})
        EXPECT_EQ(DescribePixelFormat(m_hdc, format, sizeof(pfd), &pfd), 0) << format;
    EXPECT_EQ(DescribePixelFormat(m_hdc, count, sizeof(pfd), &pfd), count);
}

TEST_F(PixelFormat, IsSetOnceAndReported)
{
    const PIXELFORMATDESCRIPTOR wanted = offscreen_gl::EnginePixelFormat();
    const int format = ChoosePixelFormat(m_hdc, &wanted);
    const int count = DescribePixelFormat(m_hdc, 0, 0, nullptr);
    ASSERT_GT(count, 1);
    // Picks a valid index that differs from the chosen one, which is why at least two formats are
    // required above. Its refusal further down is then due to the earlier setting and not to a bad
    // index.
    const int other = format == 1 ? 2 : 1;
    EXPECT_EQ(GetPixelFormat(m_hdc), 0);
    // A failed attempt must not use up the single setting, so the valid call after it still
    // succeeds.
    EXPECT_FALSE(SetPixelFormat(m_hdc, count + 1, &wanted));
    EXPECT_EQ(GetPixelFormat(m_hdc), 0);
    ASSERT_TRUE(SetPixelFormat(m_hdc, format, &wanted));
    EXPECT_EQ(GetPixelFormat(m_hdc), format);
    EXPECT_TRUE(SetPixelFormat(m_hdc, format, &wanted)) << "setting the same format again";
    EXPECT_FALSE(SetPixelFormat(m_hdc, other, &wanted));
    EXPECT_EQ(GetPixelFormat(m_hdc), format);
}

}  // namespace
