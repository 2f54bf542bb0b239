/*
 * Exercises the path of a message from sending, posting or native delivery to the window
 * procedure, along with subclassing, packed parameters and mouse capture. SendMessage calls the
 * procedure at once, while posted messages wait until PeekMessage or GetMessage takes them out and
 * DispatchMessage delivers them. Dispatch and native delivery form a boundary that hands
 * exceptions to the installed message sink; a direct send lets them through to its caller. Tests
 * steer the window by assigning CurrentBehaviour and read what arrived from Recorded, which they
 * clear first when creation messages would get in the way.
 */
#include <stdexcept>
#include <string>

#include "CException.h"
#include "MessageSink.h"
#include "WinBackend.h"
#include "WindowTestSupport.h"

namespace {

// Filled from the return value of SetWindowLongPtr, so it must be set before SubclassProc handles
// a message that it is to pass on.
WNDPROC g_previous = nullptr;
std::vector<std::string> g_trace;

// Notes its name before calling on, so the trace shows the calling order. Adding 10 to the
// previous result shows that the value travels back through the chain: 10 + 5 = 15.
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        g_trace.push_back("subclass");
        return 10 + CallWindowProcA(g_previous, hwnd, msg, wParam, lParam);
    }
    return CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

class RecordingSink : public win::IMessageSink {
public:
    // The text is copied into a std::string because the pointer may belong to an exception that is
    // gone by the time the test compares it.
    void ReportException(HWND hwnd, UINT msg, const char* what) override { reports.push_back({hwnd, msg, what}); }
    struct Report {
        HWND hwnd;
        UINT msg;
        std::string what;
    };
    std::vector<Report> reports;
};

class TextException : public CException {
public:
    explicit TextException(const char* text) : m_text(text) {}
    // snprintf cuts the text to maxLength and ends it with a null. m_text is a borrowed pointer,
    // which is enough for the literals passed here.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT*) const override
    {
        std::snprintf(buffer, maxLength, "%s", m_text);
        return TRUE;
    }
    const char* m_text;
};

}  // namespace

TEST_F(WindowTest, ReplacedProcedureChainsToThePreviousOneAndCanBeRestored)
{
    HWND hwnd = Make();
    CurrentBehaviour() = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) {
            g_trace.push_back("original");
            return 5;
        }
        return std::nullopt;
    };
    g_trace.clear();
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    EXPECT_EQ(g_previous, &RecordingProc);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 15);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"subclass", "original"}));

    // Putting the old procedure back takes SubclassProc out of the chain, so the plain 5 returns.
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    g_trace.clear();
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 5);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"original"}));
}

TEST_F(WindowTest, CallWindowProcWithoutProcedureReturnsZero)
{
    EXPECT_EQ(CallWindowProc(nullptr, Make(), WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, SendIsSynchronousWhilePostWaitsForTheQueueInOrder)
{
    HWND a = Make();
    HWND b = Make();
    // Drops the creation messages, so index 0 below is the first message of the test itself.
    Recorded().clear();
    ASSERT_TRUE(PostMessage(a, WM_USER + 1, 1, 0));
    ASSERT_TRUE(PostMessage(b, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PostMessage(a, WM_USER + 3, 3, 0));
    EXPECT_TRUE(Recorded().empty());
    SendMessage(b, WM_USER + 4, 4, 0);
    // The message sent last is the first to arrive, because the three posted ones are still
    // queued.
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].msg, WM_USER + 4u);

    MSG msg;
    std::vector<UINT> dispatched;
    // A null window and the range 0 to 0 filter nothing out, so the loop drains both windows'
    // messages in posting order and stops when none is left.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        dispatched.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(dispatched, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    ASSERT_EQ(Recorded().size(), 4u);
    EXPECT_EQ(Recorded()[1].hwnd, a);
    EXPECT_EQ(Recorded()[2].hwnd, b);
    EXPECT_EQ(Recorded()[3].wParam, 3u);
}

TEST_F(WindowTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessageQueued)
{
    HWND a = Make();
    HWND b = Make();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_MOUSEMOVE, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves the message in the queue, and it turns up again as the last one taken
    // below.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    // The range filter reaches past two earlier messages, which keep their order.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, GetMessageEndsWithQuitAfterPostedMessagesAndFailsOnAnEmptyHeadlessQueue)
{
    HWND hwnd = Make();
    // Quit is asked for first but delivered last: it stays pending until the posted messages have
    // been taken, and then makes GetMessage return 0 with the exit code in wParam.
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    // The quit was consumed by the call before. With an empty queue and no back end to supply
    // input, GetMessage fails instead of waiting.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1);
}

TEST_F(WindowTest, DestroyingAWindowDropsItsQueuedMessages)
{
    HWND doomed = Make();
    HWND other = Make();
    PostMessage(doomed, WM_USER, 0, 0);
    PostMessage(other, WM_USER, 0, 0);
    DestroyWindow(doomed);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

struct CoordinateCase {
    int x;
    int y;
};

class CoordinateTest : public ::testing::TestWithParam<CoordinateCase> {};

// For (-5, 17) the low word holds 65531 and the high word 17. LOWORD gives 65531, while
// GET_X_LPARAM reads the same bits as signed and gives -5 back.
TEST_P(CoordinateTest, PackedCoordinatesUnpackSignExtended)
{
    const auto [x, y] = GetParam();
    LPARAM lp = MAKELPARAM(x, y);
    EXPECT_EQ(GET_X_LPARAM(lp), x);
    EXPECT_EQ(GET_Y_LPARAM(lp), y);
    EXPECT_EQ(LOWORD(lp), static_cast<WORD>(x));
    EXPECT_EQ(HIWORD(lp), static_cast<WORD>(y));
    // (-1, -1) packs to 4294967295, not -1, which needs an LPARAM wider than 32 bits.
    EXPECT_GE(lp, 0) << "the packed value is not sign-extended itself";
}

INSTANTIATE_TEST_SUITE_P(Coordinates, CoordinateTest,
                         ::testing::Values(CoordinateCase{0, 0}, CoordinateCase{320, 240}, CoordinateCase{-1, -1},
                                           CoordinateCase{-5, 17}, CoordinateCase{17, -5},
                                           CoordinateCase{32767, -32768}));

TEST(MessageValuesTest, WheelDeltaIsSignedAndKeyStateIsTheLowWord)
{
    // A delta of -120 is stored in the high word as 65416 and must be read back as signed, without
    // the key flags in the low word being touched.
    WPARAM wp = MAKEWPARAM(MK_LBUTTON | MK_SHIFT, -WHEEL_DELTA);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wp), -WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wp), MK_LBUTTON | MK_SHIFT);
}

TEST_F(WindowTest, CaptureFollowsTheLastSetterAndEndsWithReleaseOrDestruction)
{
    HWND a = Make();
    HWND b = Make();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    Recorded().clear();
    // SetCapture returns the former holder, and that window is told of its loss by
    // WM_CAPTURECHANGED.
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(RecordedMessagesOf(a), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

class DispatchExceptionTest : public WindowTest {
protected:
    // The sink goes in after the base set-up and comes out before the base tear-down, so it is in
    // place for the whole test body.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_previousSink = win::SetMessageSink(&m_sink);
    }
    void TearDown() override
    {
        win::SetMessageSink(m_previousSink);
        WindowTest::TearDown();
    }
    RecordingSink m_sink;
    win::IMessageSink* m_previousSink = nullptr;
};

TEST_F(DispatchExceptionTest, ExceptionsOfEveryKindStopAtDispatchAndAreReported)
{
    HWND hwnd = Make();
    // Each case of the switch throws, so for WM_USER the lambda never runs off its end without a
    // value.
    CurrentBehaviour() = [](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER) return std::nullopt;
        switch (wParam) {
        case 0: throw std::runtime_error("standard");
        case 1: throw TextException("by value");
        case 2: throw new TextException("by pointer");  // deleted by the boundary: asan checks
        default: throw 42;
        }
    };
    for (WPARAM kind = 0; kind < 4; ++kind) PostMessage(hwnd, WM_USER, kind, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_EQ(DispatchMessage(&msg), 0);
    // Four reports from four messages also show that the loop went on after each exception.
    ASSERT_EQ(m_sink.reports.size(), 4u);
    // An int carries no text, so kind 3 is reported with a fixed wording.
    const char* expected[] = {"standard", "by value", "by pointer", "unknown exception"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m_sink.reports[i].what, expected[i]);
        EXPECT_EQ(m_sink.reports[i].hwnd, hwnd);
        EXPECT_EQ(m_sink.reports[i].msg, WM_USER);
    }
}

TEST_F(DispatchExceptionTest, SendMessageLetsTheExceptionReachTheCaller)
{
    HWND hwnd = Make();
    CurrentBehaviour() = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) throw std::runtime_error("direct");
        return std::nullopt;
    };
    // The same kind of throw as under dispatch, but a direct send has no boundary: the caller gets
    // the exception and the sink hears nothing.
    EXPECT_THROW(SendMessage(hwnd, WM_USER, 0, 0), std::runtime_error);
    EXPECT_TRUE(m_sink.reports.empty());
}

TEST_F(DispatchExceptionTest, BackEndDeliveryIsGuardedToo)
{
    HWND hwnd = Make();
    CurrentBehaviour() = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN) throw std::runtime_error("click");
        return std::nullopt;
    };
    // No DispatchMessage is involved here, yet the throw is reported and the result is 0, just as
    // in the dispatch case.
    EXPECT_EQ(win::DeliverNativeMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4)), 0);
    ASSERT_EQ(m_sink.reports.size(), 1u);
    EXPECT_EQ(m_sink.reports[0].what, "click");
}
