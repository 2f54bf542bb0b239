/*
 * Turns characters of a GDI font file into one-bit bitmaps through FreeType. Open has to succeed
 * before Render is called, because it creates the library and the face and sets the pixel size
 * that Render loads glyphs at. Render then fills a caller's GlyphBitmap, turning FreeType's layout
 * into the one glBitmap reads.
 */
#include "GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>

namespace {
// GDI's height for a font asked for with height 0.
constexpr LONG kDefaultCellHeight = 16;
constexpr int kFixedPointShift = 6;  // FreeType's 26.6 pixel units
constexpr int kBitsPerByte = 8;
}

GlyphRasterizer::~GlyphRasterizer()
{
    // The face goes before the library: FT_Done_FreeType also destroys the faces still open in it,
    // so the reverse order would release the face twice.
    if (m_face != nullptr)
        FT_Done_Face(m_face);
    if (m_library != nullptr)
        FT_Done_FreeType(m_library);
}

bool GlyphRasterizer::Open(const GdiFont& font)
{
    if (font.file.empty() || FT_Init_FreeType(&m_library) != 0)
        return false;
    if (FT_New_Face(m_library, font.file.c_str(), font.faceIndex, &m_face) != 0) {
        m_face = nullptr;
        return false;
    }
    return SetSize(font.logFont.lfHeight);
}

// Negative heights are character (em) heights, positive ones cell heights: ascent plus
// descent, which is larger than the em.
bool GlyphRasterizer::SetSize(LONG height)
{
    if (height == 0)
        height = kDefaultCellHeight;
    FT_UInt pixels = static_cast<FT_UInt>(std::labs(height));
    const long cell = m_face->ascender - m_face->descender;
    // A cell height is scaled down to an em height, with half a cell added to round to nearest.
    // With 1000 units per em and a cell of 1250, height 20 gives (20000 + 625) / 1250 = 16 pixels.
    if (height > 0 && cell > 0)
        pixels = static_cast<FT_UInt>((static_cast<long>(height) * m_face->units_per_EM + cell / 2) / cell);
    return FT_Set_Pixel_Sizes(m_face, 0, pixels == 0 ? 1 : pixels) == 0;
}

bool GlyphRasterizer::Render(std::uint32_t codePoint, GlyphBitmap& glyph)
{
    const FT_UInt index = FT_Get_Char_Index(m_face, codePoint);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without rows, such as a space, passes whatever its pixel mode, since it still has an
    // advance.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0)
        return false;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.xOrigin = static_cast<float>(-slot->bitmap_left);
    // Counts the rows below the baseline: 10 rows with a top of 8 give an origin of 2.
    glyph.yOrigin = static_cast<float>(glyph.height - slot->bitmap_top);
    glyph.advance = static_cast<float>(slot->advance.x >> kFixedPointShift);
    const std::size_t rowBytes = (bitmap.width + kBitsPerByte - 1) / kBitsPerByte;
    glyph.bits.assign(rowBytes * bitmap.rows, 0);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // FreeType's pitch may be padded or negative, so the row is found by pitch but only
        // rowBytes are copied; the top row lands last.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&glyph.bits[(bitmap.rows - 1 - row) * rowBytes], source, rowBytes);
    }
    return true;
}
