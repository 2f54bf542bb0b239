#pragma once
// Subclassing of windows the view engine does not own. Each CMsgHook hooks one window; hooks of
// the same window form a chain, newest first, ending in the procedure the window had before its
// first hook. HookedWindowProc is the one procedure installed on every hooked window.
#include "CMapPtrToPtr.h"
#include "CObject.h"
#include "CWnd.h"
#include "WinWindow.h"

class CMsgHookMap;

class CMsgHook : public CObject {
    DECLARE_DYNAMIC(CMsgHook)
public:
    CMsgHook() = default;
    // A hook that dies while hooked leaves the chain first, so the map never holds it dangling.
    ~CMsgHook() override;
    CMsgHook(const CMsgHook&) = delete;
    CMsgHook& operator=(const CMsgHook&) = delete;

    // Passes the message on: to the next hook, else to the procedure found at the first hooking.
    // A subclass overrides it and ends by calling this version.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // With a live window: hooks it (leaving any window hooked before) and returns 1. With null:
    // unhooks and returns 1. A window without a live handle is refused with 0.
    virtual BOOL HookWindow(CWnd* wnd);

    BOOL IsHooked() const { return m_hWndHooked != nullptr; }
    CWnd* GetHookedWindow() const { return m_pWndHooked; }
    WNDPROC GetPreviousProc() const { return m_pOldWndProc; }
    CMsgHook* GetNextHook() const { return m_pNext; }
    // The window's handle as the chain knows it: null when not hooked.
    HWND GetHookedHandle() const { return m_hWndHooked; }

protected:
    CWnd* m_pWndHooked = nullptr;    // not owned
    WNDPROC m_pOldWndProc = nullptr;  // the same in every hook of a chain
    CMsgHook* m_pNext = nullptr;      // older hook, not owned
    int m_bEnabled = 1;               // read by subclasses; nothing clears it

private:
    friend class CMsgHookMap;
    void Unhook();

    // The chain is keyed by this handle, not by m_pWndHooked->m_hWnd: the CWnd may have let go
    // of its handle (Detach, or its own death) while the hook still sits in the chain.
    HWND m_hWndHooked = nullptr;
};

// Window handle to the head hook of that window. One per module, made on first use.
class CMsgHookMap : public CMapPtrToPtr {
public:
    static CMsgHookMap& GetInstance();

    void Add(HWND hwnd, CMsgHook* hook);
    // A hook that is not in its window's chain changes nothing.
    void Remove(CMsgHook* hook);
    void RemoveAll(HWND hwnd);
    CMsgHook* Lookup(HWND hwnd) const;
    using CMapPtrToPtr::Lookup;

private:
    CMsgHookMap();
    void Unlink(CMsgHook* head, CMsgHook* hook);
};

LRESULT HookedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
