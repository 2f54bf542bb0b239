#pragma once
// Renders the glyphs of a GDI font into the bitmaps that glBitmap takes.
#include <cstdint>
#include <vector>

#include "GdiFont.h"

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    float xOrigin = 0;  // glBitmap's xorig and yorig: the pen position inside the bitmap
    float yOrigin = 0;
    float advance = 0;
    // Rows bottom-up, (width + 7) / 8 bytes each, most significant bit leftmost: the unpack
    // layout of glBitmap with an alignment of 1.
    std::vector<std::uint8_t> bits;
};

class GlyphRasterizer {
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool Open(const GdiFont& font);
    // A character the font lacks gets the font's missing-glyph box, as GDI draws it.
    bool Render(std::uint32_t codePoint, GlyphBitmap& glyph);

private:
    bool SetSize(LONG height);

    struct FT_LibraryRec_* m_library = nullptr;
    struct FT_FaceRec_* m_face = nullptr;
};
