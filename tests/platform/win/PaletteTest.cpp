/*
 * Covers GDI palettes from both ends: creating, selecting and deleting them through handles or an
 * owning CPalette, and computing the entries a pixel format calls for. LogPaletteBuffer links the
 * two, as it holds the logical palette that CreatePalette reads and that BuildFormatPalette
 * returns. A palette obeys the same order as other GDI objects here: select it, restore the old
 * one, then delete it. The format tests need no DC, because they work on descriptors alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CPalette.h"
#include "FormatPalette.h"
#include "WinDraw.h"
#include "WinFont.h"
#include "WinGdi.h"

namespace {

using Entry = std::array<BYTE, 4>;

// PALETTEENTRY has no comparison operator, so the tests compare arrays, which gtest can also
// print.
Entry AsArray(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue, e.peFlags}; }

const Entry kColours[] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};

LogPaletteBuffer ThreeColours()
{
    LogPaletteBuffer buffer(3);
    for (int i = 0; i < 3; ++i)
        buffer.Entries()[i] = {kColours[i][0], kColours[i][1], kColours[i][2], kColours[i][3]};
    return buffer;
}

TEST(Palette, CreatedSelectedRealisedAndRestored)
{
    const LogPaletteBuffer logical = ThreeColours();
    const HPALETTE palette = CreatePalette(logical.Get());
    ASSERT_NE(palette, nullptr);
    std::vector<PALETTEENTRY> read(3);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 3, read.data()), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AsArray(read[i]), kColours[i]);
    // Starting at index 2 of 3 leaves one entry, however many are asked for.
    EXPECT_EQ(GetPaletteEntries(palette, 2, 5, read.data()), 1u) << "only what is there";
    EXPECT_EQ(GetPaletteEntries(palette, 3, 1, read.data()), 0u);

    const HDC hdc = CreateOffscreenDC(4, 4);
    const HPALETTE old = SelectPalette(hdc, palette, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE)) << "a DC starts with the default palette";
    EXPECT_EQ(RealizePalette(hdc), 3u);
    EXPECT_FALSE(DeleteObject(palette)) << "still selected";
    EXPECT_EQ(SelectPalette(hdc, old, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
    // The deleted handle is no longer recognised and yields no entries.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 3, read.data()), 0u);
    DeleteDC(hdc);
}

TEST(Palette, BadArgumentsAreRefused)
{
    const LogPaletteBuffer empty(0);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    EXPECT_EQ(CreatePalette(empty.Get()), nullptr);
    const HDC hdc = CreateOffscreenDC(4, 4);
    EXPECT_EQ(SelectPalette(hdc, nullptr, FALSE), nullptr);
    // A pen handle cast to a palette must be refused by its actual kind.
    EXPECT_EQ(SelectPalette(hdc, reinterpret_cast<HPALETTE>(GetStockObject(BLACK_PEN)), FALSE), nullptr);
    EXPECT_EQ(SelectPalette(nullptr, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE), nullptr);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(DEFAULT_PALETTE)), nullptr) << "palettes go through SelectPalette";
    // Failure is GDI_ERROR here, not the 0 or null of the calls above.
    EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
    DeleteDC(hdc);
}

TEST(Palette, ObjectOwnsItsHandle)
{
    const LogPaletteBuffer logical = ThreeColours();
    // Declared outside the block so that the handle value outlives its owner and can be tested
    // afterwards.
    HPALETTE handle = nullptr;
    {
        CPalette palette;
        EXPECT_EQ(palette.GetSafeHandle(), nullptr);
        ASSERT_TRUE(palette.CreatePalette(logical.Get()));
        // Accepting a second palette would overwrite the first handle and leave nobody to delete
        // it.
        EXPECT_FALSE(palette.CreatePalette(logical.Get())) << "one palette per object";
        handle = palette;
        EXPECT_EQ(palette.GetEntryCount(), 3u);
    }
    // With no buffer the call reports the number of entries, so a living palette would answer 3.
    EXPECT_EQ(GetPaletteEntries(handle, 0, 0, nullptr), 0u) << "the destructor deleted it";
}

struct FormatCase {
    const char* name;
    DWORD flags;
    BYTE colorBits;
    bool needsPalette;
};

// Both conditions must hold: the flag is set and the depth lies between 1 and 8 bits. The 16-bit
// row has the flag but too many bits, and zero bits do not count as a small palette.
const FormatCase kFormats[] = {
    {"true colour", PFD_SUPPORT_OPENGL, 24, false},
    {"8-bit palette", PFD_NEED_PALETTE, 8, true},
    {"4-bit palette", PFD_NEED_PALETTE, 4, true},
    {"16-bit asking for a palette", PFD_NEED_PALETTE, 16, false},
    {"no colour bits", PFD_NEED_PALETTE, 0, false},
};

TEST(FormatPalette, OnlyAPaletteFormatOfAtMostEightBitsNeedsOne)
{
    for (const FormatCase& c : kFormats) {
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.dwFlags = c.flags;
        pfd.cColorBits = c.colorBits;
        EXPECT_EQ(FormatNeedsPalette(pfd), c.needsPalette) << c.name;
    }
}

// Red in bits 0-2, green in 3-5, blue in 6-7: the usual 8-bit layout.
PIXELFORMATDESCRIPTOR ThreeThreeTwo()
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.dwFlags = PFD_NEED_PALETTE;
    pfd.cColorBits = 8;
    pfd.cRedBits = 3;
    pfd.cRedShift = 0;
    pfd.cGreenBits = 3;
    pfd.cGreenShift = 3;
    pfd.cBlueBits = 2;
    pfd.cBlueShift = 6;
    return pfd;
}

TEST(FormatPalette, EntriesSpreadEachChannelOverTheFullRangeTruncated)
{
    // The index is itself the pixel value, so each entry is the colour that the bits of its index
    // describe. Index 0b10101011 splits into red 3, green 5 and blue 2, giving 3 * 255 / 7 = 109,
    // 5 * 255 / 7 = 182 and 2 * 255 / 3 = 170.
    const LogPaletteBuffer palette = BuildFormatPalette(ThreeThreeTwo());
    ASSERT_EQ(palette.Get()->palVersion, 0x300);
    // One entry for each value of 8 bits.
    ASSERT_EQ(palette.Get()->palNumEntries, 256);
    struct {
        int index;
        Entry entry;
    } const expected[] = {
        {0, {0, 0, 0, 0}},
        {255, {255, 255, 255, 0}},
        {0b00000111, {255, 0, 0, 0}},
        {0b00111000, {0, 255, 0, 0}},
        {0b11000000, {0, 0, 255, 0}},
        {0b00000001, {36, 0, 0, 0}},   // 255 / 7 = 36.4
        {0b00000010, {72, 0, 0, 0}},   // 510 / 7 = 72.9, truncated
        {0b00010000, {0, 72, 0, 0}},
        {0b01000000, {0, 0, 85, 0}},   // 255 / 3
        {0b10101011, {109, 182, 170, 0}},
    };
    const PALETTEENTRY* entries = palette.Get()->palPalEntry;
    for (const auto& e : expected) EXPECT_EQ(AsArray(entries[e.index]), e.entry) << e.index;
}

TEST(FormatPalette, AChannelWithoutBitsStaysDark)
{
    PIXELFORMATDESCRIPTOR pfd = ThreeThreeTwo();
    pfd.cColorBits = 4;
    pfd.cRedBits = 4;
    // A width of 0 makes the channel's largest value 0, so scaling by it would divide by zero. The
    // channel has to be skipped.
    pfd.cGreenBits = 0;
    pfd.cBlueBits = 0;
    // Shifting an int by 200 is undefined, so a shift that belongs to an empty channel must not be
    // used.
    pfd.cBlueShift = 200;
    const LogPaletteBuffer palette = BuildFormatPalette(pfd);
    ASSERT_EQ(palette.Get()->palNumEntries, 16);
    const PALETTEENTRY* entries = palette.Get()->palPalEntry;
    EXPECT_EQ(AsArray(entries[15]), (Entry{255, 0, 0, 0}));
    // Four bits of red scale by 15: 5 * 255 / 15 = 85.
    EXPECT_EQ(AsArray(entries[5]), (Entry{85, 0, 0, 0}));
}

TEST(FormatPalette, TooDeepAFormatGetsNoEntries)
{
    PIXELFORMATDESCRIPTOR pfd = ThreeThreeTwo();
    // A table for 32 bits would need 2^32 entries, far more than the 16-bit palNumEntries can
    // count. The result is still a readable header with a count of 0.
    pfd.cColorBits = 32;
    EXPECT_EQ(BuildFormatPalette(pfd).Get()->palNumEntries, 0);
}

}  // namespace
