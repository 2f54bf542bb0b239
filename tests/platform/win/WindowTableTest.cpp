/*
 * Checks the life of a window from class registration through creation to destruction, and what
 * its handle is worth at each stage. Creation sends WM_NCCREATE, WM_CREATE and WM_SIZE, and a
 * refusal of either of the first two ends with WM_NCDESTROY and a null handle. Destruction runs
 * down the tree of children and back up, and afterwards the handle is refused and not given out
 * again. Window text and the values kept per window are covered last.
 */
#include <cstring>

#include "WindowTestSupport.h"

TEST_F(WindowTest, CreatedWindowIsLiveUntilDestroyedThenRefusedEverywhere)
{
    HWND hwnd = Make(320, 240);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwnd));

    // Removes the messages of creation and destruction, so the final check proves that none of the
    // calls below reached the procedure.
    Recorded().clear();
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 1, 2));
    EXPECT_FALSE(GetClientRect(hwnd, &r));
    EXPECT_FALSE(InvalidateRect(hwnd, nullptr, TRUE));
    EXPECT_FALSE(MoveWindow(hwnd, 0, 0, 10, 10, TRUE));
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), 0);
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProc)), 0);
    EXPECT_EQ(GetDC(hwnd), nullptr);
    // A dead window cannot take the capture: the null here is both the former holder and, in the
    // next check, the present one.
    EXPECT_EQ(SetCapture(hwnd), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(WindowTest, HandlesAreNeverReused)
{
    HWND first = Make();
    DestroyWindow(first);
    HWND second = Make();
    // A handle kept too long must not come to mean a newer window.
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
}

TEST_F(WindowTest, NullAndForgedHandlesAreNotWindows)
{
    EXPECT_FALSE(IsWindow(nullptr));
    // A made-up value has to be looked up rather than dereferenced, as it points to nothing.
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(std::uintptr_t{0x1234})));
    // A device context's handle comes from the same counter but is no window.
    HWND hwnd = Make();
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(GetDC(hwnd))));
}

TEST_F(WindowTest, CreationSendsNcCreateCreateThenSizeWithTheClientSize)
{
    HWND hwnd = Make(320, 240);
    ASSERT_EQ(Recorded().size(), 3u);
    EXPECT_EQ(Recorded()[0].msg, WM_NCCREATE);
    EXPECT_EQ(Recorded()[1].msg, WM_CREATE);
    EXPECT_EQ(Recorded()[2].msg, WM_SIZE);
    // The client size equals the size asked for, so no room is taken off for a frame.
    EXPECT_EQ(Recorded()[2].lParam, MAKELPARAM(320, 240));
    RECT r;
    ASSERT_TRUE(GetClientRect(hwnd, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 240);
}

TEST_F(WindowTest, CreateStructCarriesTheCreationArguments)
{
    int cookie = 7;
    CREATESTRUCT seen{};
    CurrentBehaviour() = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // The structure is copied while WM_CREATE is being handled, because the checks run after
        // creation is over.
        if (msg == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCT*>(lp);
        return std::nullopt;
    };
    HWND hwnd = CreateWindowEx(0, "recordingwindow", "title", 0, 5, 6, 70, 80, nullptr, nullptr, nullptr, &cookie);
    // This window is created directly for the sake of its arguments, so its handle is entered in
    // the fixture's list by hand.
    m_windows.push_back(hwnd);
    ASSERT_NE(hwnd, nullptr);  // class names compare case-insensitively
    EXPECT_EQ(seen.lpCreateParams, &cookie);
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 70);
    EXPECT_EQ(seen.cy, 80);
    EXPECT_STREQ(seen.lpszName, "title");
}

struct RefusalCase {
    const char* name;
    UINT refusingMessage;
    LRESULT refusal;
};

class CreationRefusalTest : public WindowTest, public ::testing::WithParamInterface<RefusalCase> {};

// Make returns null, so the behaviour saves the handle from the messages themselves. That handle
// must be dead afterwards, and its last message must be WM_NCDESTROY.
TEST_P(CreationRefusalTest, RefusedCreationLeavesNoWindowAndDestroysWhatWasMade)
{
    const RefusalCase& c = GetParam();
    HWND made = nullptr;
    CurrentBehaviour() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        made = hwnd;
        if (msg == c.refusingMessage) return c.refusal;
        return std::nullopt;
    };
    EXPECT_EQ(Make(), nullptr);
    m_windows.clear();
    EXPECT_FALSE(IsWindow(made));
    auto msgs = RecordedMessagesOf(made);
    // Two is the shortest course: the refused WM_NCCREATE followed by WM_NCDESTROY. A refusal at
    // WM_CREATE has one more message before it.
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(msgs.back(), WM_NCDESTROY);
}

// The refusing values differ: WM_NCCREATE refuses with 0, WM_CREATE with -1.
INSTANTIATE_TEST_SUITE_P(Refusals, CreationRefusalTest,
                         ::testing::Values(RefusalCase{"NcCreate", WM_NCCREATE, 0},
                                           RefusalCase{"Create", WM_CREATE, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, UnknownClassOrDeadParentRefusesCreation)
{
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    HWND parent = Make();
    DestroyWindow(parent);
    // The parent's handle is not null but no longer live, and creation fails instead of making a
    // window without a parent.
    EXPECT_EQ(Make(10, 10, parent), nullptr);
}

TEST_F(WindowTest, ClassRegistrationRefusesDuplicatesAndClassesInUse)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "Scratch";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The name is already taken, so the second registration returns 0 and the first one stays in
    // force.
    EXPECT_EQ(RegisterClass(&wc), 0);
    WNDCLASS copy{};
    // The lookup ignores case, as creation does.
    ASSERT_TRUE(GetClassInfo(nullptr, "SCRATCH", &copy));
    EXPECT_EQ(copy.lpfnWndProc, &DefWindowProc);
    HWND hwnd = CreateWindowEx(0, "Scratch", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // A class cannot go while a window of it exists; once that window is destroyed the same call
    // succeeds.
    EXPECT_FALSE(UnregisterClass("Scratch", nullptr));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("Scratch", nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, "Scratch", &copy));
}

// WM_DESTROY goes from the parent down, so a parent hears of its end while its children still
// exist. WM_NCDESTROY comes back up from the grandchild, so each window outlives its children.
TEST_F(WindowTest, DestructionSendsDestroyThenChildrenThenNcDestroy)
{
    HWND parent = Make();
    HWND child = Make(50, 50, parent);
    HWND grandchild = Make(10, 10, child);
    ASSERT_EQ(GetParent(grandchild), child);
    Recorded().clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : Recorded()) order.emplace_back(m.hwnd, m.msg);
    std::vector<std::pair<HWND, UINT>> expected{{parent, WM_DESTROY},   {child, WM_DESTROY},
                                                {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
                                                {child, WM_NCDESTROY},  {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND h : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, WindowIsStillLiveDuringNcDestroyAndDestroyWindowDoesNotReenter)
{
    HWND hwnd = Make();
    bool liveInNcDestroy = false;
    // Starts as TRUE so that the test fails if WM_DESTROY never arrives and the variable is left
    // alone.
    BOOL reentered = TRUE;
    CurrentBehaviour() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // A nested call for a window already being destroyed returns FALSE. The message list at
        // the end shows that it caused no second WM_DESTROY or WM_NCDESTROY.
        if (msg == WM_DESTROY) reentered = DestroyWindow(h);
        // The procedure can still use the handle and read its window values in the very last
        // message.
        if (msg == WM_NCDESTROY) liveInNcDestroy = IsWindow(h) && GetWindowLongPtr(h, GWLP_WNDPROC) != 0;
        return std::nullopt;
    };
    DestroyWindow(hwnd);
    EXPECT_TRUE(liveInNcDestroy);
    EXPECT_FALSE(reentered);
    EXPECT_EQ(RecordedMessagesOf(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, WindowTextRoundTripsAndTruncatesToTheBuffer)
{
    HWND hwnd = Make();
    ASSERT_TRUE(SetWindowText(hwnd, "Section view"));
    EXPECT_EQ(GetWindowTextLength(hwnd), 12);
    char buffer[64];
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "Section view");
    char small[5];
    // Five bytes hold four characters and the closing null; the returned count leaves the null
    // out.
    EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 4);
    EXPECT_STREQ(small, "Sect");
    // With no room even for the null, the count is 0.
    EXPECT_EQ(GetWindowText(hwnd, small, 0), 0);
}

TEST_F(WindowTest, WindowLongValuesRoundTrip)
{
    HWND hwnd = Make();
    // The setter returns the former value, which is 0 for a window just made.
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 42);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    // A null procedure is refused: the window could not even take WM_NCDESTROY.
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}
