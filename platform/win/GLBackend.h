#pragma once
// The seam between the Win32 GL vocabulary and the library that really makes surfaces and
// contexts. The headless back end is EGL (EglBackend); a toolkit back end can be installed in
// its place before the first device context is made.
//
// Back ends call into C libraries, some of which call back (debug callbacks, toolkit event
// handlers): no C++ exception may leave such a callback. Catch at the callback's boundary.
#include <memory>
#include <vector>

#include "DrawableImage.h"
#include "WinTypes.h"
#include "WinGdi.h"

class GLBackendSurface {
public:
    virtual ~GLBackendSurface() = default;
    // Content is lost. A context current on the surface stays current on the new one.
    virtual bool Resize(int width, int height) = 0;
    // Called with a context current on this surface.
    virtual bool Present(DrawableImage& image) = 0;
};

class GLBackendContext {
public:
    virtual ~GLBackendContext() = default;
};

class GLBackend {
public:
    virtual ~GLBackend() = default;
    // Format n (from 1) is element n - 1.
    virtual const std::vector<PIXELFORMATDESCRIPTOR>& PixelFormats() = 0;
    virtual std::unique_ptr<GLBackendSurface> CreateSurface(int format, int width, int height) = 0;
    // The surface of a window's own DC. A back end that shows windows draws into the native
    // window; one that does not makes the same surface as for an offscreen DC.
    virtual std::unique_ptr<GLBackendSurface> CreateWindowSurface(HWND /*window*/, int format, int width, int height)
    {
        return CreateSurface(format, width, height);
    }
    virtual std::unique_ptr<GLBackendContext> CreateContext(int format) = 0;
    // Both null: no context current on this thread.
    virtual bool MakeCurrent(GLBackendSurface* surface, GLBackendContext* context) = 0;
};

GLBackend& ActiveGLBackend();
// Replaces the back end. Refused (false) once a device context exists: its surface and
// contexts belong to the back end that made them.
bool InstallGLBackend(std::unique_ptr<GLBackend> backend);

// Reads the current context's back buffer (width x height from the lower left corner) into the
// image, leaving the caller's pixel-store and read-buffer state as it was. A framebuffer object
// names its colour attachment as the buffer instead.
constexpr unsigned kReadBackBuffer = 0x0405;  // GL_BACK
void ReadBackBuffer(DrawableImage& image, int width, int height, unsigned buffer = kReadBackBuffer);
