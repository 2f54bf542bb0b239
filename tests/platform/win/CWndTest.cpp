/*
 * Tests CWnd as an object tied to a window handle: how the two are joined and parted, which may
 * outlive the other, and how messages travel between them. ListeningWnd records what reaches
 * WindowProc, while CurrentBehaviour() supplies the answer of the class procedure underneath.
 * Together they let a test follow a message to the object, down through Default() and back.
 */
#include "CWnd.h"
#include "WindowTestSupport.h"

namespace {

class ListeningWnd : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(msg);
        // The added 100 proves that the result passed through here on its way back from Default().
        if (msg == WM_USER) return 100 + Default();
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    void PostNcDestroy() override { ++postNcDestroy; }
    std::vector<UINT> seen;
    int postNcDestroy = 0;
};

}  // namespace

TEST_F(WindowTest, CWndHasARuntimeClassDerivedFromCObject)
{
    CWnd wnd;
    EXPECT_STREQ(wnd.GetRuntimeClass()->m_lpszClassName, "CWnd");
    EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(RUNTIME_CLASS(CWnd)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST_F(WindowTest, AttachMakesThePermanentObjectAndDetachLetsGo)
{
    HWND hwnd = Make();
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // No permanent object exists yet, so the lookup makes a temporary one, and the same one is
    // returned when asked again.
    CWnd* temporary = CWnd::FromHandle(hwnd);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetSafeHwnd(), hwnd);
    EXPECT_EQ(CWnd::FromHandle(hwnd), temporary) << "one temporary per window";

    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
    // The permanent object now takes the temporary's place in this lookup too.
    EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
    CWnd second;
    EXPECT_FALSE(second.Attach(hwnd)) << "a window has one permanent object";
    // The refusal is due to wnd, which still holds hwnd; the new window itself is free.
    EXPECT_FALSE(wnd.Attach(Make())) << "an object holds one window";
    EXPECT_EQ(wnd.Detach(), hwnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_TRUE(IsWindow(hwnd)) << "detaching leaves the window alone";
}

TEST_F(WindowTest, AttachAndFromHandleRefuseDeadHandles)
{
    HWND hwnd = Make();
    DestroyWindow(hwnd);
    CWnd wnd;
    EXPECT_FALSE(wnd.Attach(hwnd));
    EXPECT_FALSE(wnd.Attach(nullptr));
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(WindowTest, DestroyingTheWindowDetachesItsObjectSoNoHandleDangles)
{
    HWND hwnd = Make();
    ListeningWnd wnd;
    ASSERT_TRUE(wnd.Attach(hwnd));
    // The window is destroyed by its handle, not through wnd, yet the object must still let go of
    // it and get PostNcDestroy exactly once.
    DestroyWindow(hwnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.postNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WindowTest, CreateExRoutesEveryMessageToTheObjectAndDefaultReachesTheClassProcedure)
{
    ListeningWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, kTestClass, "view", 0, 0, 0, 120, 90, nullptr, 0));
    // A copy is needed because destroying the window clears m_hWnd, and the handle is checked
    // after that.
    HWND hwnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
    EXPECT_EQ(wnd.seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    // The class procedure still sees each message through DefWindowProc.
    EXPECT_EQ(RecordedMessagesOf(hwnd), wnd.seen);

    // Only WM_USER gets an answer here. Its 7 comes back from Default(), WindowProc adds 100, and
    // SendMessage returns 107.
    CurrentBehaviour() = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) return 7;
        return std::nullopt;
    };
    EXPECT_EQ(wnd.SendMessage(WM_USER), 107);
    wnd.SetWindowText("renamed");
    char text[16];
    // This 7 is the length of "renamed" without its terminator, and has nothing to do with the 7
    // answered above.
    EXPECT_EQ(wnd.GetWindowText(text, sizeof text), 7);
    EXPECT_STREQ(text, "renamed");

    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.seen.back(), WM_NCDESTROY);
    EXPECT_EQ(wnd.postNcDestroy, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

// Ownership follows from how the object got its window: CreateEx makes the destructor destroy it,
// while Attach only lends it, so the destructor drops the tie and leaves the window alive.
TEST_F(WindowTest, DeletingAnObjectDestroysTheWindowItCreatedOnly)
{
    HWND created = nullptr;
    {
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, kTestClass, "", 0, 0, 0, 10, 10, nullptr, 0));
        created = owner.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(created));

    HWND attached = Make();
    {
        CWnd borrower;
        borrower.Attach(attached);
    }
    EXPECT_TRUE(IsWindow(attached));
    EXPECT_EQ(CWnd::FromHandlePermanent(attached), nullptr);
}

TEST_F(WindowTest, CWndGeometryDcAndCaptureForwardToItsWindow)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(Make(200, 100)));
    wnd.MoveWindow(0, 0, 64, 32, FALSE);
    RECT r;
    wnd.GetClientRect(&r);
    EXPECT_EQ(r.right, 64);
    EXPECT_EQ(r.bottom, 32);
    CDC* dc = wnd.GetDC();
    ASSERT_NE(dc, nullptr);
    // Relies on GetDC giving the same handle for a window while its DC is still held.
    EXPECT_EQ(dc->GetSafeHdc(), GetDC(wnd.m_hWnd));
    EXPECT_EQ(wnd.ReleaseDC(dc), 1);
    wnd.Invalidate(FALSE);
    EXPECT_TRUE(GetUpdateRect(wnd.m_hWnd, &r, FALSE));
    wnd.UpdateWindow();
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &r, FALSE));
    // The return value is the previous holder of the capture, and there was none.
    EXPECT_EQ(wnd.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &wnd);
    // Capture doesn't belong to wnd alone, so it is given up before the object lets go of the
    // window.
    ReleaseCapture();
    wnd.Detach();
}

// A handler that sends another message changes the current record while the inner call runs. Once
// that call returns, the record must name WM_USER + 1 again, or the rest of the outer handler
// would work on the wrong message.
TEST_F(WindowTest, CurrentMessageRecordIsRestoredAfterNestedMessages)
{
    ListeningWnd outer;
    ListeningWnd inner;
    ASSERT_TRUE(outer.CreateEx(0, kTestClass, "", 0, 0, 0, 10, 10, nullptr, 0));
    ASSERT_TRUE(inner.CreateEx(0, kTestClass, "", 0, 0, 0, 10, 10, nullptr, 0));
    // Stays 0 if the nested branch never runs, so the final check can't pass by accident.
    UINT seenAfterNested = 0;
    CurrentBehaviour() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 1 && h == outer.m_hWnd) {
            inner.SendMessage(WM_USER + 2);
            seenAfterNested = CWnd::GetCurrentMessage()->message;
            return 0;
        }
        return std::nullopt;
    };
    outer.SendMessage(WM_USER + 1);
    EXPECT_EQ(seenAfterNested, WM_USER + 1u);
}
