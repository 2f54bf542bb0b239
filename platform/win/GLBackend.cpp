#include "GLBackend.h"

#include "DeviceContext.h"
#include "EglBackend.h"

namespace {
// Never destroyed: the GL libraries run their own exit-time clean-up, and tearing down a
// display from a static destructor would race with it. The pointer keeps it reachable.
GLBackend*& Installed()
{
    static GLBackend* backend = nullptr;
    return backend;
}
}

GLBackend& ActiveGLBackend()
{
    GLBackend*& backend = Installed();
    if (backend == nullptr)
        backend = new EglBackend;
    return *backend;
}

bool InstallGLBackend(std::unique_ptr<GLBackend> backend)
{
    if (!DeviceContexts().Empty() || !backend)
        return false;
    GLBackend*& installed = Installed();
    delete installed;
    installed = backend.release();
    return true;
}
