#pragma once
#include <string>

// Which back end shows windows and makes GL contexts: the headless one (no windows on screen,
// EGL pbuffers) or a toolkit's. VISTREL_BACKEND names it ("headless" or "qt"); unset or empty,
// the toolkit is chosen when there is a display to show it on (DISPLAY or WAYLAND_DISPLAY).
enum class BackendKind { Headless, Qt };

constexpr const char* kBackendVariable = "VISTREL_BACKEND";

// From the three variables' values, each null when unset; an unknown name means headless.
BackendKind ChooseBackend(const char* backend, const char* display, const char* waylandDisplay);
// From the process environment.
BackendKind ChooseBackendFromEnvironment();

// What was found of the displays, for a message that tells why none could be had: DISPLAY and
// WAYLAND_DISPLAY each as unset, set but empty, or its value, such as
// 'DISPLAY is set but empty, WAYLAND_DISPLAY is "wayland-0"'. Null is unset.
std::string DisplayVariablesFound(const char* display, const char* waylandDisplay);
// From the process environment.
std::string DisplayVariablesFoundInEnvironment();
