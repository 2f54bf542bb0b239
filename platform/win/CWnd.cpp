/*
 * Ties window handles to CWnd objects and routes messages through them. CreateEx publishes its
 * object in creating; HandleCreating attaches that object and installs StandardWindowProc, which
 * passes messages to the virtual WindowProc. From there DefWindowProc leads to the procedure that
 * was replaced. HandleDestroyed breaks the link when the window dies. The handle maps and creating
 * are shared by all threads without a lock, while the last-message record is kept per thread.
 */
#include "CWnd.h"

#include <memory>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

std::unordered_map<HWND, CWnd*>& Permanent()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The object whose CreateEx is running: it takes its window before the first message.
CWnd* creating = nullptr;

// Restores the outer object on every way out of CreateEx, so that creations can nest.
struct CreatingScope {
    explicit CreatingScope(CWnd* wnd) : m_outer(creating) { creating = wnd; }
    ~CreatingScope() { creating = m_outer; }
    CWnd* m_outer;
};

}  // namespace

MSG& AfxLastSentMessage()
{
    thread_local MSG last{};
    return last;
}

CLastMessageScope::CLastMessageScope(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    : m_saved(AfxLastSentMessage())
{
    MSG& last = AfxLastSentMessage();
    last.hwnd = hwnd;
    last.message = msg;
    last.wParam = wParam;
    last.lParam = lParam;
}

CLastMessageScope::~CLastMessageScope() { AfxLastSentMessage() = m_saved; }

CWnd::~CWnd()
{
    // Virtual calls made from here on reach CWnd's own versions, so a derived WindowProc or
    // PostNcDestroy does not see this destruction. A class that needs them must destroy its window
    // earlier.
    if (m_bOwnsWindow && IsWindow(m_hWnd)) {
        m_bOwnsWindow = false;
        ::DestroyWindow(m_hWnd);
    }
    if (m_hWnd != nullptr) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto it = Permanent().find(hwnd);
    return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!IsWindow(hwnd)) return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
    // Repeated calls give the same temporary object until HandleDestroyed erases it. It is not in
    // Permanent, so the window's messages do not pass through it.
    auto& slot = Temporary()[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!IsWindow(hwnd) || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr) return FALSE;
    Permanent()[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    auto it = Permanent().find(hwnd);
    // A temporary object also comes here from its destructor, when the window may have gained a
    // permanent one; the comparison keeps that other object's entry.
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
    m_windowDC.Detach();
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, UINT id, void* param)
{
    if (m_hWnd != nullptr) return FALSE;
    // The values follow the structure's field order, which runs cy, cx, y, x. PreCreateWindow may
    // change them, so the creation below reads cs and not the parameters.
    CREATESTRUCT cs{param, nullptr, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), parent, cy, cx, y, x,
                    static_cast<LONG>(style), windowName, className, exStyle};
    if (!PreCreateWindow(cs)) return FALSE;
    CreatingScope scope(this);
    HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window refused while it was created has been destroyed, and an object that deletes itself
    // when its window goes (a frame) is gone with it: touch no member then.
    if (hwnd == nullptr) return FALSE;
    // Set only for windows made here: one taken over by Attach survives its object.
    m_bOwnsWindow = true;
    return TRUE;
}

void CWnd::HandleCreating(HWND hwnd)
{
    CWnd* wnd = creating;
    // With no CreateEx waiting, the window gets no object and keeps its own procedure.
    if (wnd == nullptr || !wnd->Attach(hwnd)) return;
    creating = nullptr;  // a window created from inside this one's handlers is not this one's
    wnd->m_pfnSuper = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC,
                                                                 reinterpret_cast<LONG_PTR>(&StandardWindowProc)));
}

void CWnd::HandleDestroyed(HWND hwnd)
{
    Temporary().erase(hwnd);
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd == nullptr) return;
    wnd->Detach();
    wnd->m_bOwnsWindow = false;
    wnd->m_pfnSuper = nullptr;
    // Last, because an override may delete the object; no member may be touched after it.
    wnd->PostNcDestroy();
}

LRESULT CWnd::StandardWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    // Detach leaves this procedure installed, so messages can arrive for a window that no longer
    // has an object.
    if (wnd == nullptr) return ::DefWindowProc(hwnd, msg, wParam, lParam);
    CLastMessageScope scope(hwnd, msg, wParam, lParam);
    // The handler may delete wnd, so nothing after this call uses it; the scope restores the
    // record from its own copy.
    return wnd->WindowProc(msg, wParam, lParam);
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(msg, wParam, lParam); }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for a window that was only attached, whose messages then get the system's default
    // processing.
    if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Takes the message as it arrived, so changes a handler made to its own parameters have no
    // effect here.
    const MSG& m = AfxLastSentMessage();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &AfxLastSentMessage(); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return ::SendMessage(m_hWnd, msg, wParam, lParam); }

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return ::PostMessage(m_hWnd, msg, wParam, lParam); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::ValidateRect(const RECT* rect) { ::ValidateRect(m_hWnd, rect); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// The result is the window that held the capture before, not this one.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CDC* CWnd::GetDC()
{
    HDC hdc = ::GetDC(m_hWnd);
    if (hdc == nullptr) return nullptr;
    // One wrapper serves every call. It must let go of an old handle first, since Attach refuses
    // while one is held.
    if (m_windowDC.m_hDC != hdc) {
        m_windowDC.Detach();
        m_windowDC.Attach(hdc);
    }
    return &m_windowDC;
}

int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }

int CWnd::GetWindowText(LPSTR buffer, int maxCount) const { return ::GetWindowText(m_hWnd, buffer, maxCount); }
