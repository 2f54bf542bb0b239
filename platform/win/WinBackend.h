#pragma once
// The seam between the window layer and whatever shows windows. The layer tells the back end
// what changed; the back end turns native events into messages through the entry points below.
// The headless back end (the default) shows nothing and has no events of its own: tests inject
// messages with SendMessage and PostMessage.
#include "WinWindow.h"

namespace win {

class IWindowBackend {
public:
    virtual ~IWindowBackend() = default;
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowResized(HWND, int /*cx*/, int /*cy*/) {}
    // An area became invalid: a back end with its own event loop schedules a paint.
    virtual void UpdateRequested(HWND) {}
    virtual void CaptureChanged(HWND /*newCapture*/) {}
    // A message (or WM_QUIT) was queued: a back end with its own event loop arranges for the
    // queue to be dispatched from it.
    virtual void MessagePosted() {}
    // Blocks until a native event was turned into a message; false when none can come.
    virtual bool WaitForMessage() { return false; }
    // The busy cursor goes on (CWaitCursor) or back to the normal one.
    virtual void WaitCursorChanged(bool /*busy*/) {}
    // Device pixels per logical pixel where the window is shown: a program that knows the
    // screen's density makes its fonts this much larger.
    virtual double DevicePixelRatio(HWND) { return 1.0; }
};

// Installs a back end (null restores the headless one); returns the previous, null for headless.
IWindowBackend* SetWindowBackend(IWindowBackend* backend);
IWindowBackend& GetWindowBackend();

// Entry points for a back end. None of them lets an exception of a window procedure escape.
LRESULT DeliverNativeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Paints the window now when it has an invalid area; an unfinished paint is ended.
void PaintWindow(HWND hwnd);
// The native window took a new size: updates the table and sends WM_SIZE, without telling the
// back end again.
void NativeResized(HWND hwnd, int cx, int cy);

}  // namespace win
