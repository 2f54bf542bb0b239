/*
 * Keeps palettes as lists of colour entries behind handles and notes in a device context which one
 * is selected. CreatePalette copies the caller's entries; SelectPalette stores just the handle, so
 * RealizePalette looks the palette up again and answers 0 when it finds none.
 */
#include <algorithm>
#include <memory>

#include "DeviceContext.h"
#include "GdiDrawObjects.h"
#include "NoThrow.h"
#include "WinDraw.h"

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (palette == nullptr || palette->palNumEntries == 0)
        return nullptr;
    return NoThrow<HPALETTE>(nullptr, [&] {
        // The record is allocated with room for all its entries behind the declared one.
        const PALETTEENTRY* entries = palette->palPalEntry;
        auto made = std::make_unique<GdiPalette>();
        made->entries.assign(entries, entries + palette->palNumEntries);
        return GdiPalettes().Add(std::move(made));
    });
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || GdiPalettes().Find(palette) == nullptr)
        return nullptr;
    // Returned so that the caller can select it back later; it is whatever handle the context
    // held, null included.
    const HPALETTE previous = dc->gdi.palette;
    dc->gdi.palette = palette;
    return previous;
}

UINT RealizePalette(HDC hdc)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr)
        return GDI_ERROR;
    const GdiPalette* palette = GdiPalettes().Find(dc->gdi.palette);
    return palette == nullptr ? 0 : static_cast<UINT>(palette->entries.size());
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    const GdiPalette* found = GdiPalettes().Find(palette);
    if (found == nullptr)
        return 0;
    const auto size = static_cast<UINT>(found->entries.size());
    if (entries == nullptr)
        return size;
    if (start >= size)
        return 0;
    // start is below size here, so the unsigned subtraction cannot wrap: with 16 entries, start 10
    // and count 20, 6 are copied.
    const UINT copied = std::min(count, size - start);
    std::copy_n(found->entries.begin() + start, copied, entries);
    return copied;
}
