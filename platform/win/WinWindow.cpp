/*
 * Creates and destroys windows and carries messages to their procedures. CreateWindowEx fills a
 * record, tells the back end and CWnd about the handle, and then runs the creation messages; a
 * refusal goes through DestroyWindow, the same teardown as for a finished window. Text calls are
 * turned into messages, so a window procedure can answer them itself, and DefWindowProc works on
 * the stored text. Any message may end in the window's destruction, so code that continues after
 * one checks the handle or finds the record again.
 */
#include "WinWindow.h"

#include <algorithm>
#include <cstring>

#include "CWnd.h"
#include "DeviceContext.h"
#include "WinBackend.h"
#include "WinGdi.h"
#include "WindowTable.h"

using win::FindRecord;
using win::WindowRecord;

namespace {

WindowRecord* NewRecord(const win::WindowClass& cls, const CREATESTRUCT& cs)
{
    WindowRecord& w = win::NewWindow();
    // The record points into the class table. UnregisterClass refuses while a window uses the
    // class, which keeps this pointer valid.
    w.windowClass = &cls;
    w.proc = cls.wc.lpfnWndProc;
    w.style = static_cast<DWORD>(cs.style);
    w.exStyle = cs.dwExStyle;
    w.parent = cs.hwndParent;
    w.instance = cs.hInstance;
    w.id = reinterpret_cast<LONG_PTR>(cs.hMenu);
    // Stored as edges, not as a size: x 10 and cx 100 give left 10 and right 110.
    w.rect = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w.text = cs.lpszName ? cs.lpszName : "";
    w.dc = CreateOffscreenDC(cs.cx, cs.cy);
    if (DeviceContext* dc = DeviceContexts().Find(w.dc)) dc->window = w.handle;
    // CreateWindowEx has already turned away a dead parent, so the lookup fails here just for a
    // null one, a top-level window.
    if (WindowRecord* parent = FindRecord(cs.hwndParent)) parent->children.push_back(w.handle);
    return &w;
}

void Unlink(WindowRecord& w)
{
    if (WindowRecord* parent = FindRecord(w.parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
    }
}

// Runs the creation messages; false when the procedure refused or destroyed the window.
bool RunCreationMessages(HWND hwnd, CREATESTRUCT& cs)
{
    LPARAM lp = reinterpret_cast<LPARAM>(&cs);
    if (SendMessage(hwnd, WM_NCCREATE, 0, lp) == 0) return false;
    // The handle is tested before each further message because SendMessage answers 0 for a dead
    // window, and WM_CREATE would take that 0 as success.
    if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, lp) == -1) return false;
    if (!IsWindow(hwnd)) return false;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs.cx, cs.cy));
    return IsWindow(hwnd) != FALSE;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) return 0;
    // One byte is kept for the terminator: a text of 5 characters with size 4 copies 3 and returns
    // 3. Size 0 has been turned away above, or size - 1 would wrap.
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    const win::WindowClass* cls = win::FindClass(className);
    if (cls == nullptr || (parent != nullptr && !IsWindow(parent))) return nullptr;
    // The values follow the structure's field order, with cy before cx and y before x. Negative
    // sizes become 0, so the window's rectangle is never inverted by them.
    CREATESTRUCT cs{param, instance, menuOrId, parent, std::max(cy, 0), std::max(cx, 0), y, x,
                    static_cast<LONG>(style), windowName, cls->wc.lpszClassName, exStyle};
    HWND hwnd = NewRecord(*cls, cs)->handle;
    win::GetWindowBackend().WindowCreated(hwnd);
    CWnd::HandleCreating(hwnd);
    if (!RunCreationMessages(hwnd, cs)) {
        // A refused window still gets WM_DESTROY and WM_NCDESTROY. If its procedure has already
        // destroyed it, the lookup in DestroyWindow fails and the call does nothing.
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || w->destroying) return FALSE;
    // Set before the first message: a procedure that calls DestroyWindow again from WM_DESTROY
    // gets FALSE. The nested call therefore cannot erase the record, and the lookups below may be
    // used without a null test.
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Children go after their parent has seen WM_DESTROY and before its WM_NCDESTROY.
    std::vector<HWND> children = FindRecord(hwnd)->children;
    // The loop runs over a copy because each destroyed child unlinks itself from the parent's own
    // list, which would invalidate the iteration.
    for (HWND child : children) DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    win::ForgetCapture(hwnd);
    win::DropQueuedMessages(hwnd);
    win::GetWindowBackend().WindowDestroyed(hwnd);
    CWnd::HandleDestroyed(hwnd);
    DeleteDC(FindRecord(hwnd)->dc);
    // Must come before EraseWindow, since Unlink reads the parent and handle from the record that
    // EraseWindow frees.
    Unlink(*FindRecord(hwnd));
    win::EraseWindow(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindRecord(hwnd) != nullptr; }

HWND GetParent(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    return w ? w->parent : nullptr;
}

HMENU GetMenu(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) != 0) return nullptr;
    return reinterpret_cast<HMENU>(w->id);
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    WindowRecord* w = FindRecord(hwnd);
    // A null procedure would leave the window unable to take any message, even WM_NCDESTROY.
    if (w == nullptr || (index == GWLP_WNDPROC && value == 0)) return 0;
    // Read before the switch overwrites it. A result of 0 is ambiguous: it can be the old value or
    // a refusal.
    LONG_PTR previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    // The instance and the parent can be read through GetWindowLongPtr but not changed here, so
    // their indexes end up in this case too.
    default: return 0;
    }
    return previous;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    // The record is not touched after this call, as the procedure may have destroyed the window.
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return 0;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // Beginning and ending a paint without drawing empties the invalid area. Without that,
    // NeedsPaint would stay true and the window would be asked to paint again and again.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return 0;
    }
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount)
{
    // A negative count must be stopped before the cast to WPARAM, where -1 would become a huge
    // buffer size.
    if (maxCount <= 0 || !IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

HDC GetDC(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    return w ? w->dc : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    WindowRecord* w = FindRecord(hwnd);
    return w != nullptr && hdc != nullptr && w->dc == hdc ? 1 : 0;
}
