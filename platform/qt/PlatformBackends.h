#pragma once
// Puts the chosen back end in place (see BackendChoice.h): for Qt, the Qt window back end, Qt
// GL and the Qt user interface services. Call once, after the QApplication exists and before
// the first window or device context. Returns the kind installed; Qt falls back to headless when
// its GL back end cannot be installed any more. Headless with a Qt application still dispatches
// the window queue from Qt's event loop (no native windows, EGL, headless services).
#include "BackendChoice.h"

BackendKind InstallPlatformBackends(BackendKind kind);
inline BackendKind InstallPlatformBackends() { return InstallPlatformBackends(ChooseBackendFromEnvironment()); }
// Restores the headless window back end and services (the GL back end stays).
void UninstallPlatformBackends();
