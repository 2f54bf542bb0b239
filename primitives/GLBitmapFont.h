#pragma once
// The font whose glyphs become OpenGL display lists, one list per character code, built for the
// rendering context that is current when the font is created for a render DC.
#include "CFont.h"
#include "CString.h"
#include "GLColor.h"
#include "WinTypes.h"

class CRenderDC;

class CGLBitmapFont : public CFont {
public:
    CGLBitmapFont();
    ~CGLBitmapFont() override;

    // Creates the font on first use, selects it into dc and builds the glyph lists of codes
    // 0 .. m_nGlyphCount - 1 in the current context, replacing lists built before in it. TRUE
    // when the lists are built.
    BOOL CreateForDC(CRenderDC* dc);
    // Whether lists of this font exist in the current context.
    bool HasLists() const;
    // Draws text with the lists at the given raster position in m_color; codes without a list
    // are skipped.
    void DrawText(double x, double y, double z, LPCSTR text) const;

    CGLColor m_color;
    int m_nListBase = -1;  // -1 while no lists exist
    int m_nPointSize = 80; // tenths of a point
    CString m_faceName;
    int m_nGlyphCount = 255;

private:
    void DeleteLists();

    // Display lists are names of one context: only there do ours exist, and a list of the
    // same number elsewhere belongs to someone else.
    HGLRC m_hListContext = nullptr;
};
