#pragma once
// The process-wide table behind HWND handles. Internal to the window layer: other code goes
// through WinWindow.h. A record is looked up afresh after every call into a window procedure,
// because the procedure may destroy its own window.
#include <memory>
#include <string>
#include <vector>

#include "WinWindow.h"

namespace win {

struct WindowClass {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;
};

struct PaintState {
    RECT invalid{};          // bounding rectangle of the invalid area; empty when valid
    bool erase = false;      // the next BeginPaint sends WM_ERASEBKGND
    bool painting = false;   // between BeginPaint and EndPaint
    RECT invalidatedDuringPaint{};  // survives EndPaint, which validates only what it painted
};

struct WindowRecord {
    HWND handle = nullptr;
    const WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    std::vector<HWND> children;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    RECT rect{};  // position in the parent and size; the client area has the same size
    std::string text;
    PaintState paint;
    HDC dc = nullptr;  // owned: made with the window, deleted after WM_NCDESTROY
    bool destroying = false;
};

// Null for a null, dead or unknown handle.
WindowRecord* FindRecord(HWND hwnd);
WindowRecord& NewWindow();
void EraseWindow(HWND hwnd);
const WindowClass* FindClass(LPCSTR name);
// Windows in creation order, for the WM_PAINT scan of the queue.
std::vector<HWND> AllWindows();

inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT Union(const RECT& a, const RECT& b);
RECT Intersect(const RECT& a, const RECT& b);
RECT ClientRect(const WindowRecord& w);

// Keeps the invalid area inside the client area after a size change.
void ClipInvalidArea(WindowRecord& w);

bool NeedsPaint(const WindowRecord& w);

// Drops the queued messages of a window that is going away.
void DropQueuedMessages(HWND hwnd);
void ForgetCapture(HWND hwnd);

}  // namespace win
