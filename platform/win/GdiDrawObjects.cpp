/*
 * Keeps the process-wide tables of pens, brushes and palettes and creates the stock ones lazily.
 * StockDrawObject caches each handle by its index, so repeated requests return the same object,
 * and InitialDrawState builds a new DC's selection from those shared handles.
 */
#include "GdiDrawObjects.h"
#include "ProcessShared.h"

#include <memory>

namespace {

template <class Handle, class Object>
Handle AddStock(HandleTable<Handle, Object>& table, Object object)
{
    // Marks the object before it enters the table; DeleteObject relies on this flag to leave stock
    // objects alone.
    object.stock = true;
    return table.Add(std::make_unique<Object>(std::move(object)));
}

HGDIOBJ MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return AddStock(GdiBrushes(), GdiBrush{RGB(255, 255, 255)});
    case BLACK_BRUSH: return AddStock(GdiBrushes(), GdiBrush{RGB(0, 0, 0)});
    case WHITE_PEN: return AddStock(GdiPens(), GdiPen{RGB(255, 255, 255)});
    case BLACK_PEN: return AddStock(GdiPens(), GdiPen{RGB(0, 0, 0)});
    // True-colour drawables map nothing through the default palette, so it holds only the
    // two colours every palette device reserves.
    case DEFAULT_PALETTE: return AddStock(GdiPalettes(), GdiPalette{{{0, 0, 0, 0}, {255, 255, 255, 0}}});
    // Other indexes, those of stock fonts among them, have no drawing object here.
    default: return nullptr;
    }
}

}  // namespace

HandleTable<HPEN, GdiPen>& GdiPens()
{
    return win::ProcessShared<HandleTable<HPEN, GdiPen>>("win.pens");
}

HandleTable<HBRUSH, GdiBrush>& GdiBrushes()
{
    return win::ProcessShared<HandleTable<HBRUSH, GdiBrush>>("win.brushes");
}

HandleTable<HPALETTE, GdiPalette>& GdiPalettes()
{
    return win::ProcessShared<HandleTable<HPALETTE, GdiPalette>>("win.palettes");
}

HGDIOBJ StockDrawObject(int index)
{
    // The slots are indexed directly by stock index, so DEFAULT_PALETTE must stay the highest one
    // that MakeStock handles.
    constexpr int kStockSlots = DEFAULT_PALETTE + 1;
    struct Stock {
        HGDIOBJ made[kStockSlots] = {};
    };
    if (index < 0 || index >= kStockSlots)
        return nullptr;
    HGDIOBJ* made = win::ProcessShared<Stock>("win.stock").made;
    // An index MakeStock does not know leaves its slot null, so it is tried again on the next
    // request and returns null again.
    if (made[index] == nullptr)
        made[index] = MakeStock(index);
    return made[index];
}

GdiDrawState InitialDrawState()
{
    GdiDrawState state;
    state.pen = static_cast<HPEN>(StockDrawObject(BLACK_PEN));
    state.brush = static_cast<HBRUSH>(StockDrawObject(WHITE_BRUSH));
    state.palette = static_cast<HPALETTE>(StockDrawObject(DEFAULT_PALETTE));
    return state;
}
