/*
 * Asks the X server directly for a window's geometry, or resizes it there, over one connection
 * that both functions share.
 */
#include "ServerWindow.h"

#include <X11/Xlib.h>

namespace {

Display* ServerConnection()
{
    // Opened on first use and kept: a failed open leaves null for good, so DISPLAY must be right
    // before the first call.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

QRect ServerGeometryOf(const QWindow& window)
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (ServerConnection() == nullptr ||
        !XGetGeometry(ServerConnection(), window.winId(), &root, &x, &y, &width, &height, &border, &depth))
        return {};
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

void ResizeOnTheServer(const QWindow& window, const QSize& size)
{
    if (ServerConnection() == nullptr)
        return;
    XResizeWindow(ServerConnection(), window.winId(), size.width(), size.height());
    // Xlib buffers requests, so without this the resize could still be unsent when the caller goes
    // on.
    XSync(ServerConnection(), False);
}
