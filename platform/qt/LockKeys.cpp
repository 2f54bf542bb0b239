/*
 * Tells whether a lock key is on by turning its id into a bit number and testing that bit in the X
 * server's keyboard LED mask, fetched anew for each known id.
 */
#include "LockKeys.h"

#include <cstdlib>

#include <QGuiApplication>

#include "AfxRes.h"

#if VISTREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// The keyboard's lights in the X server's order: Caps Lock, Num Lock, Scroll Lock.
int LightOf(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS: return 0;
    case ID_INDICATOR_NUM: return 1;
    case ID_INDICATOR_SCRL: return 2;
    default: return -1;
    }
}

unsigned LightMask()
{
#if VISTREL_HAVE_XCB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return 0;
    // Waits for the server's answer. xcb allocates the reply with malloc, so it goes back through
    // free, which accepts the null of a failed request.
    xcb_get_keyboard_control_reply_t* reply =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    const unsigned mask = reply != nullptr ? reply->led_mask : 0;
    std::free(reply);
    return mask;
#else
    return 0;
#endif
}

}  // namespace

bool IsLockIndicatorOn(UINT id)
{
    const int light = LightOf(id);
    // The sign test comes first because shifting by -1 is undefined; Num Lock, light 1, tests mask
    // value 2.
    return light >= 0 && (LightMask() & (1u << light)) != 0;
}
