// Window geometry and mouse capture.
#include <algorithm>

#include "MessageSink.h"
#include "ProcessShared.h"

#include "WinBackend.h"
#include "WinGdi.h"
#include "WindowTable.h"

using win::FindRecord;
using win::WindowRecord;

namespace {

// Shared with the modules of a host that shares its window layer.
HWND& Captured()
{
    struct Slot {
        HWND value = nullptr;
    };
    // Returned by reference, so assigning to Captured() changes the shared slot itself.
    return win::ProcessShared<Slot>("win.capture").value;
}

// Quiet is for sizes that came from the back end, which must not be told of its own change again.
enum class Notify { Backend, Quiet };

// Applies a new rectangle and sends WM_MOVE / WM_SIZE for what changed.
BOOL ApplyRect(HWND hwnd, RECT r, BOOL repaint, Notify notify)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    // A negative size collapses to an empty one: left 10 and right 4 become left 10 and right 10,
    // width 0.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    RECT old = w->rect;
    // The new rectangle is stored before any message goes out, so a handler that asks for the
    // geometry gets the new one.
    w->rect = r;
    bool moved = old.left != r.left || old.top != r.top;
    int cx = r.right - r.left;
    int cy = r.bottom - r.top;
    bool sized = cx != old.right - old.left || cy != old.bottom - old.top;
    if (sized) {
        // The drawable follows before the window hears of the new size, so a WM_SIZE handler
        // can already draw at it.
        ResizeDrawable(w->dc, cx, cy);
        if (notify == Notify::Backend) win::GetWindowBackend().WindowResized(hwnd, cx, cy);
        win::ClipInvalidArea(*w);
    }
    // Handlers run from here on and may change the window table, so the rest works from local
    // values and the handle, not from w. A left edge of -5 travels as 0xFFFB, which GET_X_LPARAM
    // turns back into -5.
    if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (sized) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    if (repaint && (moved || sized)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

}  // namespace

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = win::ClientRect(*w);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    return ApplyRect(hwnd, {x, y, x + cx, y + cy}, repaint, Notify::Backend);
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    RECT r = w->rect;
    // Suppressed parts are taken from the current rectangle. For a window at (10, 20) to (110,
    // 70), SWP_NOMOVE with a size of 200 by 80 gives (10, 20) to (210, 100).
    if (flags & SWP_NOMOVE) {
        x = r.left;
        y = r.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = r.right - r.left;
        cy = r.bottom - r.top;
    }
    return ApplyRect(hwnd, {x, y, x + cx, y + cy}, (flags & SWP_NOREDRAW) ? FALSE : TRUE, Notify::Backend);
}

HWND SetCapture(HWND hwnd)
{
    // An unknown window changes nothing; the current holder is returned.
    if (!IsWindow(hwnd)) return Captured();
    HWND previous = Captured();
    Captured() = hwnd;
    // The slot already names the new holder when the old one is told. Setting capture again to the
    // same window sends no message.
    if (previous != nullptr && previous != hwnd) SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    win::GetWindowBackend().CaptureChanged(hwnd);
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = Captured();
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no holder and
    // the calls do not recurse.
    Captured() = nullptr;
    if (previous != nullptr) {
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
        win::GetWindowBackend().CaptureChanged(nullptr);
    }
    return TRUE;
}

HWND GetCapture() { return Captured(); }

namespace win {

void ForgetCapture(HWND hwnd)
{
    // The window loses capture without a WM_CAPTURECHANGED; only the back end hears of it.
    if (Captured() != hwnd) return;
    Captured() = nullptr;
    GetWindowBackend().CaptureChanged(nullptr);
}

void NativeResized(HWND hwnd, int cx, int cy)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return;
    RECT r{w->rect.left, w->rect.top, w->rect.left + cx, w->rect.top + cy};
    // The caller is native event code, so an exception from a move, size or other handler is
    // reported here and goes no further.
    try {
        ApplyRect(hwnd, r, TRUE, Notify::Quiet);
    } catch (...) {
        ReportCurrentException(hwnd, WM_SIZE);
    }
}

}  // namespace win
