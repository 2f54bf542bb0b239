// The posted-message queue. One queue for the process: all windows belong to one thread.
// Retrieval order: posted messages first-in first-out, then WM_QUIT, then WM_PAINT for a window
// with an invalid area (created from the invalid area, never queued).
#include <algorithm>
#include "ProcessShared.h"
#include <chrono>
#include <deque>
#include <optional>

#include "MessageSink.h"
#include "WinBackend.h"
#include "WindowTable.h"

namespace {

// The exit code sits outside the deque so that messages posted after PostQuitMessage are still
// retrieved before WM_QUIT. The optional tells exit code 0 from no quit request.
struct Queue {
    std::deque<MSG> posted;
    std::optional<int> quitCode;
};

Queue& TheQueue()
{
    return win::ProcessShared<Queue>("win.queue");
}

DWORD TickCount()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; compare times by
    // unsigned subtraction.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Matches(const MSG& m, HWND filter, UINT first, UINT last)
{
    if (filter != nullptr && m.hwnd != filter) return false;
    // Both bounds zero means no range; otherwise both ends are included. The range 0x0200 to
    // 0x0209 accepts WM_LBUTTONDOWN and rejects WM_MOUSEWHEEL (0x020A).
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

std::optional<MSG> TakePosted(HWND filter, UINT first, UINT last, bool remove)
{
    auto& posted = TheQueue().posted;
    // Takes the oldest match; earlier messages that fail the filter stay queued in their order.
    auto it = std::find_if(posted.begin(), posted.end(), [&](const MSG& m) { return Matches(m, filter, first, last); });
    if (it == posted.end()) return std::nullopt;
    // Copied first, because erase invalidates the iterator.
    MSG m = *it;
    if (remove) posted.erase(it);
    return m;
}

std::optional<MSG> TakeQuit(HWND filter, UINT first, UINT last, bool remove)
{
    auto& quit = TheQueue().quitCode;
    MSG m{nullptr, WM_QUIT, static_cast<WPARAM>(quit.value_or(0)), 0, TickCount(), {0, 0}};
    // WM_QUIT belongs to no window, so a window filter holds it back, and a message range must
    // include it.
    if (!quit || filter != nullptr || !Matches(m, nullptr, first, last)) return std::nullopt;
    if (remove) quit.reset();
    return m;
}

std::optional<MSG> PendingPaint(HWND filter, UINT first, UINT last)
{
    for (HWND hwnd : win::AllWindows()) {
        MSG m{hwnd, WM_PAINT, 0, 0, TickCount(), {0, 0}};
        // There is nothing to remove here: the same WM_PAINT comes back on every call until the
        // window no longer needs painting. The dereference relies on each listed window having a
        // record.
        if (win::NeedsPaint(*win::FindRecord(hwnd)) && Matches(m, filter, first, last)) return m;
    }
    return std::nullopt;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window posts to the thread: GetMessage returns it and DispatchMessage drops it.
    if (hwnd != nullptr && !IsWindow(hwnd)) return FALSE;
    // Queued before the back end is told, so one that dispatches at once finds the message.
    TheQueue().posted.push_back(MSG{hwnd, msg, wParam, lParam, TickCount(), {0, 0}});
    win::GetWindowBackend().MessagePosted();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // A second request before the first is retrieved replaces its exit code.
    TheQueue().quitCode = exitCode;
    win::GetWindowBackend().MessagePosted();
}

BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT removeFlags)
{
    if (msg == nullptr) return FALSE;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    std::optional<MSG> m = TakePosted(filter, first, last, remove);
    if (!m) m = TakeQuit(filter, first, last, remove);
    if (!m) m = PendingPaint(filter, first, last);
    if (!m) return FALSE;
    *msg = *m;
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last)
{
    // The result has three values: 1 for a message, 0 for WM_QUIT and -1 for failure. As -1 is
    // nonzero, a loop has to test for a result above 0.
    if (msg == nullptr) return -1;
    for (;;) {
        // Retrieval consumes WM_QUIT too, so an inner loop that receives it must post it again for
        // the outer loop to end.
        if (PeekMessage(msg, filter, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
        // Headless: nothing can arrive while we wait, so waiting would never end.
        if (!win::GetWindowBackend().WaitForMessage()) {
            *msg = MSG{};
            return -1;
        }
    }
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    if (msg->message == WM_PAINT) {
        // Painting takes its own route because PaintWindow ends an unfinished paint, which plain
        // delivery to the window procedure does not promise.
        win::PaintWindow(msg->hwnd);
        return 0;
    }
    return win::DeliverGuarded(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace win {

void DropQueuedMessages(HWND hwnd)
{
    auto& posted = TheQueue().posted;
    // remove_if keeps the remaining messages in order. A pending quit is untouched.
    posted.erase(std::remove_if(posted.begin(), posted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
}

}  // namespace win
