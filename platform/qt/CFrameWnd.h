#pragma once
// The main window: a QMainWindow with the menu bar, the view in the middle and the status bar,
// and a window of the window table through which commands arrive as WM_COMMAND. Commands are
// routed to the active view (and its document), then to the frame, then to the application.
// Items whose command nobody handles are shown disabled. Hovering a menu item shows its prompt
// (the first line of the string with the command's identifier) in the status bar.
#include <map>
#include <memory>
#include <vector>

#include "AfxResources.h"
#include "CCmdTarget.h"
#include "CWnd.h"

class CDocument;
class CStatusBar;
class CView;
class FrameWidget;
class QAction;
class QMainWindow;
class QMenu;
struct CCreateContext;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

class CFrameWnd : public CWnd, public CCmdTarget {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static constexpr const char* kFrameClassName = "AfxFrame";

    CFrameWnd();
    ~CFrameWnd() override;

    // Loads menu, accelerators and title of the resource and creates the window; the view is
    // made from the context during creation. False when creation failed (the frame is then gone).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    // WM_CREATE: makes the client (the view). -1 refuses the creation.
    virtual int OnCreate(CREATESTRUCT* cs);
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    virtual void OnClose();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    CFrameWnd* AsFrameWnd() override { return this; }

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view) { m_pActiveView = view; }
    virtual CDocument* GetActiveDocument();
    // Runs the initial update of the views and shows the frame with the document's title.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void OnUpdateFrameTitle();
    const CString& GetTitle() const { return m_strTitle; }

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    BOOL HasCommandHandler(UINT id) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Accelerator translation of a key message: true when a command was found (and sent
    // unless disabled).
    BOOL PreTranslateMessage(const MSG& msg);
    BOOL TranslateKey(UINT virtualKey, BYTE modifiers);

    virtual void GetMessageString(UINT id, CString& text) const;
    void SetMessageText(LPCSTR text);
    void SetMessageText(UINT id);
    void OnMenuSelect(UINT id);
    void OnExitMenu();

    void ShowWindow(int command);
    // Files dropped on the frame are opened as documents.
    void DragAcceptFiles(BOOL accept = TRUE);
    BOOL m_bAutoMenuEnable = TRUE;

    // The status bar with AFX_IDW_STATUS_BAR, null before it was made.
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    void AttachStatusBar(CStatusBar* bar);
    void DetachStatusBar(CStatusBar* bar);

    // The widgets behind the frame, for the toolkit's use and for tests.
    QMainWindow* Widget() const;
    QAction* FindMenuItem(UINT id) const;
    // Brings every menu item up to date (enabled, checked, text) as opening its menu would.
    void UpdateMenuItems();

private:
    void BuildMenuBar(const MenuTemplate& menu);
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    void UpdateMenu(QMenu* menu);
    void UpdateRecentFiles(QMenu* menu);
    void HostView(CView* view);
    void OnUpdateStatusBarMenu(CCmdUI* ui);
    void OnToggleStatusBar();

    std::unique_ptr<FrameWidget> m_widget;
    CCreateContext* m_pCreateContext = nullptr;
    CView* m_pActiveView = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    AcceleratorTable m_accelerators;
    CString m_strTitle;
    std::map<UINT, QAction*> m_actions;
    QAction* m_recentAnchor = nullptr;
    std::vector<QAction*> m_recentActions;
};
