#pragma once
// The records behind pens, brushes and palettes, and the drawing state a DC keeps.
#include <vector>

#include "HandleTable.h"
#include "WinDraw.h"

struct GdiPen {
    COLORREF color = 0;
    bool stock = false;
};

struct GdiBrush {
    COLORREF color = 0;
    bool stock = false;
};

struct GdiPalette {
    std::vector<PALETTEENTRY> entries;
    bool stock = false;
};

// What a DC has selected besides its font, and where LineTo starts.
struct GdiDrawState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HPALETTE palette = nullptr;
    POINT position{0, 0};
};

HandleTable<HPEN, GdiPen>& GdiPens();
HandleTable<HBRUSH, GdiBrush>& GdiBrushes();
HandleTable<HPALETTE, GdiPalette>& GdiPalettes();

// Stock pens, brushes and the default palette, made on first use and kept for the process.
// Null for an index that is none of them.
HGDIOBJ StockDrawObject(int index);
// The selection a new DC starts with: black pen, white brush, default palette.
GdiDrawState InitialDrawState();
