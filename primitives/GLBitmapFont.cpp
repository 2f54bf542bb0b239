/*
 * Turns a Windows font into OpenGL display lists and draws text by calling one list per character.
 * CreateForDC must succeed first with a rendering context current; it records that context, and
 * drawing or deleting does nothing while another one is current.
 */
#include "GLBitmapFont.h"

#include <GL/gl.h>

#include "RenderDC.h"
#include "Wgl.h"

namespace {

constexpr char kFaceName[] = "Arial";
constexpr DWORD kFirstGlyph = 0;

}  // namespace

CGLBitmapFont::CGLBitmapFont() : m_color(0.0f, 0.0f, 0.0f), m_faceName(kFaceName) {}

CGLBitmapFont::~CGLBitmapFont() {
    DeleteLists();
}

BOOL CGLBitmapFont::CreateForDC(CRenderDC* dc) {
    if (dc == nullptr) {
        return FALSE;
    }
    // Point size and face name take effect only here, while no font handle exists yet.
    if (GetSafeHandle() == nullptr && !CreatePointFont(m_nPointSize, m_faceName, dc)) {
        return FALSE;
    }
    // wglUseFontBitmaps takes its glyphs from the font selected in the DC, so the selection has to
    // come first.
    dc->SelectGLFont(this);
    DeleteLists();
    const GLuint base = glGenLists(m_nGlyphCount);
    if (base == 0) {
        return FALSE;  // no current context, or no room for the lists
    }
    if (!wglUseFontBitmapsA(dc->GetSafeHdc(), kFirstGlyph, static_cast<DWORD>(m_nGlyphCount), base)) {
        glDeleteLists(base, m_nGlyphCount);
        return FALSE;
    }
    m_nListBase = static_cast<int>(base);
    m_hListContext = wglGetCurrentContext();
    return TRUE;
}

bool CGLBitmapFont::HasLists() const {
    return m_nListBase >= 0 && m_hListContext != nullptr && wglGetCurrentContext() == m_hListContext &&
           glIsList(static_cast<GLuint>(m_nListBase)) == GL_TRUE;
}

void CGLBitmapFont::DeleteLists() {
    if (HasLists()) {
        glDeleteLists(static_cast<GLuint>(m_nListBase), m_nGlyphCount);
    }
    m_nListBase = -1;
    m_hListContext = nullptr;
}

void CGLBitmapFont::DrawText(double x, double y, double z, LPCSTR text) const {
    if (text == nullptr || !HasLists()) {
        return;
    }
    // The raster colour is latched by the raster position, so the colour goes first.
    m_color.Apply();
    glRasterPos3d(x, y, z);
    for (const char* c = text; *c != '\0'; ++c) {
        // Without the cast, codes above 127 would turn negative where char is signed and pass the
        // range test.
        const int code = static_cast<unsigned char>(*c);
        if (code < m_nGlyphCount) {
            glCallList(static_cast<GLuint>(m_nListBase + code));
        }
    }
}
