#include "NativeBackground.h"

#include <QGuiApplication>
#include <QWindow>

#if VISTREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

void SetNativeBackground(const QWindow& window, const QColor& color)
{
#if VISTREL_HAVE_XCB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || window.winId() == 0)
        return;
    // A true-colour visual's pixel is the colour itself; an opaque alpha serves a visual with one.
    const uint32_t pixel = color.rgba();
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
#else
    (void)window;
    (void)color;
#endif
}
