#include "BackendChoice.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

BackendKind ChooseBackend(const char* backend, const char* display, const char* waylandDisplay)
{
    if (IsSet(backend))
        return std::strcmp(backend, "qt") == 0 ? BackendKind::Qt : BackendKind::Headless;
    return IsSet(display) || IsSet(waylandDisplay) ? BackendKind::Qt : BackendKind::Headless;
}

BackendKind ChooseBackendFromEnvironment()
{
    return ChooseBackend(std::getenv(kBackendVariable), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}
