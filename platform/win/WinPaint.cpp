// Invalid areas and the WM_PAINT cycle. The invalid area is validated when the paint ends
// (EndPaint), not when it begins, and an area invalidated while painting survives EndPaint.
#include "MessageSink.h"
#include "WinBackend.h"
#include "WindowTable.h"

using win::FindRecord;
using win::IsEmpty;
using win::WindowRecord;

namespace {

bool Covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// a less b, kept as a bounding rectangle: it shrinks only when b takes a whole strip off a side.
RECT Subtract(RECT a, const RECT& b)
{
    if (IsEmpty(a) || Covers(b, a)) return RECT{};
    if (IsEmpty(b)) return a;
    bool spansWidth = b.left <= a.left && b.right >= a.right;
    bool spansHeight = b.top <= a.top && b.bottom >= a.bottom;
    if (spansWidth && b.top <= a.top && b.bottom > a.top) a.top = b.bottom;
    else if (spansWidth && b.bottom >= a.bottom && b.top < a.bottom) a.bottom = b.top;
    else if (spansHeight && b.left <= a.left && b.right > a.left) a.left = b.right;
    else if (spansHeight && b.right >= a.right && b.left < a.right) a.right = b.left;
    return IsEmpty(a) ? RECT{} : a;
}

// Closes a paint that the window procedure began but did not end, or that it never began
// because it threw first; either way the window must not ask to be painted again for it.
void FinishPaint(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return;
    if (w->paint.painting) {
        PAINTSTRUCT ps{};
        EndPaint(hwnd, &ps);
    } else {
        ValidateRect(hwnd, nullptr);
    }
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    RECT client = win::ClientRect(*w);
    RECT r = rect ? win::Intersect(*rect, client) : client;
    if (IsEmpty(r)) return TRUE;
    w->paint.invalid = win::Union(w->paint.invalid, r);
    if (w->paint.painting) w->paint.invalidatedDuringPaint = win::Union(w->paint.invalidatedDuringPaint, r);
    if (erase) w->paint.erase = true;
    win::GetWindowBackend().UpdateRequested(hwnd);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    win::PaintState& p = w->paint;
    RECT r = rect ? *rect : win::ClientRect(*w);
    p.invalid = Subtract(p.invalid, r);
    p.invalidatedDuringPaint = Subtract(p.invalidatedDuringPaint, r);
    if (IsEmpty(p.invalid)) p.erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    if (rect) *rect = w->paint.invalid;
    return IsEmpty(w->paint.invalid) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd)) return FALSE;
    win::PaintWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || ps == nullptr) return nullptr;
    *ps = PAINTSTRUCT{};
    ps->hdc = w->dc;
    ps->rcPaint = w->paint.invalid;
    bool erase = w->paint.erase;
    w->paint.erase = false;
    w->paint.painting = true;
    w->paint.invalidatedDuringPaint = RECT{};
    // A procedure that does not erase (returns 0) leaves the erasing to the painter.
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) == 0;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT*)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr) return FALSE;
    if (w->paint.painting) {
        w->paint.invalid = w->paint.invalidatedDuringPaint;
        w->paint.invalidatedDuringPaint = RECT{};
        w->paint.painting = false;
    }
    return TRUE;
}

namespace win {

void ClipInvalidArea(WindowRecord& w)
{
    RECT client = ClientRect(w);
    w.paint.invalid = Intersect(w.paint.invalid, client);
    w.paint.invalidatedDuringPaint = Intersect(w.paint.invalidatedDuringPaint, client);
}

bool NeedsPaint(const WindowRecord& w) { return !IsEmpty(w.paint.invalid) && !w.paint.painting; }

void PaintWindow(HWND hwnd)
{
    WindowRecord* w = FindRecord(hwnd);
    if (w == nullptr || !NeedsPaint(*w)) return;
    try {
        SendMessage(hwnd, WM_PAINT, 0, 0);
    } catch (...) {
        ReportCurrentException(hwnd, WM_PAINT);
        FinishPaint(hwnd);
        return;
    }
    w = FindRecord(hwnd);
    if (w != nullptr && w->paint.painting) FinishPaint(hwnd);
}

}  // namespace win
