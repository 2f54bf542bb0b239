#pragma once
// The logical palette a palette-based pixel format needs: one entry per pixel value, each
// channel's bits spread over 0..255.
#include <cstdint>
#include <vector>

#include "WinDraw.h"
#include "WinGdi.h"

// A LOGPALETTE with room for all its entries (the record declares only one).
class LogPaletteBuffer {
public:
    explicit LogPaletteBuffer(WORD entries);

    LOGPALETTE* Get() { return reinterpret_cast<LOGPALETTE*>(m_storage.data()); }
    const LOGPALETTE* Get() const { return reinterpret_cast<const LOGPALETTE*>(m_storage.data()); }
    PALETTEENTRY* Entries() { return Get()->palPalEntry; }

private:
    // Words keep the record's WORD fields aligned.
    std::vector<std::uint32_t> m_storage;
};

constexpr WORD kLogPaletteVersion = 0x300;
// Palette devices index at most 8 bits; a deeper format has no palette to build.
constexpr int kMaxPaletteColorBits = 8;

// False when the format does not ask for a palette (PFD_NEED_PALETTE) or its colour depth is
// outside 1..kMaxPaletteColorBits.
bool FormatNeedsPalette(const PIXELFORMATDESCRIPTOR& pfd);
// 2^cColorBits entries, none for a depth outside 1..kMaxPaletteColorBits. A channel without
// bits contributes 0.
LogPaletteBuffer BuildFormatPalette(const PIXELFORMATDESCRIPTOR& pfd);
