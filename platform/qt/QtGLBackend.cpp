/*
 * Lets GL code draw through Qt, either into a native window or into a framebuffer object on an
 * offscreen surface. CreateWindowSurface picks the window when the window back end has one and
 * otherwise falls back to the offscreen kind. MakeCurrent joins a surface to a context and then
 * calls Bound, where the offscreen kind creates and binds its framebuffer, since that needs a
 * current context. Present hands the pixels to a DrawableImage, and a window surface also swaps
 * its buffers. Contexts and offscreen surfaces share the format from SurfaceFormat, so the format
 * arguments are not consulted.
 */
#include "QtGLBackend.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QWindow>

#include "QtWindowBackend.h"

namespace {

constexpr int kChannelBits = 8;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
constexpr unsigned kColorAttachment0 = 0x8CE0;  // GL_COLOR_ATTACHMENT0

PIXELFORMATDESCRIPTOR TheDescriptor()
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = pfd.cAlphaBits = kChannelBits;
    // Alpha is left out of the colour bits, giving 24; the shifts below put alpha in the top byte
    // of a 32-bit pixel, then red, green and blue.
    pfd.cColorBits = 3 * kChannelBits;
    pfd.cRedShift = 16;
    pfd.cGreenShift = 8;
    pfd.cBlueShift = 0;
    pfd.cAlphaShift = 24;
    pfd.cDepthBits = kDepthBits;
    pfd.cStencilBits = kStencilBits;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

class QtSurface : public GLBackendSurface {
public:
    virtual QSurface* Surface() = 0;
    // Called right after a context was made current on Surface().
    virtual void Bound() {}
};

class WindowSurface final : public QtSurface {
public:
    WindowSurface(QWindow* window, int width, int height) : m_window(window), m_width(width), m_height(height) {}

    QSurface* Surface() override { return m_window.data(); }

    bool Resize(int width, int height) override
    {
        m_width = width;
        m_height = height;
        return true;
    }

    bool Present(DrawableImage& image) override
    {
        QOpenGLContext* context = QOpenGLContext::currentContext();
        if (m_window.isNull() || context == nullptr)
            return false;
        // The read comes before the swap, because swapBuffers leaves the back buffer's contents
        // undefined. A window that is not exposed skips the swap but still fills the image and
        // succeeds.
        ReadBackBuffer(image, m_width, m_height);
        if (m_window->isExposed())
            context->swapBuffers(m_window.data());
        return true;
    }

private:
    // Does not own the window: the pointer turns null when the window is destroyed, and then
    // Present and MakeCurrent return false.
    QPointer<QWindow> m_window;
    int m_width;
    int m_height;
};

class OffscreenSurface final : public QtSurface {
public:
    OffscreenSurface(int width, int height) : m_width(width), m_height(height)
    {
        m_surface.setFormat(QtGLBackend::SurfaceFormat());
        m_surface.create();
    }

    QSurface* Surface() override { return &m_surface; }

    void Bound() override
    {
        // A framebuffer needs at least one pixel each way, so 0 x 50 becomes 1 x 50. It is rebuilt
        // only when the size has changed.
        const QSize size(std::max(m_width, 1), std::max(m_height, 1));
        if (!m_fbo || m_fbo->size() != size)
            m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
        m_fbo->bind();
    }

    bool Resize(int width, int height) override
    {
        m_width = width;
        m_height = height;
        // The framebuffer can be replaced now only if the current context is on this surface;
        // otherwise the new size waits for the next Bound.
        QOpenGLContext* context = QOpenGLContext::currentContext();
        if (context != nullptr && context->surface() == &m_surface)
            Bound();
        return true;
    }

    bool Present(DrawableImage& image) override
    {
        // Drawing went to the framebuffer object, so the read names its colour attachment; there
        // is nothing to swap.
        ReadBackBuffer(image, m_width, m_height, kColorAttachment0);
        return true;
    }

private:
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    int m_width;
    int m_height;
};

class QtContext final : public GLBackendContext {
public:
    QOpenGLContext context;
};

}  // namespace

QtGLBackend::QtGLBackend() : m_formats{TheDescriptor()} {}

QSurfaceFormat QtGLBackend::SurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(kChannelBits);
    format.setGreenBufferSize(kChannelBits);
    format.setBlueBufferSize(kChannelBits);
    format.setAlphaBufferSize(kChannelBits);
    format.setDepthBufferSize(kDepthBits);
    format.setStencilBufferSize(kStencilBits);
    return format;
}

std::unique_ptr<GLBackendSurface> QtGLBackend::CreateSurface(int, int width, int height)
{
    auto surface = std::make_unique<OffscreenSurface>(width, height);
    // No platform handle means that creating the offscreen surface failed.
    if (!surface->Surface()->surfaceHandle())
        return nullptr;
    return surface;
}

std::unique_ptr<GLBackendSurface> QtGLBackend::CreateWindowSurface(HWND window, int format, int width, int height)
{
    QWindow* native = TheQtWindowBackend().NativeWindow(window);
    if (native == nullptr)
        return CreateSurface(format, width, height);
    native->create();  // the context can be made current before the window is first shown
    return std::make_unique<WindowSurface>(native, width, height);
}

std::unique_ptr<GLBackendContext> QtGLBackend::CreateContext(int)
{
    auto context = std::make_unique<QtContext>();
    context->context.setFormat(SurfaceFormat());
    if (!context->context.create())
        return nullptr;
    return context;
}

bool QtGLBackend::MakeCurrent(GLBackendSurface* surface, GLBackendContext* context)
{
    // Either null means release: the current context, if there is one, is let go, and having none
    // also counts as success.
    if (surface == nullptr || context == nullptr) {
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        return true;
    }
    auto* qtSurface = static_cast<QtSurface*>(surface);
    QSurface* native = qtSurface->Surface();
    if (native == nullptr || !static_cast<QtContext*>(context)->context.makeCurrent(native))
        return false;
    qtSurface->Bound();
    return true;
}
