/*
 * Draws rectangles and lines with GDI calls on an off-screen DC or a window's DC and compares the
 * exact set of touched pixels. GDI drawing reaches the presented image directly, so these tests
 * read it back without a swap. GDI counts rows from the top while the image stores them from the
 * bottom, and the fixture's At and Drawn do that conversion. The DC also carries state from call
 * to call, namely the current position, the selected pen and the size, and several tests check how
 * one call leaves it for the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "WinDraw.h"
#include "WinFont.h"
#include "WinGdi.h"
#include "WindowTestSupport.h"

namespace {

using Rgba = std::array<BYTE, 4>;
using Pixel = std::pair<int, int>;

constexpr Rgba kBlack{0, 0, 0, 255};
// Differs from black only in alpha, which is what lets black lines be told apart from pixels that
// were not drawn.
constexpr Rgba kUntouched{0, 0, 0, 0};

// An off-screen DC whose pixels are read back in GDI coordinates (y down from the top).
class GdiDraw : public ::testing::Test {
protected:
    void SetUp() override { m_hdc = CreateOffscreenDC(kWidth, kHeight); }
    void TearDown() override { DeleteDC(m_hdc); }

    Rgba At(int x, int y) const
    {
        DrawableImage image;
        EXPECT_TRUE(GetPresentedImage(m_hdc, &image));
        // With 8 rows, GDI row 0 is image row 7 and GDI row 7 is image row 0.
        return image.Pixel(x, image.height - 1 - y);
    }

    // Every pixel that differs from the untouched image.
    std::set<Pixel> Drawn() const
    {
        DrawableImage image;
        EXPECT_TRUE(GetPresentedImage(m_hdc, &image));
        std::set<Pixel> drawn;
        // An image with no rows or columns skips the loops and gives an empty set, the same answer
        // as an untouched one.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.Pixel(x, image.height - 1 - y) != kUntouched) drawn.insert({x, y});
        return drawn;
    }

    static constexpr int kWidth = 12;
    static constexpr int kHeight = 8;
    HDC m_hdc = nullptr;
};

TEST_F(GdiDraw, FillRectCoversLeftTopButNotRightBottomAndCountsYFromTheTop)
{
    const HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // Right and bottom are exclusive: columns 2 to 4 and rows 1 to 2, six pixels.
    const RECT rect{2, 1, 5, 3};
    ASSERT_NE(FillRect(m_hdc, &rect, brush), 0);
    const std::set<Pixel> expected{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}};
    EXPECT_EQ(Drawn(), expected);
    EXPECT_EQ(At(2, 1), (Rgba{10, 20, 30, 255}));
    DrawableImage image;
    GetPresentedImage(m_hdc, &image);
    EXPECT_EQ(image.Pixel(2, kHeight - 2), (Rgba{10, 20, 30, 255})) << "GDI row 1 is the image's second row from the top";
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiDraw, FillRectClipsToTheDrawable)
{
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The rectangle has to be cut to the 12 x 8 drawable before any pixel is visited, since
    // walking it in full would take about 4 * 10^18 steps.
    const RECT huge{-1000000, -5, 2000000000, 2000000000};
    ASSERT_NE(FillRect(m_hdc, &huge, brush), 0);
    EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(kWidth * kHeight));
    const RECT outside{kWidth, 0, kWidth + 10, kHeight};
    const RECT inverted{5, 5, 2, 2};
    // Having nothing to fill counts as success, both for a rectangle that starts at the right edge
    // and for one whose corners are swapped.
    EXPECT_NE(FillRect(m_hdc, &outside, brush), 0);
    EXPECT_NE(FillRect(m_hdc, &inverted, brush), 0);
    DeleteObject(brush);
}

TEST_F(GdiDraw, FillRectRefusesBadArguments)
{
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const RECT rect{0, 0, 2, 2};
    EXPECT_EQ(FillRect(nullptr, &rect, brush), 0);
    EXPECT_EQ(FillRect(m_hdc, nullptr, brush), 0);
    EXPECT_EQ(FillRect(m_hdc, &rect, nullptr), 0);
    // The cast satisfies the compiler, so the kind of object has to be checked at run time from
    // the handle.
    EXPECT_EQ(FillRect(m_hdc, &rect, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0) << "a pen is no brush";
    EXPECT_TRUE(Drawn().empty());
    DeleteObject(brush);
}

// One line from a start point, which is drawn, to an end point, which is not.
struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    std::set<Pixel> pixels;  // the end point is never among them
};

const LineCase kLines[] = {
    {"horizontal", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"horizontal leftwards", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
    {"vertical", {3, 1}, {3, 5}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
    {"vertical upwards", {3, 5}, {3, 1}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
    {"diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"anti-diagonal", {4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
    // Half-way pixels round up in both directions of travel.
    {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    {"steep", {0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
    {"zero length", {2, 2}, {2, 2}, {}},
    {"clipped on both sides", {-100, 3}, {100, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}}},
    {"entering from below the bottom", {1, 20}, {1, 5}, {{1, 7}, {1, 6}}},
    {"wholly outside", {-5, -5}, {-1, 30}, {}},
};

TEST_F(GdiDraw, LineToDrawsBresenhamPixelsWithoutTheEndPoint)
{
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh DC, otherwise Drawn would also report the lines of earlier
        // cases. TearDown deletes the last one.
        DeleteDC(m_hdc);
        m_hdc = CreateOffscreenDC(kWidth, kHeight);
        ASSERT_TRUE(MoveToEx(m_hdc, c.from.x, c.from.y, nullptr));
        ASSERT_TRUE(LineTo(m_hdc, c.to.x, c.to.y));
        EXPECT_EQ(Drawn(), c.pixels);
        for (const Pixel& p : c.pixels) EXPECT_EQ(At(p.first, p.second), kBlack) << "the default pen is black";
    }
}

TEST_F(GdiDraw, LineToMovesTheCurrentPositionToItsEnd)
{
    // Starts at values the DC would not report, so the zeros below must have been written by the
    // call. They are the initial position of a new DC.
    POINT previous{-1, -1};
    ASSERT_TRUE(MoveToEx(m_hdc, 1, 1, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    ASSERT_TRUE(LineTo(m_hdc, 4, 1));
    ASSERT_TRUE(LineTo(m_hdc, 4, 3));
    const std::set<Pixel> expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}};
    EXPECT_EQ(Drawn(), expected) << "the corner is drawn by the second line, the last end point by none";
    // MoveToEx returns the position it replaces, which is how these tests read it.
    ASSERT_TRUE(MoveToEx(m_hdc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 3);
}

TEST_F(GdiDraw, CoordinatesAtGdisLimitDrawAndBeyondItFail)
{
    // This is 134217727. A line from -kLimit to kLimit spans 268435454 columns, which still fits a
    // 32-bit int, and only the 12 visible ones are drawn.
    constexpr int kLimit = (1 << 27) - 1;
    ASSERT_TRUE(MoveToEx(m_hdc, -kLimit, 2, nullptr));
    ASSERT_TRUE(LineTo(m_hdc, kLimit, 2));
    EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(kWidth));
    ASSERT_TRUE(MoveToEx(m_hdc, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(m_hdc, kLimit + 1, 0));
    // The smallest int is written as a difference because 2147483648 by itself does not fit an
    // int.
    EXPECT_FALSE(LineTo(m_hdc, 0, -2147483647 - 1));
    // The first point is valid, so the points after it have to be checked as well.
    const POINT far[] = {{0, 0}, {kLimit + 1, 0}};
    EXPECT_FALSE(Polyline(m_hdc, far, 2));
}

TEST_F(GdiDraw, PolylineDrawsEverySegmentAndLeavesThePositionAlone)
{
    ASSERT_TRUE(MoveToEx(m_hdc, 7, 7, nullptr));
    const POINT points[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    ASSERT_TRUE(Polyline(m_hdc, points, 4));
    // Each corner is drawn once, as the start of the next segment, and the last point (1, 3) is
    // left out as with LineTo.
    const std::set<Pixel> expected{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}};
    EXPECT_EQ(Drawn(), expected);
    POINT position{};
    MoveToEx(m_hdc, 0, 0, &position);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 7);
    // A single point makes no segment and is refused.
    EXPECT_FALSE(Polyline(m_hdc, points, 1));
    EXPECT_FALSE(Polyline(m_hdc, nullptr, 4));
}

TEST_F(GdiDraw, LinesTakeTheSelectedPensColour)
{
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 10, 20));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(SelectObject(m_hdc, red), GetStockObject(BLACK_PEN));
    MoveToEx(m_hdc, 0, 0, nullptr);
    LineTo(m_hdc, 3, 0);
    EXPECT_EQ(At(1, 0), (Rgba{200, 10, 20, 255}));
    EXPECT_FALSE(DeleteObject(red)) << "still selected";
    // Selecting another pen releases the red one, which is why deleting it succeeds below after
    // failing above.
    EXPECT_EQ(SelectObject(m_hdc, GetStockObject(WHITE_PEN)), red);
    MoveToEx(m_hdc, 0, 1, nullptr);
    LineTo(m_hdc, 3, 1);
    EXPECT_EQ(At(1, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN))) << "stock objects survive";
    // Width 0 asks for the thinnest line and is accepted just like width 1.
    const HPEN thinnest = CreatePen(PS_SOLID, 0, 0);
    EXPECT_NE(thinnest, nullptr);
    EXPECT_TRUE(DeleteObject(thinnest));
}

TEST_F(GdiDraw, OnlyThinSolidPensAreMade)
{
    constexpr int kDash = 1;
    EXPECT_EQ(CreatePen(PS_SOLID, 2, 0), nullptr);
    EXPECT_EQ(CreatePen(PS_SOLID, -1, 0), nullptr);
    // Width and colour are acceptable here, so the style alone causes the refusal.
    EXPECT_EQ(CreatePen(kDash, 1, 0), nullptr);
}

TEST_F(GdiDraw, StockObjectsAreDistinctAndLasting)
{
    const int indexes[] = {WHITE_BRUSH, BLACK_BRUSH, WHITE_PEN, BLACK_PEN, DEFAULT_PALETTE, SYSTEM_FONT};
    std::set<HGDIOBJ> seen;
    for (const int index : indexes) {
        const HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr) << index;
        // Asking again must give the same handle, since other tests compare a selected object with
        // GetStockObject.
        EXPECT_EQ(GetStockObject(index), object);
        seen.insert(object);
    }
    // The set drops duplicates, so equal sizes mean that no two indexes share a handle.
    EXPECT_EQ(seen.size(), std::size(indexes));
    EXPECT_EQ(GetStockObject(3), nullptr);
}

TEST_F(GdiDraw, DrawingAfterAResizeUsesTheNewSize)
{
    // Wider and lower than before: the line below ends at column 19, beyond the old width of 12,
    // and its row 2 is the last of three.
    ASSERT_TRUE(ResizeDrawable(m_hdc, 20, 3));
    MoveToEx(m_hdc, 0, 2, nullptr);
    LineTo(m_hdc, 20, 2);
    DrawableImage image;
    GetPresentedImage(m_hdc, &image);
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.Pixel(19, 0), kBlack) << "GDI's bottom row is the image's first";
}

// Repeats the check on a real window's DC instead of one made by CreateOffscreenDC.
class GdiWindowDraw : public WindowTest {};

TEST_F(GdiWindowDraw, AWindowsDcDrawsIntoItsImage)
{
    const HWND hwnd = Make(40, 30);
    const HDC hdc = GetDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    const RECT rect{0, 0, 40, 30};
    ASSERT_NE(FillRect(hdc, &rect, brush), 0);
    DrawableImage image;
    // Reads through a second GetDC call, so the drawing has to belong to the window and not just
    // to the first handle's use.
    ASSERT_TRUE(GetPresentedImage(GetDC(hwnd), &image));
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    EXPECT_EQ(image.Pixel(39, 29), (Rgba{9, 8, 7, 255}));
    ReleaseDC(hwnd, hdc);
    DeleteObject(brush);
}

}  // namespace
