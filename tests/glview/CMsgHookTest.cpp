/*
 * Hooks and unhooks message handlers on a real window, then reads back who saw a message and what
 * state was left. The window's own procedure and the test hooks append their names to one shared
 * trace, so the order of names is the order of delivery. The fixture makes a window for each test,
 * and TraceOf clears the trace, sends one message and returns what was recorded. The tests compare
 * that with the hook map, the installed window procedure and the links each hook reports.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CMsgHook.h"

namespace {

// Global because a plain window procedure has no object to write to. It has to be cleared before
// each measurement.
std::vector<std::string> g_trace;

// The procedure the window has before any hook.
LRESULT OriginalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only these three messages are recorded, so whatever else the system sends during creation or
    // destruction does not disturb the expected traces.
    if (msg == WM_USER || msg == WM_DESTROY || msg == WM_NCDESTROY) g_trace.push_back("orig");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class TraceHook : public CMsgHook {
public:
    explicit TraceHook(std::string name) : m_name(std::move(name)) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the message is passed on, so the trace reads from the newest hook down
        // to the original procedure.
        if (msg == WM_USER || msg == WM_DESTROY || msg == WM_NCDESTROY) g_trace.push_back(m_name);
        lastMessageSeen = CWnd::GetCurrentMessage()->message;
        // The base class passes the message down the chain. Without this call the trace would end
        // at this hook's name.
        return CMsgHook::WindowProc(msg, wParam, lParam);
    }
    UINT lastMessageSeen = 0;

private:
    std::string m_name;
};

// An override that ignores requests to unhook: window destruction must still get rid of it.
class StubbornHook : public TraceHook {
public:
    StubbornHook() : TraceHook("stubborn") {}
    // A null window is the request to unhook. It is answered with TRUE but never reaches the base
    // class, so the hook stays in its chain.
    BOOL HookWindow(CWnd* wnd) override { return wnd ? CMsgHook::HookWindow(wnd) : TRUE; }
};

class HookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &OriginalProc;
        wc.lpszClassName = "HookTestWindow";
        // The class outlives the test that registers it, so later registrations fail and the
        // result is ignored.
        RegisterClass(&wc);
        m_wnd.Attach(CreateWindowEx(0, "HookTestWindow", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr));
        // Destroying the previous test's window in TearDown appended names; they must not leak
        // into this test.
        g_trace.clear();
    }
    void TearDown() override
    {
        // A test may have destroyed or detached its window already. Hooks local to a test body are
        // gone by now, since TearDown runs after the body has returned.
        if (IsWindow(m_wnd.m_hWnd)) DestroyWindow(m_wnd.m_hWnd);
    }
    HWND Hwnd() const { return m_wnd.m_hWnd; }
    WNDPROC Proc() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_wnd.m_hWnd, GWLP_WNDPROC)); }
    std::vector<std::string> TraceOf(UINT msg)
    {
        g_trace.clear();
        // SendMessage returns only after the procedure has handled the message, so the trace is
        // complete on the next line. A posted message would still be waiting.
        SendMessage(Hwnd(), msg, 0, 0);
        return g_trace;
    }
    CWnd m_wnd;
};

struct ChainCase {
    const char* name;
    const char* steps;     // "+A" hooks A, "-A" unhooks A, in order
    const char* expected;  // who sees WM_USER, in order
};

std::vector<std::string> Split(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class HookChainTest : public HookTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(HookChainTest, MessagesRunNewestHookFirstAndTheOriginalProcedureLast)
{
    const ChainCase& c = GetParam();
    std::map<std::string, std::unique_ptr<TraceHook>> hooks;
    for (const std::string& step : Split(c.steps)) {
        // The map makes an empty entry for a name first met here, so "-A" as the first step
        // unhooks a hook that was never hooked.
        auto& hook = hooks[step.substr(1)];
        if (!hook) hook = std::make_unique<TraceHook>(step.substr(1));
        // Unhooking must report success even for a hook that is in no chain, as in
        // UnhookNeverHooked and UnhookTwice.
        EXPECT_TRUE(hook->HookWindow(step[0] == '+' ? &m_wnd : nullptr)) << step;
    }
    EXPECT_EQ(TraceOf(WM_USER), Split(c.expected));

    CMsgHook* head = CMsgHookMap::GetInstance().Lookup(Hwnd());
    bool anyHooked = head != nullptr;
    // One shared procedure serves the whole chain, and the original must be back as soon as the
    // map has no head for the window.
    EXPECT_EQ(Proc(), anyHooked ? &HookedWindowProc : &OriginalProc);
    for (const auto& [name, hook] : hooks) {
        // Each hooked hook reports the window's original procedure whatever its place in the
        // chain, not the hook installed before it.
        EXPECT_EQ(hook->GetPreviousProc(), hook->IsHooked() ? &OriginalProc : nullptr) << name;
        if (!hook->IsHooked()) {
            EXPECT_EQ(hook->GetHookedWindow(), nullptr) << name;
            EXPECT_EQ(hook->GetNextHook(), nullptr) << name;
        }
    }
}

// HookTwice shows that hooking again moves a hook instead of adding it twice: +A gives A, +B gives
// B A, and the second +A takes A from behind B to the front, giving A B orig.
INSTANTIATE_TEST_SUITE_P(
    Chains, HookChainTest,
    ::testing::Values(ChainCase{"One", "+A", "A orig"},
                      ChainCase{"Two", "+A +B", "B A orig"},
                      ChainCase{"RemoveNewest", "+A +B -B", "A orig"},
                      ChainCase{"RemoveOldest", "+A +B -A", "B orig"},
                      ChainCase{"RemoveBothNewestFirst", "+A +B -B -A", "orig"},
                      ChainCase{"RemoveBothOldestFirst", "+A +B -A -B", "orig"},
                      ChainCase{"RemoveMiddle", "+A +B +C -B", "C A orig"},
                      ChainCase{"RemoveEnds", "+A +B +C -A -C", "B orig"},
                      ChainCase{"ReaddAfterRemoval", "+A +B -A +A", "A B orig"},
                      ChainCase{"UnhookNeverHooked", "-A", "orig"},
                      ChainCase{"HookTwice", "+A +B +A", "A B orig"},
                      ChainCase{"UnhookTwice", "+A +B -B -B", "A orig"}),
    [](const auto& info) { return std::string(info.param.name); });

// TraceHook declares no runtime class of its own, so an object of it reports CMsgHook.
TEST_F(HookTest, RuntimeClassNamesTheHookWithTheWindowClassAsBase)
{
    TraceHook hook("A");
    EXPECT_STREQ(hook.GetRuntimeClass()->m_lpszClassName, "CMsgHook");
    EXPECT_EQ(RUNTIME_CLASS(CMsgHook)->m_pBaseClass, RUNTIME_CLASS(CWnd));
}

TEST_F(HookTest, ProcedureInstalledBeforeTheHooksIsTheOneRestored)
{
    // Static because a member function of a local class cannot reach the automatic variables of
    // the function around it.
    static WNDPROC underneath = nullptr;
    struct Subclass {
        static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            if (m == WM_USER) g_trace.push_back("subclass");
            return CallWindowProc(underneath, h, m, w, l);
        }
    };
    // SetWindowLongPtr returns the procedure it replaces, here OriginalProc, which the subclass
    // calls next. That is why the trace ends in subclass and then orig.
    underneath = reinterpret_cast<WNDPROC>(SetWindowLongPtr(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::Proc)));
    TraceHook a("A");
    TraceHook b("B");
    a.HookWindow(&m_wnd);
    b.HookWindow(&m_wnd);
    EXPECT_EQ(TraceOf(WM_USER), (std::vector<std::string>{"B", "A", "subclass", "orig"}));
    EXPECT_EQ(b.GetPreviousProc(), &Subclass::Proc);
    // The older hook goes first, so the chain still has a head after this line and the subclass
    // may return only after the next one.
    a.HookWindow(nullptr);
    b.HookWindow(nullptr);
    EXPECT_EQ(Proc(), &Subclass::Proc);
}

TEST_F(HookTest, DestroyingTheWindowPassesDestroyThroughTheChainAndNcDestroyToTheOriginalOnly)
{
    TraceHook a("A");
    TraceHook b("B");
    a.HookWindow(&m_wnd);
    b.HookWindow(&m_wnd);
    // Copied because m_wnd loses its handle when the window dies, while the map lookup below still
    // needs it.
    HWND hwnd = Hwnd();
    g_trace.clear();
    DestroyWindow(hwnd);
    // WM_DESTROY runs down the chain; WM_NCDESTROY goes to the original procedure alone.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"B", "A", "orig", "orig"}));
    EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(hwnd), nullptr);
    // Both hooks outlive the window, so neither may keep a pointer to it, to its procedure or to
    // the other hook.
    for (const TraceHook* h : {&a, &b}) {
        EXPECT_FALSE(h->IsHooked());
        EXPECT_EQ(h->GetHookedWindow(), nullptr);
        EXPECT_EQ(h->GetPreviousProc(), nullptr);
        EXPECT_EQ(h->GetNextHook(), nullptr);
    }
    EXPECT_EQ(m_wnd.m_hWnd, nullptr);
}

TEST_F(HookTest, OriginalProcedureIsBackInPlaceWhenItReceivesNcDestroy)
{
    static WNDPROC seen = nullptr;
    struct Original {
        static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            // Read from inside the window's last message, since the handle can no longer be
            // queried once DestroyWindow has returned.
            if (m == WM_NCDESTROY) seen = reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWLP_WNDPROC));
            return DefWindowProc(h, m, w, l);
        }
    };
    SetWindowLongPtr(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Original::Proc));
    TraceHook a("A");
    a.HookWindow(&m_wnd);
    DestroyWindow(Hwnd());
    EXPECT_EQ(seen, &Original::Proc);
}

TEST_F(HookTest, HookThatRefusesToUnhookIsStillRemovedWhenTheWindowDies)
{
    StubbornHook stubborn;
    TraceHook a("A");
    a.HookWindow(&m_wnd);
    // Hooked last, so the refusing hook is at the head and the clean-up has to get past it to
    // reach A.
    stubborn.HookWindow(&m_wnd);
    HWND hwnd = Hwnd();
    DestroyWindow(hwnd);
    EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(hwnd), nullptr);
    EXPECT_FALSE(stubborn.IsHooked());
    EXPECT_FALSE(a.IsHooked());
}

TEST_F(HookTest, HookDeletedWhileHookedLeavesTheChain)
{
    TraceHook a("A");
    auto b = std::make_unique<TraceHook>("B");
    auto c = std::make_unique<TraceHook>("C");
    a.HookWindow(&m_wnd);
    b->HookWindow(&m_wnd);
    c->HookWindow(&m_wnd);
    // B sits between C and A, so C's link has to skip to A; deleting C afterwards moves the head
    // itself.
    b.reset();
    EXPECT_EQ(TraceOf(WM_USER), (std::vector<std::string>{"C", "A", "orig"}));
    c.reset();
    EXPECT_EQ(TraceOf(WM_USER), (std::vector<std::string>{"A", "orig"}));
    a.HookWindow(nullptr);
    EXPECT_EQ(Proc(), &OriginalProc);
}

TEST_F(HookTest, HookStaysRemovableAfterItsWindowObjectLetGoOfTheHandle)
{
    TraceHook a("A");
    a.HookWindow(&m_wnd);
    // Detach leaves m_wnd without a handle, so unhooking cannot get it from there. TearDown cannot
    // find the window either, hence the DestroyWindow at the end.
    HWND hwnd = m_wnd.Detach();
    a.HookWindow(nullptr);
    EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(hwnd), nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)), &OriginalProc);
    DestroyWindow(hwnd);
}

TEST_F(HookTest, WindowWithoutALiveHandleIsRefused)
{
    TraceHook a("A");
    CWnd empty;
    EXPECT_FALSE(a.HookWindow(&empty));
    EXPECT_FALSE(a.IsHooked());
    EXPECT_EQ(a.WindowProc(WM_USER, 0, 0), 0) << "an unhooked hook has nowhere to pass to";
    EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(nullptr), nullptr);
}

TEST_F(HookTest, HookedProcedureWithoutHooksFallsBackToDefaultProcessing)
{
    // Default processing answers TRUE to WM_NCCREATE and 0 to WM_USER, so the pair tells it apart
    // from a procedure that returns one fixed value.
    EXPECT_EQ(HookedWindowProc(Hwnd(), WM_NCCREATE, 0, 0), TRUE);
    EXPECT_EQ(HookedWindowProc(Hwnd(), WM_USER, 0, 0), 0);
}

TEST_F(HookTest, HooksSeeTheCurrentMessageRecordAndItIsRestoredAfterwards)
{
    TraceHook a("A");
    a.HookWindow(&m_wnd);
    // Saved and compared later instead of assuming a value, because a message may already be
    // recorded as current when the test starts.
    const UINT before = CWnd::GetCurrentMessage()->message;
    SendMessage(Hwnd(), WM_USER + 5, 0, 0);
    EXPECT_EQ(a.lastMessageSeen, WM_USER + 5u);
    EXPECT_EQ(CWnd::GetCurrentMessage()->message, before);
}

TEST_F(HookTest, HooksOfDifferentWindowsFormSeparateChains)
{
    CWnd other;
    other.Attach(CreateWindowEx(0, "HookTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    TraceHook a("A");
    TraceHook b("B");
    a.HookWindow(&m_wnd);
    b.HookWindow(&other);
    EXPECT_EQ(TraceOf(WM_USER), (std::vector<std::string>{"A", "orig"}));
    g_trace.clear();
    SendMessage(other.m_hWnd, WM_USER, 0, 0);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"B", "orig"}));
    b.HookWindow(&m_wnd);  // moving a hook leaves the first window's chain
    EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(other.m_hWnd), nullptr);
    EXPECT_EQ(TraceOf(WM_USER), (std::vector<std::string>{"B", "A", "orig"}));
    // TearDown knows only the fixture's window, so the second one is destroyed here.
    DestroyWindow(other.m_hWnd);
}

}  // namespace
