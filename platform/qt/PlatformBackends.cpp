#include "PlatformBackends.h"

#include <QCoreApplication>

#include "QtGLBackend.h"
#include "QtUiServices.h"
#include "QtWindowBackend.h"
#include "UiServices.h"

namespace {

// Headless inside a Qt program: no native windows, but the window queue is dispatched from Qt's
// event loop, which is the only loop that runs.
BackendKind InstallHeadless()
{
    if (QCoreApplication::instance() != nullptr) {
        TheQtWindowBackend().SetNativeWindows(false);
        win::SetWindowBackend(&TheQtWindowBackend());
    }
    return BackendKind::Headless;
}

}  // namespace

BackendKind InstallPlatformBackends(BackendKind kind)
{
    if (kind != BackendKind::Qt || !InstallGLBackend(std::make_unique<QtGLBackend>()))
        return InstallHeadless();
    TheQtWindowBackend().SetNativeWindows(true);
    win::SetWindowBackend(&TheQtWindowBackend());
    static QtUiServices services;
    SetUiServices(&services);
    return BackendKind::Qt;
}

void UninstallPlatformBackends()
{
    win::SetWindowBackend(nullptr);
    SetUiServices(nullptr);
}
