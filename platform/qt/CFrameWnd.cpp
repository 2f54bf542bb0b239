/*
 * Runs a main window as a pair: an entry in the window table that receives messages, and a Qt
 * widget that shows the menus, the view and the status bar. LoadFrame reads the resources and then
 * creates the window, and WM_CREATE builds the view before that call returns. Menu picks and
 * accelerators both become WM_COMMAND, which OnCommand first checks for a disabled state and then
 * routes through OnCmdMsg. The same route answers the state queries that refresh a menu as it
 * opens. The frame lives on the heap and deletes itself in PostNcDestroy.
 */
#include "CFrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QThread>
#include <QStatusBar>

#include "CDocument.h"
#include "CRecentFileList.h"
#include "CStatusBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "DevicePixels.h"
#include "FrameWidget.h"
#include "Latin1Text.h"
#include "QtWindowBackend.h"
#include "Utf8Text.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {

// The first size of a frame, in logical pixels: as large to the eye on a screen of any density.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// Goes in the high word of WM_COMMAND's wParam, where menu picks put 0. Command 100 sent by a key
// is 0x00010064, and OnCommand's LOWORD gives 100 either way.
constexpr WPARAM kFromAccelerator = 1;
constexpr char kRecentFilePlaceholder[] = "Recent File";

UINT CommandOf(const QAction* action) { return action->data().toUInt(); }

}  // namespace

CFrameWnd::CFrameWnd() : m_widget(std::make_unique<FrameWidget>(*this))
{
    TheQtWindowBackend().HostInWidget(kFrameClassName);
    MapCommand(ID_VIEW_STATUS_BAR, [this] { OnToggleStatusBar(); });
    MapUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { OnUpdateStatusBarMenu(ui); });
}

CFrameWnd::~CFrameWnd()
{
    // The widget may be in the middle of one of its own event handlers (a close).
    if (m_widget) {
        m_widget->hide();
        m_widget.release()->deleteLater();
    }
}

QMainWindow* CFrameWnd::Widget() const { return m_widget.get(); }

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!AfxRegisterFrameworkClass(kFrameClassName, CS_DBLCLKS))
        return FALSE;
    CString title;
    if (AfxLoadString(resourceId, title)) {
        // Only the first field is the title: for "Editor\nText" the newline is at 6, and Left(6)
        // keeps "Editor".
        const int newline = title.Find('\n');
        m_strTitle = newline >= 0 ? title.Left(newline) : title;
    }
    if (const MenuTemplate* menu = AfxResources().FindMenu(resourceId))
        BuildMenuBar(*menu);
    if (const AcceleratorTable* table = AfxResources().FindAccelerators(resourceId))
        m_accelerators = *table;
    // CreateEx sends WM_CREATE before it returns, and OnCreate can reach the context only through
    // this member. It points at the caller's object, so it is cleared once creation succeeds;
    // after a failure no member may be touched.
    m_pCreateContext = context;
    const QSize size = DeviceSizeOnScreen(QSize(kDefaultWidth, kDefaultHeight));
    const BOOL created = CreateEx(0, kFrameClassName, m_strTitle, style, 0, 0, size.width(), size.height(),
                                  parent ? parent->GetSafeHwnd() : nullptr, 0);
    if (!created) return FALSE;  // the refused frame has deleted itself
    m_pCreateContext = nullptr;
    return TRUE;
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_UPDATEFRAMETITLE:
        OnUpdateFrameTitle();
        return 0;
    default:
        return CWnd::WindowProc(msg, wParam, lParam);
    }
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    if (CWnd::Default() == -1)
        return -1;
    // LoadFrame passed a size in device pixels, but Qt widgets are sized in logical ones. At a
    // ratio of 1.5, the 1200 by 900 in cs comes back to 800 by 600.
    m_widget->resize(LogicalSizeOf(*m_widget, QSize(cs->cx, cs->cy)));
    m_widget->setWindowTitle(Latin1Text(m_strTitle.str()));
    return OnCreateClient(cs, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CObject* object = context->m_pNewViewClass->CreateObject();
    // A class that is not a view leaves the cast null; the object is then deleted through its
    // CObject pointer, which also copes with null.
    auto* view = dynamic_cast<CView*>(object);
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    RECT client{};
    GetClientRect(&client);
    // A view whose window fails has deleted itself with it.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id, context))
        return nullptr;
    HostView(view);
    if (m_pActiveView == nullptr)
        m_pActiveView = view;
    return view;
}

void CFrameWnd::HostView(CView* view)
{
    QWindow* native = TheQtWindowBackend().NativeWindow(view->GetSafeHwnd());
    // Without a native window the host gets null content. setCentralWidget replaces any earlier
    // central widget, so the frame shows one view at a time.
    QWidget* content = native != nullptr ? QWidget::createWindowContainer(native) : nullptr;
    m_widget->setCentralWidget(new ViewHost(view->GetSafeHwnd(), content));
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // Cleared before the delete below, so that the application is not left pointing at a freed
        // frame.
        app->m_pMainWnd = nullptr;
        // Only a running loop is ended: an exit without one would end the next loop at once.
        if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    }
    delete this;
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    // A false from SaveModified keeps the window open, so the question has to come before anything
    // is closed. DestroyWindow comes last because PostNcDestroy deletes the frame.
    if (document != nullptr && !document->SaveModified())
        return;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
        app->CloseAllDocuments();
    DestroyWindow();
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (m_pActiveView != nullptr)
        m_pActiveView->OnInitialUpdate();
    (void)document;
    OnUpdateFrameTitle();
    if (makeVisible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    // A document titled "a.txt" in a frame titled "Editor" gives "a.txt - Editor".
    const CString title = document != nullptr ? document->GetTitle() + " - " + m_strTitle : m_strTitle;
    SetWindowText(title);
    // The document's title is its file's name.
    m_widget->setWindowTitle(Utf8Text(title.str()));
}

void CFrameWnd::ShowWindow(int command)
{
    m_widget->setVisible(command != SW_HIDE);
}

void CFrameWnd::DragAcceptFiles(BOOL accept) { m_widget->setAcceptDrops(accept != FALSE); }

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    // The first target to handle the command ends the search, so a view or its document can
    // override the frame, and the frame the application. HasCommandHandler has to cover the same
    // targets.
    if (m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(id, code, ui))
        return TRUE;
    if (DispatchOwn(id, code, ui))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, ui);
}

BOOL CFrameWnd::HasCommandHandler(UINT id)
{
    if (m_pActiveView != nullptr && m_pActiveView->HasCommandHandler(id))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return HasOwnHandler(id) || (app != nullptr && app->HasCommandHandler(id));
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    // A command whose item is disabled does not run, whatever sent it.
    CCmdUI state(id);
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    // TRUE reports the disabled command as dealt with, so the sender does not take it for one that
    // nobody handles.
    if (!state.m_bEnabled)
        return TRUE;
    return OnCmdMsg(id, CN_COMMAND, nullptr);
}

BOOL CFrameWnd::PreTranslateMessage(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return FALSE;
    return TranslateKey(static_cast<UINT>(msg.wParam),
                        AcceleratorModifiers(TheQtWindowBackend().KeyModifiers()));
}

BOOL CFrameWnd::TranslateKey(UINT virtualKey, BYTE modifiers)
{
    // An id of 0 means that no accelerator matched, and the FALSE lets the key go on as ordinary
    // input.
    const UINT id = virtualKey != 0 ? TranslateAccelerator(m_accelerators, virtualKey, modifiers) : 0;
    if (id == 0)
        return FALSE;
    // An accelerator of a disabled item is swallowed, as its menu item would be.
    CCmdUI state(id);
    state.DoUpdate(this, m_bAutoMenuEnable);
    if (state.m_bEnabled)
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), static_cast<int>(kFromAccelerator)), 0);
    return TRUE;
}

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    AfxLoadString(id, text);
    const int newline = text.Find('\n');
    if (newline >= 0)
        text = text.Left(newline);
}

void CFrameWnd::SetMessageText(LPCSTR text)
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString text;
    GetMessageString(id, text);
    SetMessageText(text);
}

void CFrameWnd::OnMenuSelect(UINT id) { SetMessageText(id); }

void CFrameWnd::OnExitMenu() { SetMessageText(AFX_IDS_IDLEMESSAGE); }

void CFrameWnd::AttachStatusBar(CStatusBar* bar)
{
    m_pStatusBar = bar;
    m_widget->setStatusBar(bar->Widget());
    // Comes after the pointer is set, since SetMessageText drops its text while there is no bar.
    OnExitMenu();
}

void CFrameWnd::DetachStatusBar(CStatusBar* bar)
{
    // A bar that has already been replaced must not clear the pointer to its successor.
    if (m_pStatusBar == bar)
        m_pStatusBar = nullptr;
}

void CFrameWnd::OnUpdateStatusBarMenu(CCmdUI* ui)
{
    if (m_pStatusBar == nullptr) {
        ui->m_bContinueRouting = TRUE;
        return;
    }
    ui->SetCheck(m_pStatusBar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnToggleStatusBar()
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->ShowBar(!m_pStatusBar->IsVisible());
}

void CFrameWnd::BuildMenuBar(const MenuTemplate& menu)
{
    QMenuBar* bar = m_widget->menuBar();
    for (const MenuItem& popup : menu) {
        QMenu* sub = bar->addMenu(Latin1Text(popup.text));
        AddMenuItems(sub, popup.popup);
    }
}

void CFrameWnd::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (!item.popup.empty()) {
            AddMenuItems(menu->addMenu(Latin1Text(item.text)), item.popup);
        } else {
            QAction* action = menu->addAction(Latin1Text(item.text));
            action->setData(item.id);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, m_widget.get(), [this, id] {
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
            });
            QObject::connect(action, &QAction::hovered, m_widget.get(), [this, id] { OnMenuSelect(id); });
            m_actions[id] = action;
            if (id == ID_FILE_MRU_FILE1)
                m_recentAnchor = action;
        }
    }
    QObject::connect(menu, &QMenu::aboutToShow, m_widget.get(), [this, menu] { UpdateMenu(menu); });
    QObject::connect(menu, &QMenu::aboutToHide, m_widget.get(), [this] { OnExitMenu(); });
}

QAction* CFrameWnd::FindMenuItem(UINT id) const
{
    auto it = m_actions.find(id);
    // The placeholder and the first recent file share ID_FILE_MRU_FILE1. While files are listed
    // the placeholder is hidden, so the search goes on to m_recentActions and returns the real
    // entry; a hidden item is the last resort.
    if (it != m_actions.end() && it->second->isVisible())
        return it->second;
    for (QAction* action : m_recentActions)
        if (CommandOf(action) == id)
            return action;
    return it != m_actions.end() ? it->second : nullptr;
}

void CFrameWnd::UpdateMenuItems()
{
    for (QMenu* menu : m_widget->menuBar()->findChildren<QMenu*>())
        UpdateMenu(menu);
}

void CFrameWnd::UpdateMenu(QMenu* menu)
{
    // Rebuilding comes first, so that the loop below reads the action list with the new entries
    // and updates them too.
    if (m_recentAnchor != nullptr && menu->actions().contains(m_recentAnchor))
        UpdateRecentFiles(menu);
    for (QAction* action : menu->actions()) {
        const UINT id = CommandOf(action);
        // The placeholder is skipped so that it stays disabled, as UpdateRecentFiles left it, even
        // if its id has a handler.
        if (id == 0 || action->menu() != nullptr || action == m_recentAnchor)
            continue;
        CCmdUI ui(id);
        ui.DoUpdate(this, m_bAutoMenuEnable);
        action->setEnabled(ui.m_bEnabled);
        if (ui.m_bCheckChanged) {
            // Qt ignores setChecked on an action that is not checkable, so the order matters.
            // Items whose handler sets no check stay plain.
            action->setCheckable(true);
            action->setChecked(ui.m_nCheck != 0);
        }
        if (ui.m_bTextChanged)
            action->setText(Latin1Text(ui.m_strText));
    }
}

void CFrameWnd::UpdateRecentFiles(QMenu* menu)
{
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app != nullptr ? app->m_pRecentFileList : nullptr;
    const int count = list != nullptr ? list->GetCount() : 0;
    m_recentAnchor->setVisible(count == 0);
    m_recentAnchor->setEnabled(false);
    m_recentAnchor->setText(kRecentFilePlaceholder);
    for (int i = 0; i < count; ++i) {
        auto* action = new QAction(Utf8Text(list->GetMenuText(i).str()), menu);
        // The ids run on from the first: entry i = 2 gets ID_FILE_MRU_FILE1 + 2. CRecentFileList
        // holds no more entries than the id range has room for, so the last stays within
        // ID_FILE_MRU_LAST.
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        action->setData(id);
        QObject::connect(action, &QAction::triggered, m_widget.get(), [this, id] {
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
        });
        // Each entry goes in just before the placeholder, so they keep the list's order, newest
        // first.
        menu->insertAction(m_recentAnchor, action);
        m_recentActions.push_back(action);
    }
}
