#include "PlatformBackends.h"

#include "QtGLBackend.h"
#include "QtUiServices.h"
#include "QtWindowBackend.h"
#include "UiServices.h"

BackendKind InstallPlatformBackends(BackendKind kind)
{
    if (kind != BackendKind::Qt)
        return BackendKind::Headless;
    if (!InstallGLBackend(std::make_unique<QtGLBackend>()))
        return BackendKind::Headless;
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
