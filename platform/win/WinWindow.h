#pragma once
// Windows of the process: classes, creation and destruction, window procedures, the message
// queue, painting, geometry, capture and text. Windows live in one process-wide table and are
// reached through HWND handles; a handle is never reused, so a dead one is refused everywhere.
// All calls belong to the one thread that runs the windows.
#include "WinMessages.h"
#include "WinTypes.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASSA = WNDCLASS;

// Handed to WM_NCCREATE and WM_CREATE in lParam, in the platform's field order.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_WNDPROC = GWLP_WNDPROC;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// Classes. Names compare case-insensitively; a second registration of a name fails with 0.
ATOM RegisterClass(const WNDCLASS* wc);
inline ATOM RegisterClassA(const WNDCLASS* wc) { return RegisterClass(wc); }
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out);

// Creation: WM_NCCREATE (0 refuses), WM_CREATE (-1 refuses), then WM_SIZE with the client size.
// Windows are headless: the size is the client size, there is no frame.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window, destroys its children, sends WM_NCDESTROY; then the handle is
// dead. Queued messages for it are dropped and a capture it holds is released.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
// The menu a top-level window was made with; null for a child window, whose creation argument
// is its identifier instead.
HMENU GetMenu(HWND hwnd);

// Window procedures and per-window values.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return GetWindowLongPtr(hwnd, index); }
inline LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    return SetWindowLongPtr(hwnd, index, value);
}
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(proc, hwnd, msg, wParam, lParam);
}
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Messages. SendMessage calls the procedure at once and lets its exceptions reach the caller;
// DispatchMessage is a boundary that catches them (see MessageSink.h).
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Posted messages first, in order; then WM_PAINT for a window with an invalid area. Returns 0
// for WM_QUIT and -1 when nothing is queued and the back end has no events to wait for.
BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT removeFlags);
LRESULT DispatchMessage(const MSG* msg);
inline BOOL TranslateMessage(const MSG*) { return FALSE; }

// Painting. The invalid area is kept as one bounding rectangle in client coordinates.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Geometry: a size change sends WM_SIZE with MAKELPARAM(cx, cy), a move WM_MOVE.
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// Mouse capture: one window at a time; the window losing it gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Every window owns one device context for its lifetime, sized with its client area. GetDC
// returns that one; ReleaseDC accepts only it and leaves it alive.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
inline BOOL SetWindowTextA(HWND hwnd, LPCSTR text) { return SetWindowText(hwnd, text); }
inline int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount) { return GetWindowText(hwnd, buffer, maxCount); }
