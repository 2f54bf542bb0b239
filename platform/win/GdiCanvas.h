#pragma once
// GDI's raster operations on a DC's drawable image. Takes GDI coordinates (y down from the
// top) and writes the image's bottom-up rows; every pixel outside the drawable is dropped.
#include "DeviceContext.h"
#include "WinDraw.h"

class GdiCanvas {
public:
    // The image takes the drawable's size first: before the first swap it has none, and
    // after a resize it has the old one.
    explicit GdiCanvas(DeviceContext& dc);

    void Fill(const RECT& rect, COLORREF color);
    // One pixel wide, from `from` up to, not including, `to`. Both ends must be Addressable.
    void Line(POINT from, POINT to, COLORREF color);

    // GDI's coordinate space has 28 signed bits; keeping to it keeps the line arithmetic far
    // from overflow.
    static bool Addressable(POINT p);

private:
    void Plot(long long x, long long y, COLORREF color);

    DrawableImage& m_image;
};
