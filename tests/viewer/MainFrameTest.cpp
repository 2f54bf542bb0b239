// The viewer's main window made on its own, without a document: its status bar, and what
// happens when the status bar cannot be made.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "VistrelIds.h"
#include "VistrelResources.h"
#include "WinWindow.h"

namespace {

// The status bar's window class, registered before the framework registers it, so that a test
// can make the status bar's window refuse to be created, as a platform out of window resources
// would.
bool g_refuseStatusBars = false;

LRESULT StatusBarClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE && g_refuseStatusBars) return FALSE;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

const bool g_statusBarClassRegistered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &StatusBarClassProc;
    wc.lpszClassName = CStatusBar::kClassName;
    return RegisterClass(&wc) != 0;
}();

class MainFrameCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer_test::EnsureApplication();
        RegisterVistrelResources();
        ASSERT_TRUE(g_statusBarClassRegistered) << "a status bar was made before this test's class";
    }
    void TearDown() override { g_refuseStatusBars = false; }
};

TEST_F(MainFrameCreation, AStatusBarThatCannotBeMadeRefusesTheWindow)
{
    g_refuseStatusBars = true;
    auto* refused = new CMainFrame;
    EXPECT_FALSE(refused->LoadFrame(IDR_MAINFRAME));

    g_refuseStatusBars = false;
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    EXPECT_TRUE(IsWindow(frame->m_wndStatusBar.GetSafeHwnd()));
    frame->DestroyWindow();
}

}  // namespace
