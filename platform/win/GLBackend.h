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
    virtual std::unique_ptr<GLBackendContext> CreateContext(int format) = 0;
    // Both null: no context current on this thread.
    virtual bool MakeCurrent(GLBackendSurface* surface, GLBackendContext* context) = 0;
};

GLBackend& ActiveGLBackend();
// Replaces the back end. Refused (false) once a device context exists: its surface and
// contexts belong to the back end that made them.
bool InstallGLBackend(std::unique_ptr<GLBackend> backend);
