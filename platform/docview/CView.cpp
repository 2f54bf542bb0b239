/*
 * Ties a window to a document: Create adds the view to the document and then makes the window, and
 * the destructor takes the view off again. WM_PAINT goes through OnPaint to the subclass's OnDraw,
 * while OnUpdate only invalidates the window for a later paint. Commands try the view first, then
 * its document.
 */
#include "CView.h"

#include "CDocument.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BOOL AfxRegisterFrameworkClass(LPCSTR className, UINT style)
{
    WNDCLASS existing{};
    // A name that is already registered counts as success, and the style passed in then has no
    // effect on the existing class.
    if (GetClassInfo(nullptr, className, &existing))
        return TRUE;
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = className;
    return RegisterClass(&wc) != 0;
}

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

HWND CView::GetParentFrameHandle() const
{
    // The climb passes over parents that are not frames, so a view nested in other windows still
    // finds its frame.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h))
        if (CWnd* wnd = CWnd::FromHandlePermanent(h); wnd != nullptr && wnd->AsFrameWnd() != nullptr)
            return h;
    return nullptr;
}

CFrameWnd* CView::GetParentFrame() const
{
    HWND frame = GetParentFrameHandle();
    return frame != nullptr ? CWnd::FromHandlePermanent(frame)->AsFrameWnd() : nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        if (!AfxRegisterFrameworkClass(kDefaultClassName, CS_DBLCLKS))
            return FALSE;
        cs.lpszClass = kDefaultClassName;
    }
    return TRUE;
}

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context)
{
    // The view joins the document before its window exists, so code run during creation already
    // finds it listed. If creation fails, the view's destructor removes it.
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    return CreateEx(0, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr, id);
}

LRESULT CView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        OnPaint();
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CView::OnPaint()
{
    PAINTSTRUCT ps{};
    BeginPaint(m_hWnd, &ps);
    OnDraw(GetDC());
    EndPaint(m_hWnd, &ps);
}

void CView::PostNcDestroy()
{
    // The frame's views belong to their windows, as on the platform.
    delete this;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    if (DispatchOwn(id, code, ui))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, ui);
}

BOOL CView::HasCommandHandler(UINT id)
{
    return HasOwnHandler(id) || (m_pDocument != nullptr && m_pDocument->HasCommandHandler(id));
}
