#pragma once
// A window that shows a document. The frame creates it from its runtime class; its window is a
// child of the frame in the window table, shown inside the frame by a native window of its own
// when a toolkit back end is installed.
#include "CCmdTarget.h"
#include "CWnd.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;

// What a frame needs to make its view and tie it to a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd, public CCmdTarget {
    DECLARE_DYNAMIC(CView)
public:
    // The class that views get unless PreCreateWindow names another.
    static constexpr const char* kDefaultClassName = "AfxFrameOrView42";

    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    // The window of that frame, null when the view is in none.
    HWND GetParentFrameHandle() const;

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    BOOL HasCommandHandler(UINT id) override;

    CDocument* m_pDocument = nullptr;

protected:
    CView() = default;
    virtual void OnPaint();
};

// Registers a window class once (by name) with the given procedure-less style; true when the
// class exists afterwards.
BOOL AfxRegisterFrameworkClass(LPCSTR className, UINT style);
