/*
 * Opens one EGL display at construction and lists its usable configs once, as pixel format
 * descriptors with a parallel vector of config handles. A format number taken from that list
 * selects the config for both a pbuffer and a context, which MakeCurrent then binds together. GL
 * draws into the pbuffer, and Present copies the pixels out to the drawable's image instead of
 * swapping EGL buffers. If no display opens, both lists stay empty and there is no valid format
 * number to create anything with.
 */
#include "EglBackend.h"

#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr EGLint kMaxConfigs = 256;
constexpr EGLint kChannelBits = 8;
constexpr BYTE kRedShift = 16;
constexpr BYTE kGreenShift = 8;
constexpr BYTE kBlueShift = 0;
constexpr BYTE kAlphaShift = 24;
constexpr WORD kDescriptorVersion = 1;
// Every format is presented with a swap: the pbuffer is the back buffer and the presented
// image the front buffer.
constexpr DWORD kFormatFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

// Matches whole space-separated names, because strstr alone also finds prefixes. Looking for
// EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and
// rejected, the second ends at the terminator and counts.
bool HasExtension(const char* list, const char* name)
{
    // EGL returns null instead of a list when it has no client extensions to report.
    if (list == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // The test for the list's start comes first, so at[-1] is not read before the string.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

EGLint Attrib(EGLDisplay display, EGLConfig config, EGLint name)
{
    // Stays 0 when the query fails, so an unknown attribute reads as having no bits.
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

PIXELFORMATDESCRIPTOR DescriptorOf(EGLDisplay display, EGLConfig config)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = kDescriptorVersion;
    pfd.dwFlags = kFormatFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cRedBits = static_cast<BYTE>(Attrib(display, config, EGL_RED_SIZE));
    pfd.cGreenBits = static_cast<BYTE>(Attrib(display, config, EGL_GREEN_SIZE));
    pfd.cBlueBits = static_cast<BYTE>(Attrib(display, config, EGL_BLUE_SIZE));
    // Alpha is left out of the colour depth: 8 + 8 + 8 gives 24 even when the config has 8 alpha
    // bits.
    pfd.cColorBits = static_cast<BYTE>(pfd.cRedBits + pfd.cGreenBits + pfd.cBlueBits);
    pfd.cRedShift = kRedShift;
    pfd.cGreenShift = kGreenShift;
    pfd.cBlueShift = kBlueShift;
    pfd.cAlphaBits = static_cast<BYTE>(Attrib(display, config, EGL_ALPHA_SIZE));
    pfd.cAlphaShift = pfd.cAlphaBits != 0 ? kAlphaShift : 0;
    pfd.cDepthBits = static_cast<BYTE>(Attrib(display, config, EGL_DEPTH_SIZE));
    pfd.cStencilBits = static_cast<BYTE>(Attrib(display, config, EGL_STENCIL_SIZE));
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// Owns one pbuffer. The display and config are borrowed, kept so that Resize can make a
// replacement of the same format.
class EglSurface final : public GLBackendSurface {
public:
    EglSurface(EGLDisplay display, EGLConfig config, EGLSurface surface, int width, int height)
        : m_display(display), m_config(config), m_surface(surface), m_width(width), m_height(height)
    {
    }
    ~EglSurface() override { eglDestroySurface(m_display, m_surface); }

    // Static because CreateSurface needs the handle, and must check it, before there is an object
    // to own it.
    static EGLSurface MakePbuffer(EGLDisplay display, EGLConfig config, int width, int height)
    {
        // A window may be 0 pixels high; the pbuffer keeps at least one pixel.
        const EGLint attribs[] = {EGL_WIDTH, std::max(width, 1), EGL_HEIGHT, std::max(height, 1),
                                  EGL_NONE};
        return eglCreatePbufferSurface(display, config, attribs);
    }

    EGLSurface Handle() const { return m_surface; }

    bool Resize(int width, int height) override
    {
        // The replacement is made before the old pbuffer is touched, so a failure leaves the
        // surface and its recorded size as they were.
        EGLSurface fresh = MakePbuffer(m_display, m_config, width, height);
        if (fresh == EGL_NO_SURFACE)
            return false;
        // A context current on this thread must move to the new pbuffer, or it would go on drawing
        // into the old one after the handle is given up.
        if (eglGetCurrentSurface(EGL_DRAW) == m_surface)
            eglMakeCurrent(m_display, fresh, fresh, eglGetCurrentContext());
        eglDestroySurface(m_display, m_surface);
        m_surface = fresh;
        m_width = width;
        m_height = height;
        return true;
    }

    bool Present(DrawableImage& image) override
    {
        // Uses the requested size, not the pbuffer's: a 300 x 0 drawable has a 300 x 1 pbuffer but
        // yields an empty image.
        ReadBackBuffer(image, m_width, m_height);
        return true;
    }

private:
    EGLDisplay m_display;
    EGLConfig m_config;
    EGLSurface m_surface;
    int m_width;
    int m_height;
};

// Owns one EGL context. EGL puts off the real destruction while the context is still current on a
// thread.
class EglContext final : public GLBackendContext {
public:
    EglContext(EGLDisplay display, EGLContext context) : m_display(display), m_context(context) {}
    ~EglContext() override { eglDestroyContext(m_display, m_context); }
    EGLContext Handle() const { return m_context; }

private:
    EGLDisplay m_display;
    EGLContext m_context;
};

}  // namespace

EglBackend::EglBackend()
{
    OpenDisplay();
    if (m_display != EGL_NO_DISPLAY)
        CollectFormats();
}

void EglBackend::OpenDisplay()
{
    // Without a display EGL reports its client extensions, which can be asked for before anything
    // is initialized.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Reached with no display both when the surfaceless extension is missing and when asking for
    // its display failed.
    if (m_display == EGL_NO_DISPLAY)
        m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (m_display == EGL_NO_DISPLAY)
        return;
    EGLint major = 0;
    EGLint minor = 0;
    // Dropping the handle on failure is what tells the constructor not to collect formats.
    if (eglInitialize(m_display, &major, &minor) != EGL_TRUE)
        m_display = EGL_NO_DISPLAY;
}

void EglBackend::CollectFormats()
{
    // Asks for configs that can back a pbuffer and render desktop OpenGL; colour depth is filtered
    // below, since EGL treats channel sizes as minimums.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,  EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER, EGL_NONE};
    std::vector<EGLConfig> configs(kMaxConfigs);
    EGLint count = 0;
    if (eglChooseConfig(m_display, wanted, configs.data(), kMaxConfigs, &count) != EGL_TRUE)
        return;
    // Cuts the vector to the configs EGL filled in, at most kMaxConfigs.
    configs.resize(static_cast<std::size_t>(count));
    // One format per combination of alpha, depth and stencil in 8-bit channels; the
    // descriptor cannot tell the remaining configs apart.
    for (EGLConfig config : configs) {
        const PIXELFORMATDESCRIPTOR pfd = DescriptorOf(m_display, config);
        if (pfd.cRedBits != kChannelBits || pfd.cGreenBits != kChannelBits || pfd.cBlueBits != kChannelBits)
            continue;
        // The tie refers to fields of pfd, which outlives it within this pass. Two configs with
        // alpha 8, depth 24 and stencil 8 that differ only in sample count give equal keys, so the
        // one EGL ranked first is kept.
        const auto key = std::tie(pfd.cAlphaBits, pfd.cDepthBits, pfd.cStencilBits);
        const bool seen = std::any_of(m_formats.begin(), m_formats.end(), [&](const auto& known) {
            return std::tie(known.cAlphaBits, known.cDepthBits, known.cStencilBits) == key;
        });
        if (seen)
            continue;
        // Both vectors grow together; ConfigOf depends on equal indexes meaning the same format.
        m_configs.push_back(config);
        m_formats.push_back(pfd);
    }
}

// The index is not checked: format must lie in 1 to the number of formats. Format 1 reads element
// 0.
EGLConfig EglBackend::ConfigOf(int format) const
{
    return m_configs[static_cast<std::size_t>(format - 1)];
}

std::unique_ptr<GLBackendSurface> EglBackend::CreateSurface(int format, int width, int height)
{
    const EGLConfig config = ConfigOf(format);
    const EGLSurface surface = EglSurface::MakePbuffer(m_display, config, width, height);
    if (surface == EGL_NO_SURFACE)
        return nullptr;
    return std::make_unique<EglSurface>(m_display, config, surface, width, height);
}

std::unique_ptr<GLBackendContext> EglBackend::CreateContext(int format)
{
    // The binding of the API is per thread; every entry that creates or binds sets it.
    eglBindAPI(EGL_OPENGL_API);
    // The compatibility profile keeps the fixed-function calls that a core profile removes.
    const EGLint compatibility[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(m_display, ConfigOf(format), EGL_NO_CONTEXT, compatibility);
    if (context == EGL_NO_CONTEXT)  // EGL without profile attributes gives a legacy context anyway
        context = eglCreateContext(m_display, ConfigOf(format), EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    return std::make_unique<EglContext>(m_display, context);
}

bool EglBackend::MakeCurrent(GLBackendSurface* surface, GLBackendContext* context)
{
    eglBindAPI(EGL_OPENGL_API);
    // A single null is enough to release the thread's current context, not just a pair of them.
    if (surface == nullptr || context == nullptr)
        return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    // The downcasts hold only for objects this back end made; a surface or context from another
    // back end must not be passed in.
    const EGLSurface drawable = static_cast<EglSurface*>(surface)->Handle();
    return eglMakeCurrent(m_display, drawable, drawable, static_cast<EglContext*>(context)->Handle()) ==
           EGL_TRUE;
}
