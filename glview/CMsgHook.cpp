#include "CMsgHook.h"

IMPLEMENT_DYNAMIC(CMsgHook, CWnd)

namespace {

constexpr UINT kHookMapHashSize = 10;

void* Key(HWND hwnd) { return static_cast<void*>(hwnd); }

}  // namespace

CMsgHook::~CMsgHook()
{
    if (IsHooked()) Unhook();
}

void CMsgHook::Unhook()
{
    CMsgHookMap::GetInstance().Remove(this);
    m_pWndHooked = nullptr;
    m_hWndHooked = nullptr;
    m_pOldWndProc = nullptr;
    m_pNext = nullptr;
}

BOOL CMsgHook::HookWindow(CWnd* wnd)
{
    if (wnd == nullptr) {
        if (IsHooked()) Unhook();
        return TRUE;
    }
    HWND hwnd = wnd->GetSafeHwnd();
    if (!IsWindow(hwnd)) return FALSE;
    // Hooking again without unhooking would link this hook into two chains, or into its own.
    if (IsHooked()) Unhook();
    CMsgHookMap::GetInstance().Add(hwnd, this);
    m_pWndHooked = wnd;
    m_hWndHooked = hwnd;
    return TRUE;
}

LRESULT CMsgHook::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext != nullptr) return m_pNext->WindowProc(msg, wParam, lParam);
    if (!IsHooked()) return 0;
    return CallWindowProcA(m_pOldWndProc, m_hWndHooked, msg, wParam, lParam);
}

CMsgHookMap::CMsgHookMap() { InitHashTable(kHookMapHashSize); }

CMsgHookMap& CMsgHookMap::GetInstance()
{
    static CMsgHookMap map;
    return map;
}

CMsgHook* CMsgHookMap::Lookup(HWND hwnd) const
{
    void* head = nullptr;
    return CMapPtrToPtr::Lookup(Key(hwnd), head) ? static_cast<CMsgHook*>(head) : nullptr;
}

void CMsgHookMap::Add(HWND hwnd, CMsgHook* hook)
{
    CMsgHook* older = Lookup(hwnd);
    hook->m_pNext = older;
    SetAt(Key(hwnd), hook);
    if (older != nullptr) {
        hook->m_pOldWndProc = older->m_pOldWndProc;
        return;
    }
    // A failure leaves a null previous procedure, which passing on treats as "no procedure".
    hook->m_pOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookedWindowProc)));
}

void CMsgHookMap::Remove(CMsgHook* hook)
{
    if (hook == nullptr) return;
    HWND hwnd = hook->m_hWndHooked;
    CMsgHook* head = Lookup(hwnd);
    if (head == nullptr) return;
    if (head != hook) {
        Unlink(head, hook);
        return;
    }
    if (hook->m_pNext != nullptr) {
        SetAt(Key(hwnd), hook->m_pNext);
    } else {
        RemoveKey(Key(hwnd));
        SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(hook->m_pOldWndProc));
    }
    hook->m_pNext = nullptr;
}

void CMsgHookMap::Unlink(CMsgHook* head, CMsgHook* hook)
{
    for (CMsgHook* p = head; p->m_pNext != nullptr; p = p->m_pNext) {
        if (p->m_pNext == hook) {
            p->m_pNext = hook->m_pNext;
            hook->m_pNext = nullptr;  // a removed hook must not pass messages into the chain
            return;
        }
    }
}

void CMsgHookMap::RemoveAll(HWND hwnd)
{
    while (CMsgHook* head = Lookup(hwnd)) {
        head->HookWindow(nullptr);
        // An override of HookWindow that does not unhook must not keep this loop going.
        if (Lookup(hwnd) == head) head->Unhook();
    }
}

LRESULT HookedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CLastMessageScope lastMessage(hwnd, msg, wParam, lParam);
    CMsgHookMap& map = CMsgHookMap::GetInstance();
    CMsgHook* head = map.Lookup(hwnd);
    // Reached only through a procedure saved while a hook existed and called after the last
    // hook left; there is no chain to pass to.
    if (head == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        WNDPROC original = head->GetPreviousProc();
        map.RemoveAll(hwnd);
        return CallWindowProcA(original, hwnd, msg, wParam, lParam);
    }
    return head->WindowProc(msg, wParam, lParam);
}
