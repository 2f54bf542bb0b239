/*
 * Follows a window's invalid area from the call that marks it, through painting, to its
 * validation, and checks how resizing affects it. InvalidateRect gathers areas into one bounding
 * rectangle; UpdateWindow, PaintWindow or a dispatched WM_PAINT runs the procedure, and EndPaint
 * removes what was painted. A paint that throws or is left open is closed by the caller of the
 * procedure, so the window does not stay invalid. Resizing updates the drawable before WM_SIZE is
 * sent and clips the pending area.
 */
#include <stdexcept>

#include "MessageSink.h"
#include "WinBackend.h"
#include "WinGdi.h"
#include "WindowTestSupport.h"

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each comparison adds 0 or 1, so the sum is the number of matching messages since Recorded was
// last cleared.
int CountOf(HWND hwnd, UINT msg)
{
    int n = 0;
    for (UINT m : RecordedMessagesOf(hwnd)) n += m == msg;
    return n;
}

// Counts the reports and keeps the last one; the text is copied because it may belong to the
// exception.
class SilentSink : public win::IMessageSink {
public:
    void ReportException(HWND, UINT msg, const char* what) override
    {
        ++count;
        lastMessage = msg;
        lastWhat = what;
    }
    int count = 0;
    UINT lastMessage = 0;
    std::string lastWhat;
};

}  // namespace

TEST_F(WindowTest, UpdateWindowPaintsOnlyAnInvalidWindowAndEndPaintValidates)
{
    HWND hwnd = Make(200, 100);
    Recorded().clear();
    // A window just made has no invalid area, so this sends nothing.
    UpdateWindow(hwnd);
    EXPECT_EQ(CountOf(hwnd, WM_PAINT), 0);

    RECT part{10, 10, 20, 20};
    InvalidateRect(hwnd, &part, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(SameRect(update, part));
    UpdateWindow(hwnd);
    EXPECT_EQ(CountOf(hwnd, WM_PAINT), 1);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    // The paint above validated the area, so a second update finds nothing to do and the count
    // stays at 1.
    UpdateWindow(hwnd);
    EXPECT_EQ(CountOf(hwnd, WM_PAINT), 1);
}

TEST_F(WindowTest, PaintSeesTheUnionOfInvalidAreasClippedToTheClientAndItsOwnDC)
{
    HWND hwnd = Make(200, 100);
    PAINTSTRUCT seen{};
    RECT duringPaint{};
    // The procedure only gathers data, in variables that outlive the call, and the test compares
    // them once UpdateWindow has returned.
    CurrentBehaviour() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        BeginPaint(h, &seen);
        GetUpdateRect(h, &duringPaint, FALSE);
        EndPaint(h, &seen);
        return 0;
    };
    RECT a{10, 20, 30, 40};
    RECT b{150, 50, 400, 400};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    UpdateWindow(hwnd);
    // The two areas span {10, 20, 400, 400} together, which the 200 by 100 client cuts to {10, 20,
    // 200, 100}. The gap between them is painted as well.
    EXPECT_TRUE(SameRect(seen.rcPaint, RECT{10, 20, 200, 100}));
    EXPECT_TRUE(SameRect(duringPaint, seen.rcPaint)) << "validated at EndPaint, not BeginPaint";
    EXPECT_EQ(seen.hdc, GetDC(hwnd));
    EXPECT_NE(seen.hdc, nullptr);
}

TEST_F(WindowTest, EraseRequestSendsEraseBackgroundOnceFromBeginPaint)
{
    HWND hwnd = Make();
    Recorded().clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    // WM_PAINT is recorded first because the erase message is sent from inside its handling, by
    // BeginPaint.
    EXPECT_EQ(RecordedMessagesOf(hwnd), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    Recorded().clear();
    // Without the erase flag no WM_ERASEBKGND follows, which also shows that the earlier request
    // was used up by the first paint.
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(RecordedMessagesOf(hwnd), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(WindowTest, AreaInvalidatedWhilePaintingSurvivesEndPaint)
{
    HWND hwnd = Make(200, 100);
    RECT late{0, 0, 5, 5};
    bool first = true;
    CurrentBehaviour() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // The area is added between BeginPaint and EndPaint and lies inside the part being
        // painted. EndPaint may therefore remove only what BeginPaint had taken, or this request
        // would be lost.
        if (first) InvalidateRect(h, &late, FALSE);
        // Just the first paint adds an area; otherwise each paint would leave a new one behind.
        first = false;
        EndPaint(h, &ps);
        return 0;
    };
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(SameRect(update, late));
}

TEST_F(WindowTest, GetMessageProducesPaintAfterPostedMessagesAndDispatchValidates)
{
    HWND hwnd = Make();
    InvalidateRect(hwnd, nullptr, FALSE);
    // Posted after the invalidation but fetched first: a paint message is produced once no posted
    // message is waiting.
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, hwnd);
    // The window must be valid afterwards, or the queue would keep producing WM_PAINT for it.
    DispatchMessage(&msg);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowTest, ValidateRectRemovesWholeStripsOnly)
{
    HWND hwnd = Make(100, 100);
    // The invalid area is one rectangle, so it can shrink only by a strip across its full width or
    // height. Validating the top 30 rows of 100 by 100 leaves {0, 30, 100, 100}; validating from
    // column 60 on leaves {0, 0, 60, 100}. The member left is compared only when stillInvalid is
    // true.
    struct Case {
        RECT validate;
        bool stillInvalid;
        RECT left;
    } cases[] = {
        {{0, 0, 100, 100}, false, {}},
        {{0, 0, 100, 30}, true, {0, 30, 100, 100}},
        {{60, 0, 100, 100}, true, {0, 0, 60, 100}},
        {{40, 40, 60, 60}, true, {0, 0, 100, 100}},  // a hole keeps the bounding rectangle
    };
    for (const Case& c : cases) {
        InvalidateRect(hwnd, nullptr, FALSE);
        ValidateRect(hwnd, &c.validate);
        RECT update;
        EXPECT_EQ(GetUpdateRect(hwnd, &update, FALSE) != 0, c.stillInvalid);
        if (c.stillInvalid) {
            EXPECT_TRUE(SameRect(update, c.left));
        }
        // A null rectangle validates the whole window, so no case inherits the remains of the one
        // before.
        ValidateRect(hwnd, nullptr);
    }
}

// flags matters only when useSetWindowPos is true. expectCx and expectCy give the final client
// size, also for cases where no WM_SIZE is due.
struct SizeCase {
    const char* name;
    bool useSetWindowPos;
    UINT flags;
    int cx;
    int cy;
    bool expectSize;
    int expectCx;
    int expectCy;
};

class WindowSizeTest : public WindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, SizeChangeSendsSizeResizesTheDrawableAndTheClientRect)
{
    const SizeCase& c = GetParam();
    HWND hwnd = Make(200, 100);
    HDC dc = GetDC(hwnd);
    Recorded().clear();
    SIZE drawableAtSize{};
    CurrentBehaviour() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The drawable is measured while WM_SIZE is being handled, since a later look could not
        // tell which of the two came first.
        if (msg == WM_SIZE) GetDrawableSize(dc, &drawableAtSize);
        return std::nullopt;
    };
    if (c.useSetWindowPos) SetWindowPos(hwnd, nullptr, 0, 0, c.cx, c.cy, c.flags);
    else MoveWindow(hwnd, 0, 0, c.cx, c.cy, FALSE);

    auto msgs = RecordedMessagesOf(hwnd);
    // This has to be an ASSERT: the checks below read the last recorded message, which must exist
    // and is expected to be the WM_SIZE.
    ASSERT_EQ(CountOf(hwnd, WM_SIZE), c.expectSize ? 1 : 0);
    if (c.expectSize) {
        EXPECT_EQ(Recorded().back().lParam, MAKELPARAM(c.expectCx, c.expectCy));
        EXPECT_EQ(Recorded().back().wParam, SIZE_RESTORED);
        EXPECT_EQ(drawableAtSize.cx, c.expectCx) << "the drawable is resized before WM_SIZE";
        EXPECT_EQ(drawableAtSize.cy, c.expectCy);
    }
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, c.expectCx);
    EXPECT_EQ(client.bottom, c.expectCy);
    EXPECT_EQ(GetDC(hwnd), dc) << "one device context for the window's life";
    SIZE drawable{};
    ASSERT_TRUE(GetDrawableSize(dc, &drawable));
    EXPECT_EQ(drawable.cx, c.expectCx);
    EXPECT_EQ(drawable.cy, c.expectCy);
}

// A width of -5 is taken as 0, so the window becomes 0 by 30 and is told so. With SWP_NOSIZE the
// 300 by 50 is ignored and 200 by 100 stays, without a WM_SIZE.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowSizeTest,
    ::testing::Values(SizeCase{"MoveWindowGrows", false, 0, 640, 480, true, 640, 480},
                      SizeCase{"MoveWindowSameSize", false, 0, 200, 100, false, 200, 100},
                      SizeCase{"MoveWindowNegativeIsEmpty", false, 0, -5, 30, true, 0, 30},
                      SizeCase{"SetWindowPosResizes", true, SWP_NOMOVE | SWP_NOZORDER, 300, 50, true, 300, 50},
                      SizeCase{"SetWindowPosNoSize", true, SWP_NOSIZE, 300, 50, false, 200, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ShrinkingClipsThePendingInvalidArea)
{
    HWND hwnd = Make(200, 100);
    InvalidateRect(hwnd, nullptr, FALSE);
    MoveWindow(hwnd, 0, 0, 50, 40, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // The pending {0, 0, 200, 100} is cut to the new client, so no later paint is asked to draw
    // outside it.
    EXPECT_TRUE(SameRect(update, RECT{0, 0, 50, 40}));
}

class PaintExceptionTest : public WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_previous = win::SetMessageSink(&m_sink);
    }
    void TearDown() override
    {
        win::SetMessageSink(m_previous);
        WindowTest::TearDown();
    }
    SilentSink m_sink;
    win::IMessageSink* m_previous = nullptr;
};

// true: the procedure throws after BeginPaint; false: before it.
TEST_P(PaintExceptionTest, ExceptionDuringPaintIsReportedAndThePaintEnded)
{
    const bool afterBegin = GetParam();
    HWND hwnd = Make();
    CurrentBehaviour() = [afterBegin](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        if (afterBegin) BeginPaint(h, &ps);
        throw std::runtime_error("draw failed");
    };
    // The passes take the three ways into a paint: UpdateWindow, PaintWindow, and GetMessage with
    // DispatchMessage. The sink is not reset between them, so the count must be pass + 1.
    for (int pass = 0; pass < 3; ++pass) {
        InvalidateRect(hwnd, nullptr, FALSE);
        switch (pass) {
        case 0: EXPECT_TRUE(UpdateWindow(hwnd)); break;
        case 1: win::PaintWindow(hwnd); break;
        default: {
            MSG msg;
            ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
            EXPECT_EQ(DispatchMessage(&msg), 0);
        }
        }
        EXPECT_EQ(m_sink.count, pass + 1);
        EXPECT_EQ(m_sink.lastMessage, WM_PAINT);
        EXPECT_EQ(m_sink.lastWhat, "draw failed");
        RECT update;
        // An area left invalid would make the message loop produce the failing paint again and
        // again.
        EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE)) << "the failed paint is ended and validated";
    }
    // The paint was closed, so a later paint starts afresh.
    CurrentBehaviour() = nullptr;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

INSTANTIATE_TEST_SUITE_P(WhereItThrows, PaintExceptionTest, ::testing::Bool());

TEST_F(WindowTest, PaintBegunButNotEndedIsEndedByTheDispatcher)
{
    HWND hwnd = Make();
    CurrentBehaviour() = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        // The procedure returns with the paint still open; UpdateWindow has to close it, which
        // validates the window.
        BeginPaint(h, &ps);
        return 0;
    };
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(WindowTest, BackEndResizeSendsSizeWithoutCallingTheBackEndBack)
{
    struct CountingBackend : win::IWindowBackend {
        void WindowResized(HWND, int, int) override { ++resized; }
        void UpdateRequested(HWND) override { ++updates; }
        int resized = 0;
        int updates = 0;
    } backend;
    HWND hwnd = Make(200, 100);
    // Installed after Make, so creation is not counted. The backend is a local variable and must
    // be taken out before the test returns, which is why the checks in between are EXPECT and not
    // ASSERT.
    win::IWindowBackend* previous = win::SetWindowBackend(&backend);
    Recorded().clear();
    // The new size comes from the back end, so WindowResized is not called back for it, though an
    // update is still requested.
    win::NativeResized(hwnd, 300, 150);
    EXPECT_EQ(backend.resized, 0);
    EXPECT_EQ(CountOf(hwnd, WM_SIZE), 1);
    EXPECT_GE(backend.updates, 1);
    // A resize by the program itself does have to reach the back end.
    MoveWindow(hwnd, 0, 0, 10, 10, FALSE);
    EXPECT_EQ(backend.resized, 1);
    win::SetWindowBackend(previous);
}
