/*
 * Turns the bit layout of a shallow pixel format into a palette in which entry i is the colour of
 * pixel value i. BuildFormatPalette sizes a LogPaletteBuffer from the colour depth, then
 * ChannelLevel fills in each channel.
 */
#include "FormatPalette.h"

#include <cstddef>

namespace {

constexpr int kFullIntensity = 255;

// The value of one channel's bits in pixel value index, scaled to 0..255 and truncated.
BYTE ChannelLevel(unsigned index, int bits, int shift)
{
    // Bits at or beyond the pixel's depth are always clear.
    if (bits <= 0 || bits > kMaxPaletteColorBits || shift >= kMaxPaletteColorBits)
        return 0;
    // With 3 bits at shift 0 the mask is 7, so index 5 gives 5 * 255 / 7 = 182 and index 7 reaches
    // the full 255.
    const unsigned mask = (1u << bits) - 1;
    return static_cast<BYTE>(((index >> shift) & mask) * kFullIntensity / mask);
}

}  // namespace

LogPaletteBuffer::LogPaletteBuffer(WORD entries)
{
    // Room for one entry remains even with none requested, so the buffer covers the whole declared
    // record.
    const std::size_t bytes = offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * (entries > 0 ? entries : 1);
    // Rounds the byte count up to whole words, since rounding down could cut off the last entry.
    m_storage.assign((bytes + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t), 0);
    Get()->palVersion = kLogPaletteVersion;
    Get()->palNumEntries = entries;
}

bool FormatNeedsPalette(const PIXELFORMATDESCRIPTOR& pfd)
{
    return (pfd.dwFlags & PFD_NEED_PALETTE) != 0 && pfd.cColorBits >= 1 && pfd.cColorBits <= kMaxPaletteColorBits;
}

LogPaletteBuffer BuildFormatPalette(const PIXELFORMATDESCRIPTOR& pfd)
{
    const bool depthFits = pfd.cColorBits >= 1 && pfd.cColorBits <= kMaxPaletteColorBits;
    const unsigned count = depthFits ? 1u << pfd.cColorBits : 0;
    LogPaletteBuffer palette(static_cast<WORD>(count));
    PALETTEENTRY* entries = palette.Entries();
    for (unsigned i = 0; i < count; ++i)
        entries[i] = {ChannelLevel(i, pfd.cRedBits, pfd.cRedShift), ChannelLevel(i, pfd.cGreenBits, pfd.cGreenShift),
                      ChannelLevel(i, pfd.cBlueBits, pfd.cBlueShift), 0};
    return palette;
}
