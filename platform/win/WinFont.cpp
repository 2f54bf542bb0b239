/*
 * Makes fonts from LOGFONTA descriptions and hands out two stock fonts. Both routes pass through
 * AddFont, which must match a font file before a handle exists. GetObjectA reads back the
 * description as it was requested, not the properties of the matched file.
 */
#include "WinFont.h"
#include "ProcessShared.h"

#include <algorithm>
#include <cstring>

#include "DeviceContext.h"
#include "GdiFont.h"
#include "NoThrow.h"

namespace {

// The system font of GDI: a bold 16-pixel cell; the GUI font: 8 points at 96 pixels per inch.
constexpr LONG kSystemFontHeight = 16;
// 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for em height, not cell height.
constexpr LONG kGuiFontHeight = -11;

HFONT AddFont(const LOGFONTA& lf, bool stock)
{
    auto font = std::make_unique<GdiFont>();
    font->logFont = lf;
    font->stock = stock;
    if (!MatchFontFile(lf, font->file, font->faceIndex))
        return nullptr;
    return GdiFonts().Add(std::move(font));
}

LOGFONTA StockDescription(LONG height, LONG weight, const char* face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf starts zeroed and at most 31 characters are copied, so the name stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

HFONT MakeStockFont(int index)
{
    // Made on first use and kept for the process, as stock objects are.
    struct StockFonts {
        HFONT system = nullptr;
        HFONT gui = nullptr;
    };
    StockFonts& stock = win::ProcessShared<StockFonts>("win.stockfonts");
    HFONT& system = stock.system;
    HFONT& gui = stock.gui;
    if (index == SYSTEM_FONT) {
        // A failed attempt leaves the slot null, so the next request tries again.
        if (system == nullptr)
            system = AddFont(StockDescription(kSystemFontHeight, FW_BOLD, "System"), true);
        return system;
    }
    if (gui == nullptr)
        gui = AddFont(StockDescription(kGuiFontHeight, FW_NORMAL, "MS Shell Dlg"), true);
    return gui;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* lf)
{
    if (lf == nullptr)
        return nullptr;
    return NoThrow<HFONT>(nullptr, [&] { return AddFont(*lf, false); });
}

int GetObjectA(HGDIOBJ object, int bytes, void* out)
{
    const GdiFont* font = GdiFonts().Find(static_cast<HFONT>(object));
    if (font == nullptr || bytes < 0)
        return 0;
    if (out == nullptr)
        return sizeof(LOGFONTA);
    // A short buffer gets only the leading bytes of the description.
    const int copied = std::min<int>(bytes, sizeof(LOGFONTA));
    std::memcpy(out, &font->logFont, static_cast<std::size_t>(copied));
    return copied;
}

HFONT StockFont(int index)
{
    // MakeStockFont treats every index but SYSTEM_FONT as the GUI font, so others must be stopped
    // here.
    if (index != SYSTEM_FONT && index != DEFAULT_GUI_FONT)
        return nullptr;
    return NoThrow<HFONT>(nullptr, [&] { return MakeStockFont(index); });
}
