/*
 * Picks the back end from three environment values and words what the display variables held. The
 * functions that take values decide without touching the environment; their FromEnvironment forms
 * read the variables and pass them on.
 */
#include "BackendChoice.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// An empty value is told apart from an unset one: the first is a script's mistake, the second
// a session without that display.
std::string VariableFound(const char* name, const char* value)
{
    if (value == nullptr)
        return std::string(name) + " is unset";
    if (*value == '\0')
        return std::string(name) + " is set but empty";
    return std::string(name) + " is \"" + value + "\"";
}

}  // namespace

BackendKind ChooseBackend(const char* backend, const char* display, const char* waylandDisplay)
{
    // A named back end settles the choice before the displays are looked at: "qt" gives Qt even
    // with no display. The comparison is case-sensitive, so "QT" gives Headless even with one.
    if (IsSet(backend))
        return std::strcmp(backend, "qt") == 0 ? BackendKind::Qt : BackendKind::Headless;
    return IsSet(display) || IsSet(waylandDisplay) ? BackendKind::Qt : BackendKind::Headless;
}

BackendKind ChooseBackendFromEnvironment()
{
    return ChooseBackend(std::getenv(kBackendVariable), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

std::string DisplayVariablesFound(const char* display, const char* waylandDisplay)
{
    return VariableFound("DISPLAY", display) + ", " + VariableFound("WAYLAND_DISPLAY", waylandDisplay);
}

std::string DisplayVariablesFoundInEnvironment()
{
    return DisplayVariablesFound(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}
