#pragma once
// GL through Qt: a window's DC draws into its GLWindow, an offscreen DC into a framebuffer
// object on an offscreen surface. Contexts are QOpenGLContexts that the engine creates, makes
// current and swaps itself. There is one pixel format (RGBA 8 bits a channel, 24-bit depth,
// 8-bit stencil, double buffered, compatibility profile), shared by every window and context.
#include <QSurfaceFormat>

#include "GLBackend.h"

class QtGLBackend final : public GLBackend {
public:
    QtGLBackend();

    static QSurfaceFormat SurfaceFormat();

    const std::vector<PIXELFORMATDESCRIPTOR>& PixelFormats() override { return m_formats; }
    std::unique_ptr<GLBackendSurface> CreateSurface(int format, int width, int height) override;
    std::unique_ptr<GLBackendSurface> CreateWindowSurface(HWND window, int format, int width, int height) override;
    std::unique_ptr<GLBackendContext> CreateContext(int format) override;
    bool MakeCurrent(GLBackendSurface* surface, GLBackendContext* context) override;

private:
    std::vector<PIXELFORMATDESCRIPTOR> m_formats;
};
