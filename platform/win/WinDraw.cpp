/*
 * Draws solid fills and one-pixel lines on the CPU through a GdiCanvas built over the device
 * context for the length of one call. Handles are looked up in tables first, and an unknown one
 * ends the call with its failure value. LineTo starts where MoveToEx or the previous LineTo left
 * the position in the DC, while Polyline carries its own points.
 */
#include "WinDraw.h"

#include <memory>

#include "GdiCanvas.h"
#include "GdiDrawObjects.h"
#include "NoThrow.h"

namespace {

const GdiPen* SelectedPen(const DeviceContext& dc) { return GdiPens().Find(dc.gdi.pen); }

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    return NoThrow<HBRUSH>(nullptr, [&] { return GdiBrushes().Add(std::make_unique<GdiBrush>(GdiBrush{color})); });
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID || width < 0 || width > 1)
        return nullptr;
    return NoThrow<HPEN>(nullptr, [&] { return GdiPens().Add(std::make_unique<GdiPen>(GdiPen{color})); });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    const GdiBrush* fill = GdiBrushes().Find(brush);
    if (dc == nullptr || rect == nullptr || fill == nullptr)
        return 0;
    return NoThrow<int>(0, [&] {
        GdiCanvas(*dc).Fill(*rect, fill->color);
        return 1;
    });
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->gdi.position;
    dc->gdi.position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    const POINT to{x, y};
    if (dc == nullptr || SelectedPen(*dc) == nullptr || !GdiCanvas::Addressable(to) ||
        !GdiCanvas::Addressable(dc->gdi.position))
        return FALSE;
    return NoThrow<BOOL>(FALSE, [&] {
        GdiCanvas(*dc).Line(dc->gdi.position, to, SelectedPen(*dc)->color);
        // The position moves only after the line is drawn, so a refused or failed call leaves it
        // at the old point.
        dc->gdi.position = to;
        return TRUE;
    });
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || SelectedPen(*dc) == nullptr || points == nullptr || count < 2)
        return FALSE;
    // All points are checked before the first segment, so a bad last point cannot leave half a
    // polyline behind.
    for (int i = 0; i < count; ++i)
        if (!GdiCanvas::Addressable(points[i]))
            return FALSE;
    return NoThrow<BOOL>(FALSE, [&] {
        GdiCanvas canvas(*dc);
        // Three points give two segments: i = 1 draws 0 to 1, i = 2 draws 1 to 2.
        for (int i = 1; i < count; ++i)
            canvas.Line(points[i - 1], points[i], SelectedPen(*dc)->color);
        return TRUE;
    });
}
