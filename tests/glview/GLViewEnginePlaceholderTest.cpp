// What the engine paints without a rendering context, and its palette on a true-colour drawable.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "WinDraw.h"
#include "WinFont.h"

namespace {

using engine_test::BoxModel;
using engine_test::Rgba;

CGLViewEngine*& PaintingEngine()
{
    static CGLViewEngine* engine = nullptr;
    return engine;
}

// A view's paint handler: the engine paints whatever DC the paint hands it.
LRESULT PaintThroughEngine(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT || PaintingEngine() == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps{};
    CDC dc;
    dc.Attach(BeginPaint(hwnd, &ps));
    PaintingEngine()->Paint(&dc);
    dc.Detach();
    EndPaint(hwnd, &ps);
    return 0;
}

constexpr int kWidth = 500;
constexpr int kHeight = 300;
constexpr Rgba kFill{255, 255, 200, 255};

class EnginePlaceholder : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &PaintThroughEngine;
        wc.lpszClassName = "PlaceholderTestWindow";
        RegisterClass(&wc);  // refused harmlessly after the first time
        m_hwnd = CreateWindowEx(0, wc.lpszClassName, "placeholder", 0, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        PaintingEngine() = &m_engine;
    }

    void TearDown() override
    {
        PaintingEngine() = nullptr;
        DestroyWindow(m_hwnd);
    }

    // Pixel (x, y) in window coordinates, y from the top.
    Rgba At(int x, int y) const
    {
        DrawableImage image;
        EXPECT_TRUE(GetPresentedImage(GetDC(m_hwnd), &image));
        return image.Pixel(x, image.height - 1 - y);
    }

    void Repaint()
    {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
    }

    HWND m_hwnd = nullptr;
    CGLViewEngine m_engine;
};

// Points on the box's outline, each on one of its edges and away from the others.
const POINT kOutline[] = {
    {300, 50},   // top back edge
    {350, 75},   // top right diagonal
    {150, 75},   // top left diagonal
    {200, 100},  // top front edge
    {200, 125},  // hidden vertical edge
    {300, 200},  // bottom back edge
    {150, 225},  // bottom left diagonal
    {200, 250},  // bottom front edge
    {400, 125},  // right back vertical
    {100, 175},  // left front vertical
    {300, 175},  // right front vertical
};
// Inside and outside the box, off every edge.
const POINT kFilled[] = {{10, 10}, {150, 150}, {250, 150}, {350, 150}, {450, 280}, {499, 0}};

TEST_F(EnginePlaceholder, PaintBeforeInitGLDrawsTheBoxWithTheDcsPen)
{
    struct {
        const char* name;
        HGDIOBJ pen;
        Rgba colour;
    } const pens[] = {
        {"default pen", GetStockObject(BLACK_PEN), {0, 0, 0, 255}},
        {"selected pen", CreatePen(PS_SOLID, 1, RGB(200, 0, 50)), {200, 0, 50, 255}},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(p.name);
        const HGDIOBJ previous = SelectObject(GetDC(m_hwnd), p.pen);
        Repaint();
        for (const POINT& at : kFilled) EXPECT_EQ(At(at.x, at.y), kFill) << at.x << "," << at.y;
        for (const POINT& at : kOutline) EXPECT_EQ(At(at.x, at.y), p.colour) << at.x << "," << at.y;
        SelectObject(GetDC(m_hwnd), previous);
        DeleteObject(p.pen);
    }
    EXPECT_FALSE(m_engine.IsInitialised());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(EnginePlaceholder, NothingIsDrawnForAMissingDc)
{
    m_engine.DrawPlaceholder(nullptr);
    CDC detached;
    m_engine.DrawPlaceholder(&detached);
    DrawableImage image;
    GetPresentedImage(GetDC(m_hwnd), &image);
    EXPECT_EQ(image.width * image.height, 0);
}

TEST_F(EnginePlaceholder, ATrueColourFormatGetsNoPalette)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    ASSERT_NE(m_engine.AttachWindow(3, m_hwnd, &model), nullptr);
    m_engine.SetupPalette();
    const HGDIOBJ defaultPalette = GetStockObject(DEFAULT_PALETTE);
    EXPECT_EQ(SelectPalette(GetDC(m_hwnd), static_cast<HPALETTE>(defaultPalette), FALSE), defaultPalette)
        << "the engine selected no palette of its own";
    m_engine.ReleaseGL();
}

}  // namespace
