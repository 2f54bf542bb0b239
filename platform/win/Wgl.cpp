/*
 * Implements the WGL calls on top of the handle tables, the thread's binding and the active GL
 * back end. A context is created for a DC's pixel format, made current through BindContext, and
 * then needed by wglUseFontBitmapsA, which rasterizes the DC's font and records one display list
 * per character. Creation and font compilation run inside NoThrow, so standard exceptions become
 * failure results.
 */
#include "Wgl.h"

#include <GL/gl.h>

#include "AnsiCodePage.h"
#include "DeviceContext.h"
#include "GlyphRasterizer.h"
#include "NoThrow.h"
#include "RenderContext.h"

namespace {

// Pixel-store state for compiling glyph bitmaps; the caller's state is pushed and popped.
void UnpackTightly()
{
    // Glyph rows are packed to whole bytes: a row 9 pixels wide takes 2, where GL's default
    // alignment of 4 would step 4 and read the wrong data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
}

void CompileGlyph(GLuint list, const GlyphBitmap& glyph)
{
    glNewList(list, GL_COMPILE);
    // GL copies the bitmap while compiling, so the caller may reuse the glyph for the next
    // character. An empty bitmap still records the advance, which is how a space moves the raster
    // position.
    glBitmap(glyph.width, glyph.height, glyph.xOrigin, glyph.yOrigin, glyph.advance, 0,
             glyph.bits.empty() ? nullptr : glyph.bits.data());
    glEndList();
}

// Keeps the client attribute stack balanced when rendering a glyph throws.
struct PixelStoreScope {
    PixelStoreScope() { glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT); }
    ~PixelStoreScope() { glPopClientAttrib(); }
    PixelStoreScope(const PixelStoreScope&) = delete;
    PixelStoreScope& operator=(const PixelStoreScope&) = delete;
};

bool CompileGlyphs(GlyphRasterizer& rasterizer, DWORD first, DWORD count, DWORD listBase)
{
    // Has to come before UnpackTightly, so that the caller's settings are the ones saved.
    const PixelStoreScope scope;
    UnpackTightly();
    bool compiled = true;
    GlyphBitmap glyph;
    for (DWORD i = 0; i < count && compiled; ++i) {
        // With first 32 and listBase 1000, character 65 is compiled into list 1033. The first
        // failure stops the loop and leaves the lists already compiled in place; a count of 0
        // succeeds.
        compiled = rasterizer.Render(AnsiToUnicode(first + i), glyph);
        if (compiled)
            CompileGlyph(listBase + i, glyph);
    }
    return compiled;
}

}  // namespace

HGLRC wglCreateContext(HDC hdc)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || dc->pixelFormat == 0)
        return nullptr;
    return NoThrow<HGLRC>(nullptr, [&]() -> HGLRC {
        auto rc = std::make_unique<RenderContext>();
        // Kept because BindContext accepts only DCs with this same format.
        rc->pixelFormat = dc->pixelFormat;
        rc->backend = ActiveGLBackend().CreateContext(dc->pixelFormat);
        if (!rc->backend)
            return nullptr;
        return RenderContexts().Add(std::move(rc));
    });
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    return BindContext(hdc, hglrc) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC hglrc)
{
    const RenderContext* rc = RenderContexts().Find(hglrc);
    if (rc == nullptr)
        return FALSE;
    // Unbinding comes before removal, so the back end is not left with a destroyed context
    // current.
    if (ThreadBinding().rc == hglrc)
        BindContext(nullptr, nullptr);
    else if (rc->dc != nullptr)
        return FALSE;  // current on another thread
    // The returned owner is dropped at once, which destroys the context.
    RenderContexts().Remove(hglrc);
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return ThreadBinding().rc;
}

HDC wglGetCurrentDC()
{
    return ThreadBinding().dc;
}

BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    // List name 0 does not exist in GL; compiling into it would only raise a GL error.
    if (dc == nullptr || ThreadBinding().rc == nullptr || listBase == 0)
        return FALSE;
    const GdiFont* font = GdiFonts().Find(dc->font);
    if (font == nullptr)
        return FALSE;
    return NoThrow<BOOL>(FALSE, [&] {
        // Local to the call, so its destructor frees the FreeType objects on failure and on an
        // exception too.
        GlyphRasterizer rasterizer;
        return rasterizer.Open(*font) && CompileGlyphs(rasterizer, first, count, listBase) ? TRUE : FALSE;
    });
}
