// Commands from menus and accelerators: routed view, document, frame, application; items of
// commands that nobody handles are disabled; update handlers check and disable.
#include <QAction>
#include <QKeyEvent>
#include <QStatusBar>

#include <set>

#include "FrameworkTestSupport.h"

using namespace fw;

namespace {

// Does what a click on the menu item does. A missing item fails the test, but ASSERT_NE leaves
// only this helper, so the caller runs on.
void Trigger(CFrameWnd* frame, UINT id)
{
    QAction* action = frame->FindMenuItem(id);
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
}

}  // namespace

TEST_F(FrameworkTest, MenuCommandsReachTheFirstTargetThatHandlesThem)
{
    struct Case {
        UINT id;
        // The handlers that must have run, in order, as "target:command".
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {ID_VIEW_ONLY, {"view:view-only"}},
        {ID_DOC_ONLY, {"doc:doc-only"}},
        {ID_BOTH, {"view:both"}},
        {ID_APP_ONLY, {"app:app-only"}},
        {ID_CHECKED, {"view:checked"}},
    };
    for (const Case& c : cases) {
        // Each row starts with an empty record, or it would also see the commands of the rows
        // before it.
        Ran().clear();
        Trigger(Frame(), c.id);
        EXPECT_EQ(Ran(), c.ran) << c.id;
    }
}

TEST_F(FrameworkTest, MenuItemsShowWhetherAndHowTheirCommandsRun)
{
    // Enabled and checked states are brought up to date by this call, so it must come before they
    // are read.
    Frame()->UpdateMenuItems();
    struct Case {
        UINT id;
        bool enabled;
        bool checked;
    };
    // ID_NOBODY is disabled because no target handles it, ID_BLOCKED because an update handler
    // says so. ID_CHECKED and the status bar command are both enabled and checked.
    const Case cases[] = {
        {ID_VIEW_ONLY, true, false}, {ID_DOC_ONLY, true, false}, {ID_APP_ONLY, true, false},
        {ID_NOBODY, false, false},   {ID_CHECKED, true, true},   {ID_BLOCKED, false, false},
        {ID_FILE_NEW, true, false},  {ID_FILE_SAVE, true, false}, {ID_VIEW_STATUS_BAR, true, true},
    };
    for (const Case& c : cases) {
        QAction* action = Frame()->FindMenuItem(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(action->isChecked(), c.checked) << c.id;
    }
}

TEST_F(FrameworkTest, DisabledCommandsDoNotRunWhateverSendsThem)
{
    // Sent straight to the frame, past the menu item whose disabled state would stop a click, so
    // the routing itself must refuse it. The second message proves that commands sent this way do
    // run.
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(ID_BLOCKED), 0), 0);
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(ID_VIEW_ONLY), 0), 0);
    EXPECT_EQ(Ran(), std::vector<std::string>{"view:view-only"});
}

TEST_F(FrameworkTest, StatusBarCommandHidesAndShowsTheBar)
{
    ASSERT_NE(Frame()->GetStatusBar(), nullptr);
    EXPECT_TRUE(Frame()->GetStatusBar()->IsVisible());
    Trigger(Frame(), ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame()->GetStatusBar()->IsVisible());
    // The bar is already hidden, but the check mark follows only when the items are updated.
    Frame()->UpdateMenuItems();
    EXPECT_FALSE(Frame()->FindMenuItem(ID_VIEW_STATUS_BAR)->isChecked());
    Trigger(Frame(), ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(Frame()->GetStatusBar()->IsVisible());
}

TEST(Accelerators, TranslateExactlyTheirKeyAndModifiers)
{
    // Two entries share VK_F6 and differ only in Shift, so a match on the key alone would pick the
    // wrong command.
    const AcceleratorTable table = {{FVIRTKEY | FCONTROL, 'N', 57600},
                                    {FVIRTKEY | FSHIFT, VK_F6, 57681},
                                    {FVIRTKEY, VK_F6, 57680},
                                    {FVIRTKEY | FALT, VK_BACK, 57643}};
    struct Case {
        UINT key;
        BYTE modifiers;
        UINT command;
    };
    // A result of 0 means that no entry fits. Ctrl+Shift+N finds nothing although Ctrl+N is in the
    // table: an extra modifier counts against a match just as a missing one does.
    const Case cases[] = {
        {'N', FCONTROL, 57600},       {'N', 0, 0},          {'N', FCONTROL | FSHIFT, 0},
        {VK_F6, 0, 57680},            {VK_F6, FSHIFT, 57681}, {VK_BACK, FALT, 57643},
        {VK_BACK, 0, 0},              {'O', FCONTROL, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateAccelerator(table, c.key, c.modifiers), c.command) << c.key << " " << int(c.modifiers);
}

TEST_F(FrameworkTest, AcceleratorKeysOfTheFrameRunTheirCommands)
{
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the record and the accepted state can be
    // checked at once.
    QApplication::sendEvent(Frame()->Widget(), &f6);
    QKeyEvent shiftF6(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);  // a disabled command
    QApplication::sendEvent(Frame()->Widget(), &shiftF6);
    // Both keys were sent, yet only the plain F6 left an entry.
    EXPECT_EQ(Ran(), std::vector<std::string>{"view:view-only"});
    EXPECT_TRUE(f6.isAccepted());
}

TEST_F(FrameworkTest, AcceleratorForFileNewKeepsTheFrameAndRenewsTheDocument)
{
    TestView* view = View();
    // The view has been updated before this test begins, so the count is compared with its earlier
    // value and not with 1.
    const int updates = view->initialUpdates;
    Doc()->text = "kept?";
    QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    QApplication::sendEvent(Frame()->Widget(), &ctrlN);
    // The same pointer shows that the view was kept and given the renewed document, not replaced.
    EXPECT_EQ(View(), view);
    EXPECT_EQ(view->initialUpdates, updates + 1);
    EXPECT_EQ(Doc()->text.str(), "");  // this document clears its contents on New
    EXPECT_EQ(Doc()->GetTitle().str(), "Untitled");
}

TEST_F(FrameworkTest, HoveredItemsShowTheirPromptAndClosingMenusTheIdleText)
{
    CStatusBar* bar = Frame()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPaneText(0).str(), "Ready");
    Frame()->FindMenuItem(ID_VIEW_ONLY)->hover();
    EXPECT_EQ(bar->GetPaneText(0).str(), "Only the view");  // the first line of the string
    Frame()->FindMenuItem(ID_DOC_ONLY)->hover();
    EXPECT_EQ(bar->GetPaneText(0).str(), "Only the document");
    Frame()->FindMenuItem(ID_NOBODY)->hover();
    // An empty text takes the place of the previous prompt, so the document's text does not linger
    // under another item.
    EXPECT_EQ(bar->GetPaneText(0).str(), "");
    // Closing the menu brings back the idle text; hovering alone never does in this test.
    Frame()->OnExitMenu();
    EXPECT_EQ(bar->GetPaneText(0).str(), "Ready");
}

TEST_F(FrameworkTest, StatusBarShowsEachLockIndicatorOnlyWhileItsKeyIsOn)
{
    CStatusBar* bar = Frame()->GetStatusBar();
    // Pane 0 is for messages; panes 1 to 3 show Caps Lock, Num Lock and Scroll Lock, in that
    // order.
    ASSERT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->GetItemID(1), ID_INDICATOR_CAPS);
    EXPECT_EQ(Frame()->Widget()->statusBar(), bar->Widget());
    // Off screen no key is on.
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(bar->GetPaneText(pane).str(), "") << pane;

    struct Case {
        std::set<UINT> on;
        const char* caps;
        const char* num;
        const char* scroll;
    };
    // The rows build on each other, as the bar is not reset between them. The last one follows a
    // row with all three keys on, so it proves that each pane is emptied again.
    const Case cases[] = {
        {{ID_INDICATOR_CAPS}, "CAP", "", ""},
        {{ID_INDICATOR_NUM, ID_INDICATOR_SCRL}, "", "NUM", "SCRL"},
        {{ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}, "CAP", "NUM", "SCRL"},
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        // The bar asks this function about the state of each key, so the table can play the
        // keyboard.
        bar->UpdateIndicators([&](UINT id) { return c.on.count(id) != 0; });
        // The message pane must not change when the indicators do.
        EXPECT_EQ(bar->GetPaneText(0).str(), "Ready");
        EXPECT_EQ(bar->GetPaneText(1).str(), c.caps);
        EXPECT_EQ(bar->GetPaneText(2).str(), c.num);
        EXPECT_EQ(bar->GetPaneText(3).str(), c.scroll);
    }
}

TEST_F(FrameworkTest, FrameTitleJoinsDocumentAndTemplateTitles)
{
    // The frame's own title is the template's alone; only the window caption puts the document's
    // title in front, joined by " - ".
    EXPECT_EQ(Frame()->GetTitle().str(), "Test View");
    EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "Untitled - Test View");
}
