// A headless run inside Qt's event loop: no native windows, yet posted messages, paints and
// WM_QUIT of the window layer are dispatched from Qt's loop, the only one that runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "FrameworkTestSupport.h"
#include "PlatformBackends.h"
#include "QtWindowBackend.h"

namespace {

std::vector<std::pair<UINT, WPARAM>>& Seen()
{
    static std::vector<std::pair<UINT, WPARAM>> seen;
    return seen;
}

LRESULT SeeingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT || msg >= WM_USER)
        Seen().emplace_back(msg, wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class HeadlessQtLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::EnsureApplication();
        ASSERT_EQ(InstallPlatformBackends(BackendKind::Headless), BackendKind::Headless);
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = SeeingProc;
            wc.lpszClassName = "SeeingWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindow("SeeingWindow", "", WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Creation leaves nothing to paint; start from an empty record.
        QCoreApplication::processEvents();
        Seen().clear();
    }
    void TearDown() override
    {
        DestroyWindow(hwnd);
        UninstallPlatformBackends();
    }
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(HeadlessQtLoopTest, HasNoNativeWindows)
{
    EXPECT_EQ(TheQtWindowBackend().NativeWindow(hwnd), nullptr);
}

TEST_F(HeadlessQtLoopTest, PostedMessagesAndPaintsArriveInTheirOrder)
{
    PostMessage(hwnd, WM_USER + 1, 1, 0);
    PostMessage(hwnd, WM_USER + 2, 2, 0);
    EXPECT_TRUE(Seen().empty());  // nothing before the loop runs
    QCoreApplication::processEvents();
    EXPECT_EQ(Seen(), (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 1, 1}, {WM_USER + 2, 2}}));

    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessage(hwnd, WM_USER + 4, 4, 0);
    QCoreApplication::processEvents();
    // Posted messages go before paints, as GetMessage hands them out.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_USER + 1, 1}, {WM_USER + 2, 2}, {WM_USER + 4, 4}, {WM_PAINT, 0}};
    EXPECT_EQ(Seen(), expected);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(HeadlessQtLoopTest, QuitEndsTheRunningLoopWithItsCodeAfterEarlierMessages)
{
    QTimer::singleShot(0, [this] {
        PostMessage(hwnd, WM_USER + 3, 3, 0);
        PostQuitMessage(7);
    });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_EQ(Seen(), (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 3, 3}}));
}
