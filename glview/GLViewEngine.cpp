#include "GLViewEngine.h"

#include "MessageSink.h"

CGLViewEngine::CGLViewEngine() : m_depthRange(0.0, 0.0), m_renderDC(this) {}

// The context is not released here: the host releases it while its window still lives.
CGLViewEngine::~CGLViewEngine() = default;

void CGLViewEngine::GetViewVolume(CViewVolume& out) { out.Assign(m_viewVolume); }

HWND CGLViewEngine::WindowHandle() const
{
    return m_pWnd != nullptr ? m_pWnd->GetSafeHwnd() : nullptr;
}

// A host that attaches a new engine to a window before it lets the old one go expects to see
// the new one's model: an older engine behind it would otherwise paint over it.
bool CGLViewEngine::IsBehindNewerEngine() const
{
    if (!IsHooked()) return false;
    for (const CMsgHook* hook = CMsgHookMap::GetInstance().Lookup(GetHookedHandle()); hook != nullptr && hook != this;
         hook = hook->GetNextHook()) {
        if (dynamic_cast<const CGLViewEngine*>(hook) != nullptr) return true;
    }
    return false;
}

void CGLViewEngine::RedrawWindow()
{
    HWND hwnd = WindowHandle();
    if (!IsWindow(hwnd)) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// The window's caller (a host's SendMessage, the back end's event loop) cannot take an
// exception from a draw, a model update or a mesh: it ends here, told to the message sink.
LRESULT CGLViewEngine::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = WindowHandle();
    try {
        if (m_nHostKind == kHostWindowedControl || m_nHostKind == kHostWindowlessControl)
            return HandleControlMessage(msg, wParam, lParam);
        return HandleMessage(msg, wParam, lParam);
    } catch (...) {
        win::ReportCurrentException(hwnd, msg);
        return 0;
    }
}

LRESULT CGLViewEngine::HandleControlMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pOwner == nullptr) return HandleMessage(msg, wParam, lParam);
    IUnknown* owner = m_pOwner;
    owner->AddRef();
    struct Hold {
        IUnknown* owner;
        ~Hold() { owner->Release(); }
    } hold{owner};
    return HandleMessage(msg, wParam, lParam);
}

// The engine leaves the chain in ReleaseGL, so the next hook and the previous procedure are
// taken first; the destruction is then passed on, so hooks and procedures behind the engine
// still see it.
void CGLViewEngine::PassOnDestroy(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    CMsgHook* next = m_pNext;
    WNDPROC previous = m_pOldWndProc;
    HWND hwnd = m_pWndHooked != nullptr ? m_pWndHooked->GetSafeHwnd() : nullptr;
    ReleaseGL();
    if (next != nullptr)
        result = next->WindowProc(WM_DESTROY, wParam, lParam);
    else if (previous != nullptr)
        result = CallWindowProc(previous, hwnd, WM_DESTROY, wParam, lParam);
}

bool CGLViewEngine::DispatchMouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const UINT flags = static_cast<UINT>(wParam);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(flags, x, y); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, x, y); return true;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, x, y); return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnButtonUp(wParam, lParam); return true;
    default: return false;
    }
}

LRESULT CGLViewEngine::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!m_bEnabled) return CMsgHook::WindowProc(msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: {
        LRESULT result = 0;
        PassOnDestroy(wParam, lParam, result);
        return result;
    }
    case WM_SIZE: OnSize(wParam, lParam); break;
    case WM_PAINT:
        if (!IsBehindNewerEngine()) OnPaint();
        break;
    case WM_GLVIEW_NEWMODEL: OnNewModel(wParam, lParam); break;
    case WM_GLVIEW_MODELUPDATED: OnModelUpdated(wParam, lParam); break;
    default: DispatchMouse(msg, wParam, lParam); break;
    }
    return CMsgHook::WindowProc(msg, wParam, lParam);
}
