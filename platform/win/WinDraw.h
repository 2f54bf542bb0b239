#pragma once
// GDI drawing: solid brushes, pens, lines and logical palettes.
//
// GDI draws on the CPU into the DC's drawable image, the one SwapBuffers fills and
// GetPresentedImage returns, so what GDI paints before a GL context exists is what the window
// shows. Coordinates are GDI's: window pixels, y counting down from the top. Everything is
// clipped to the drawable.
#include "WinTypes.h"

struct HBRUSH__;
struct HPEN__;
struct HPALETTE__;
using HBRUSH = HBRUSH__*;
using HPEN = HPEN__*;
using HPALETTE = HPALETTE__*;

// COLORREF is 0x00bbggrr.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Pen styles.
constexpr int PS_SOLID = 0;

// Stock objects (the fonts are in WinFont.h).
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int DEFAULT_PALETTE = 15;

constexpr UINT GDI_ERROR = 0xFFFFFFFF;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Declared with one entry; callers allocate room for palNumEntries of them.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

HBRUSH CreateSolidBrush(COLORREF color);
// Lines are one pixel wide: only PS_SOLID pens of width 0 or 1 are made, others are null.
HPEN CreatePen(int style, int width, COLORREF color);

// Fills left..right-1, top..bottom-1. Returns nonzero on success.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws from the current position up to, not including, (x, y), which becomes the current
// position. Draws with the DC's selected pen; a DC starts with the black stock pen.
BOOL LineTo(HDC hdc, int x, int y);
// Segments as LineTo draws them; the last point is not drawn and the current position is
// neither used nor changed. Needs at least two points.
BOOL Polyline(HDC hdc, const POINT* points, int count);

// Null for a null record or one without entries. A DC starts with DEFAULT_PALETTE selected.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette that was selected before, null on failure.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Returns the number of entries of the selected palette, GDI_ERROR for an unknown DC. The
// drawables are true colour, so realising changes no pixel.
UINT RealizePalette(HDC hdc);
// Copies up to count entries from start; with entries null, returns the palette's size.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
