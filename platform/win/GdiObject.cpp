// The entry points shared by every kind of GDI object. Handles of all kinds come from one
// counter, so an object's kind is the table that knows its handle.
#include "DeviceContext.h"
#include "GdiDrawObjects.h"
#include "GdiFont.h"
#include "NoThrow.h"
#include "WinDraw.h"
#include "WinFont.h"

namespace {

// Scans every DC's font, pen, brush and palette, so the cost of a deletion grows with the number
// of DCs.
bool SelectedAnywhere(HGDIOBJ object)
{
    bool selected = false;
    DeviceContexts().ForEach([&](HDC, const DeviceContext& dc) {
        selected = selected || dc.font == object || dc.gdi.pen == object || dc.gdi.brush == object ||
                   dc.gdi.palette == object;
    });
    return selected;
}

// Returns the handle that was selected before, which callers keep to restore the selection later.
// The cast is valid because SelectObject has already found the object in the table of that kind.
template <class Handle>
HGDIOBJ Swap(Handle& selected, HGDIOBJ object)
{
    const Handle previous = selected;
    selected = static_cast<Handle>(object);
    return previous;
}

template <class Handle, class Object>
BOOL DeleteFrom(HandleTable<Handle, Object>& table, HGDIOBJ object)
{
    const Handle handle = static_cast<Handle>(object);
    const Object* found = table.Find(handle);
    if (found == nullptr)
        return FALSE;
    // Deleting a stock object reports success but keeps it, since its cached handle is shared by
    // the whole process.
    if (found->stock)
        return TRUE;
    // Removing a selected object would leave a DC holding a handle that its table no longer knows.
    if (SelectedAnywhere(object))
        return FALSE;
    table.Remove(handle);
    return TRUE;
}

}  // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr)
        return nullptr;
    if (GdiFonts().Find(static_cast<HFONT>(object)) != nullptr)
        return Swap(dc->font, object);
    if (GdiPens().Find(static_cast<HPEN>(object)) != nullptr)
        return Swap(dc->gdi.pen, object);
    if (GdiBrushes().Find(static_cast<HBRUSH>(object)) != nullptr)
        return Swap(dc->gdi.brush, object);
    // Palettes end up here too: this function does not select them and returns null.
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    // A refusal in one table goes on to the next ones, which do not know the handle, so the result
    // is still FALSE.
    return DeleteFrom(GdiFonts(), object) || DeleteFrom(GdiPens(), object) || DeleteFrom(GdiBrushes(), object) ||
           DeleteFrom(GdiPalettes(), object);
}

HGDIOBJ GetStockObject(int index)
{
    if (const HFONT font = StockFont(index))
        return font;
    // The first request for a stock object allocates it and may throw, hence the wrapper with null
    // as its fallback.
    return NoThrow<HGDIOBJ>(nullptr, [&] { return StockDrawObject(index); });
}
