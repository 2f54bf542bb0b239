#pragma once
// The class library's window object: a CObject that wraps one HWND. A window has at most one
// permanent CWnd (made by CreateEx or Attach); FromHandle hands out a temporary one for a window
// that has none, owned by the library until the window dies. When a window dies its permanent
// CWnd is detached, so m_hWnd never outlives the handle.
#include "CDC.h"
#include "CObject.h"
#include "WinWindow.h"

class CFrameWnd;

class CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    // Destroys the window when this object created it; otherwise only lets go of the handle.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Fails for a dead handle, while this object holds a handle, or when the window already
    // has a permanent object.
    BOOL Attach(HWND hwnd);
    HWND Detach();

    // Creates the window with this object as its permanent one. Messages reach WindowProc from
    // WM_NCCREATE on; the class's procedure is kept and called by DefWindowProc.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, UINT id, void* param = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called once the window has died and this object was detached from it.
    virtual void PostNcDestroy() {}
    // The frame window this object is, if any: views find their frame without knowing the
    // toolkit that makes frames.
    virtual CFrameWnd* AsFrameWnd() { return nullptr; }

    // The default processing of the message being handled now.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void ValidateRect(const RECT* rect);
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* GetParent() const;
    // The window's own device context, wrapped; valid while the window lives.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int maxCount) const;

    // The window layer calls these around a window's life; not for other callers.
    static void HandleCreating(HWND hwnd);
    static void HandleDestroyed(HWND hwnd);

    HWND m_hWnd = nullptr;

private:
    static LRESULT StandardWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    WNDPROC m_pfnSuper = nullptr;  // the class's procedure, for windows made by CreateEx
    bool m_bOwnsWindow = false;
    CDC m_windowDC;
};

// The record of the message being handled on this thread, as window procedures of the class
// library see it. The scope fills it for one message and restores the outer one on leaving,
// also when the handler throws.
MSG& AfxLastSentMessage();

class CLastMessageScope {
public:
    CLastMessageScope(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    ~CLastMessageScope();
    CLastMessageScope(const CLastMessageScope&) = delete;
    CLastMessageScope& operator=(const CLastMessageScope&) = delete;

private:
    MSG m_saved;
};
