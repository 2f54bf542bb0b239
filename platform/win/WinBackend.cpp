/*
 * Holds the installed window back end, with a plain IWindowBackend standing in when there is none,
 * and routes native messages to windows. Paint messages go to PaintWindow, the others to
 * DeliverGuarded.
 */
#include "WinBackend.h"
#include "ProcessShared.h"

#include "MessageSink.h"
#include "WindowTable.h"

namespace win {
namespace {

IWindowBackend headless;
// Shared with the modules of a host that shares its window layer.
IWindowBackend*& Installed()
{
    struct Slot {
        IWindowBackend* value = nullptr;
    };
    return win::ProcessShared<Slot>("win.backend").value;
}

}  // namespace

IWindowBackend* SetWindowBackend(IWindowBackend* backend)
{
    IWindowBackend* previous = Installed();
    Installed() = backend;
    return previous;
}

IWindowBackend& GetWindowBackend() { return Installed() ? *Installed() : headless; }

LRESULT DeliverNativeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Paint does not go through DeliverGuarded here, and its result is fixed at 0.
    if (msg == WM_PAINT) {
        PaintWindow(hwnd);
        return 0;
    }
    return DeliverGuarded(hwnd, msg, wParam, lParam);
}

}  // namespace win
