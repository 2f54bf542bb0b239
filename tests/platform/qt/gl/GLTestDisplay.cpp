/*
 * Starts Qt for the GL tests in a fixed order: an X display, the platform choice, the application,
 * a trial GL context, then the backends. The first step that fails gives the reason to skip, and
 * the static result makes later calls return the same answer without starting again.
 */
#include "GLTestDisplay.h"

#include <QApplication>
#include <QOpenGLContext>

#include "PlatformBackends.h"
#include "XvfbServer.h"

std::string StartQtOnDisplay()
{
    static const std::string reason = []() -> std::string {
        if (XvfbServer::Display().empty())
            return "no X server: Xvfb could not be started and DISPLAY is not set";
        // Has to be set before the QApplication is built, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // are static.
        static int argc = 1;
        static char name[] = "qt_gl_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QOpenGLContext probe;
        if (!probe.create())
            return "the X server offers no OpenGL (GLX)";
        if (InstallPlatformBackends(BackendKind::Qt) != BackendKind::Qt)
            return "the Qt GL back end could not be installed";
        return {};
    }();
    return reason;
}
