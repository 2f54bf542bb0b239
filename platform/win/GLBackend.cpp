/*
 * Holds the process's one GL back end and copies rendered pixels out of GL. EglBackend is created
 * on first use unless another back end was installed earlier.
 */
#include "GLBackend.h"
#include "ProcessShared.h"

#include <GL/gl.h>

#include "DeviceContext.h"
#include "EglBackend.h"

namespace {
// Never destroyed: the GL libraries run their own exit-time clean-up, and tearing down a
// display from a static destructor would race with it. The pointer keeps it reachable.
GLBackend*& InstalledGLBackend()
{
    struct Slot {
        GLBackend* backend = nullptr;
    };
    return win::ProcessShared<Slot>("win.glbackend").backend;
}
}

GLBackend& ActiveGLBackend()
{
    GLBackend*& backend = InstalledGLBackend();
    if (backend == nullptr)
        backend = new EglBackend;
    return *backend;
}

bool InstallGLBackend(std::unique_ptr<GLBackend> backend)
{
    // A null argument is refused as well, leaving the installed back end in place.
    if (!DeviceContexts().Empty() || !backend)
        return false;
    GLBackend*& installed = InstalledGLBackend();
    delete installed;
    installed = backend.release();
    return true;
}

void ReadBackBuffer(DrawableImage& image, int width, int height, unsigned buffer)
{
    // The image must have its size first, because glReadPixels writes straight into its storage.
    image.Reset(width, height);
    if (image.rgba.empty())
        return;
    static_assert(kReadBackBuffer == GL_BACK);
    GLint readBuffer = GL_BACK;
    // The read buffer is not part of the client attributes pushed next, so it is saved and
    // restored by hand.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The image is tightly packed; a caller's row length or skips would make GL write outside it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadBuffer(static_cast<GLenum>(buffer));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPopClientAttrib();
}
