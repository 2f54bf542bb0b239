#pragma once
// A GDI font: its logical description and the font file that stands in for it.
#include <string>

#include "HandleTable.h"
#include "WinFont.h"

struct GdiFont {
    LOGFONTA logFont{};
    std::string file;
    int faceIndex = 0;
    bool stock = false;
};

HandleTable<HFONT, GdiFont>& GdiFonts();
// Finds the installed font file closest to the description; false when there is none.
bool MatchFontFile(const LOGFONTA& lf, std::string& file, int& faceIndex);
// The stock font of a stock-object index; null for an index that is no stock font.
HFONT StockFont(int index);
