#pragma once
// Headless GL on EGL: Mesa's surfaceless platform (the default display when that is missing),
// desktop OpenGL in the compatibility profile, a pbuffer per drawable. Needs no X server;
// without a GPU Mesa renders with llvmpipe.
#include <EGL/egl.h>

#include <vector>

#include "GLBackend.h"

class EglBackend final : public GLBackend {
public:
    EglBackend();

    const std::vector<PIXELFORMATDESCRIPTOR>& PixelFormats() override { return m_formats; }
    std::unique_ptr<GLBackendSurface> CreateSurface(int format, int width, int height) override;
    std::unique_ptr<GLBackendContext> CreateContext(int format) override;
    bool MakeCurrent(GLBackendSurface* surface, GLBackendContext* context) override;

private:
    void OpenDisplay();
    void CollectFormats();
    EGLConfig ConfigOf(int format) const;

    EGLDisplay m_display = EGL_NO_DISPLAY;
    std::vector<EGLConfig> m_configs;
    std::vector<PIXELFORMATDESCRIPTOR> m_formats;
};
