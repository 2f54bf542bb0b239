/*
 * Exercises the numeric edit and the controls that cooperate with it, from text parsing up to the
 * dialog, the message hook and the property sheet. Text passes through ParseStrictDouble and
 * Commit into a CZNEdit, which keeps a value within a range. A linked CRangeSlider maps that range
 * onto its positions, and changes travel both ways: a commit moves the thumb, and a scroll sets
 * the edit's value. Sinks given as lambdas record the messages that would go to a parent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AIMsgHook.h"
#include "UiServices.h"
#include "VirtualKeys.h"
#include "WinWindow.h"
#include "ZNDialog.h"
#include "ZNPropSheet.h"

namespace {

TEST(ParseStrictDoubleTest, OnlyOneWholeNumberIsRead)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks and tabs around the number are accepted, but a trailing newline is not. "0" and
    // "0.000" count as numbers, while ".0" and "-0" are refused.
    const Case cases[] = {
        {"1.5", true, 1.5},     {" \t-2e3 \t", true, -2000.0}, {"0", true, 0.0},   {"0.000", true, 0.0},
        {"abc", false, 0},      {"1.5x", false, 0},            {"", false, 0},     {"  ", false, 0},
        {".0", false, 0},       {"-0", false, 0},              {"1 2", false, 0},  {"7\n", false, 0},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a parse that returns true without storing its result is
        // noticed.
        double value = -99.0;
        EXPECT_EQ(ParseStrictDouble(c.text, &value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(FormatZNValueTest, FixedDecimalsAndTinyValuesAsZero)
{
    EXPECT_EQ(FormatZNValue(1.23456, 2), "1.23");
    EXPECT_EQ(FormatZNValue(-0.001, 3), "0.000");   // not larger than 10^-3
    // The magnitude 0.0011 is above 10^-3, so the sign and the rounded digit stay; -0.001 in the
    // line before is not above it and loses its sign.
    EXPECT_EQ(FormatZNValue(-0.0011, 3), "-0.001");
    EXPECT_EQ(FormatZNValue(2.5, 0), "2");          // printf rounds half to even
}

// Replaces the user interface services for the length of a test, so that prompts land in
// m_ui.messages.
class ZNEditTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetUiServices(&m_ui); }
    void TearDown() override { SetUiServices(m_previous); }

    ScriptedUiServices m_ui;
    UiServices* m_previous = nullptr;
};

TEST_F(ZNEditTest, OutOfRangeValuesClampOrWidenAndFlag)
{
    struct Case {
        CZNEdit::RangeMode mode;
        const char* text;
        double value;
        double lo;
        double hi;
        bool flagged;
    };
    // With the range 0 to 10, Clamp turns "15" into 10 and keeps the range, while Widen keeps 15,
    // moves the upper bound to 15 and flags the edit. A value inside the range, such as "5", flags
    // nothing even in Widen mode.
    const Case cases[] = {
        {CZNEdit::RangeMode::Clamp, "15", 10.0, 0.0, 10.0, false},
        {CZNEdit::RangeMode::Clamp, "-1", 0.0, 0.0, 10.0, false},
        {CZNEdit::RangeMode::Widen, "15", 15.0, 0.0, 15.0, true},
        {CZNEdit::RangeMode::Widen, "5", 5.0, 0.0, 10.0, false},
    };
    for (const Case& c : cases) {
        CZNEdit edit;
        edit.SetDecimals(1);
        edit.SetRange(Interval(0.0, 10.0), c.mode);
        ASSERT_TRUE(edit.Commit(c.text)) << c.text;
        EXPECT_EQ(edit.GetValue(), c.value) << c.text;
        EXPECT_EQ(edit.GetRange().min, c.lo) << c.text;
        EXPECT_EQ(edit.GetRange().max, c.hi) << c.text;
        EXPECT_EQ(edit.IsFlagged(), c.flagged) << c.text;
        // The background follows the flag: pale green when the range was widened, white otherwise.
        EXPECT_EQ(edit.BackgroundColour(), c.flagged ? 0xC8FFC8u : 0xFFFFFFu) << c.text;
    }
}

TEST_F(ZNEditTest, TextThatIsNotANumberPromptsAndChangesNothing)
{
    CZNEdit edit;
    edit.SetValue(2.0);
    // The decimal comma makes the text invalid as a whole; it is not read as 2. Commit returns
    // false, prompts once and leaves the earlier value.
    EXPECT_FALSE(edit.Commit("2,5"));
    EXPECT_EQ(edit.GetValue(), 2.0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "Please enter a number.");
}

TEST_F(ZNEditTest, TransientEditResetsOnLosingTheFocus)
{
    CZNEditTransient edit;
    std::vector<UINT> sent;
    edit.SetParentSink([&](UINT msg, CZNEdit&) { sent.push_back(msg); });
    ASSERT_TRUE(edit.Commit("4.25"));
    edit.OnKillFocus();
    EXPECT_EQ(edit.GetValue(), 0.0);
    // SetDecimals was not called, so the zero is shown with the default three decimals.
    EXPECT_EQ(edit.Text(), "0.000");
    // The commit and the loss of focus have sent one message between them, not one each.
    EXPECT_EQ(sent, (std::vector<UINT>{0x049A}));
}

TEST(RangeSliderTest, PositionsMapLinearlyOntoTheRangeWithEndZones)
{
    CZNEdit edit;
    edit.SetRange(Interval(-10.0, 10.0), CZNEdit::RangeMode::Clamp);
    edit.SetValue(5.0);
    CRangeSlider slider(100);
    slider.Link(&edit);
    // The value 5 lies 15 above the lower bound of a range 20 wide, so the thumb stands at 15 / 20
    // * 100 = 75.
    EXPECT_EQ(slider.GetPos(), 75);
    EXPECT_EQ(slider.ValueAt(0), -10.0);
    EXPECT_EQ(slider.ValueAt(50), 0.0);
    // With 100 positions the low zone reaches up to 10 inclusive and the high zone starts at 90;
    // positions 11 to 89 belong to neither.
    EXPECT_EQ(slider.EndZoneOf(10), -1);
    EXPECT_EQ(slider.EndZoneOf(11), 0);
    EXPECT_EQ(slider.EndZoneOf(89), 0);
    EXPECT_EQ(slider.EndZoneOf(90), 1);
    ASSERT_TRUE(edit.Commit("-5"));
    EXPECT_EQ(slider.GetPos(), 25);  // the edit's commit moves the thumb
}

TEST(RangeSliderTest, LabelsShowInfinityBeyondTheLimit)
{
    // The limit itself is still printed as a number, and only a magnitude above it becomes "inf"
    // or "-inf".
    EXPECT_EQ(CRangeSlider::FormatBound(100000.0, 1), "100000.0");
    EXPECT_EQ(CRangeSlider::FormatBound(100000.5, 1), "inf");
    EXPECT_EQ(CRangeSlider::FormatBound(-1.7e308, 2), "-inf");
    CZNEdit edit;
    edit.SetDecimals(2);
    edit.SetRange(Interval(-1.7e308, 2.0), CZNEdit::RangeMode::Clamp);
    CRangeSlider slider;
    slider.Link(&edit);
    EXPECT_EQ(slider.LowLabel(), "-inf");
    // The label takes its two decimals from the linked edit.
    EXPECT_EQ(slider.HighLabel(), "2.00");
}

TEST(RangeSliderTest, ThumbHeldInAnEndZoneWidensTheRangeEachTick)
{
    CZNEdit edit;
    std::vector<UINT> sent;
    edit.SetParentSink([&](UINT msg, CZNEdit&) { sent.push_back(msg); });
    edit.SetRange(Interval(0.0, 10.0), CZNEdit::RangeMode::Widen);
    CRangeSlider slider(100);
    slider.Link(&edit);
    // Position 100 lies in the high end zone, so tracking the thumb there starts the timer and
    // sets the edit to the current upper bound, 10.
    slider.OnScroll(SB_THUMBTRACK, 100);
    EXPECT_TRUE(slider.IsTimerRunning());
    EXPECT_EQ(edit.GetValue(), 10.0);
    // One tick moves the upper bound from 10 to 11 in slider and edit alike, and the value follows
    // because the thumb stays at the end.
    slider.OnTimer(kRangeSliderTimerId);
    EXPECT_EQ(slider.GetRange().max, 11.0);
    EXPECT_EQ(edit.GetRange().max, 11.0);
    EXPECT_EQ(edit.GetValue(), 11.0);
    EXPECT_EQ(sent, (std::vector<UINT>{0x049A}));
    slider.OnTimer(4);  // another timer's tick changes nothing
    EXPECT_EQ(slider.GetRange().max, 11.0);
    slider.OnScroll(SB_ENDSCROLL, 0);
    EXPECT_FALSE(slider.IsTimerRunning());
    // After the end of the scroll even a tick with the right id leaves the range alone, so a late
    // timer message cannot widen it further.
    slider.OnTimer(kRangeSliderTimerId);
    EXPECT_EQ(slider.GetRange().max, 11.0);
}

TEST(RangeSliderTest, ScrollCodesStepAndArePassedOnAsVerticalScrolls)
{
    CZNEdit edit;
    edit.SetRange(Interval(0.0, 100.0), CZNEdit::RangeMode::Clamp);
    edit.SetValue(50.0);
    CRangeSlider slider(100);
    slider.Link(&edit);
    std::vector<std::pair<UINT, int>> passed;
    slider.SetScrollSink([&](UINT msg, int, int pos) { passed.emplace_back(msg, pos); });
    // Each step starts where the one before ended: 50, 51, 50, 60, 50, 100, 0. A line is one
    // position and a page is ten. The range 0 to 100 over 100 positions makes value and position
    // the same number.
    const std::pair<int, int> steps[] = {
        {SB_LINERIGHT, 51}, {SB_LINELEFT, 50}, {SB_PAGERIGHT, 60}, {SB_PAGELEFT, 50}, {SB_RIGHT, 100}, {SB_LEFT, 0}};
    for (const auto& [code, pos] : steps) {
        slider.OnScroll(code, 0);
        EXPECT_EQ(slider.GetPos(), pos) << code;
        EXPECT_EQ(edit.GetValue(), pos) << code;
    }
    ASSERT_EQ(passed.size(), 6u);
    // The slider receives horizontal scroll codes but passes them on as WM_VSCROLL, together with
    // the position reached.
    EXPECT_EQ(passed.back(), (std::pair<UINT, int>{WM_VSCROLL, 0}));
}

TEST(RangeSliderEditTest, TypedValueIsClampedOntoTheSlider)
{
    CZNEdit edit;
    edit.SetDecimals(1);
    edit.SetRange(Interval(0.0, 10.0), CZNEdit::RangeMode::Clamp);
    CRangeSlider slider(100);
    slider.Link(&edit);
    CRangeSliderEdit typed(slider);
    // On a range of 0 to 10, "2.5" is a quarter of the way, position 25. "40" is clamped to the
    // end, and text that is no number leaves the thumb where it was.
    typed.OnTextChanged("2.5");
    EXPECT_EQ(slider.GetPos(), 25);
    typed.OnTextChanged("40");
    EXPECT_EQ(slider.GetPos(), 100);
    typed.OnTextChanged("x");
    EXPECT_EQ(slider.GetPos(), 100);
    typed.OnKillFocus();
    // Losing the focus replaces the rejected "x" with the slider's value, in the one decimal of
    // the linked edit.
    EXPECT_EQ(typed.Text(), "10.0");
}

TEST(ZNDialogTest, FocusedEditIsLinkedToTheSlider)
{
    CZNDialog dialog;
    CZNEdit a;
    CZNEdit b;
    a.SetRange(Interval(0.0, 1.0), CZNEdit::RangeMode::Clamp);
    b.SetRange(Interval(0.0, 8.0), CZNEdit::RangeMode::Clamp);
    dialog.AddEdit(a);
    dialog.AddEdit(b);
    b.OnSetFocus();
    // The slider has one linked edit at a time: taking the focus replaces the link and brings that
    // edit's range along.
    EXPECT_EQ(dialog.GetSlider().GetLinkedEdit(), &b);
    EXPECT_EQ(dialog.GetSlider().GetRange().max, 8.0);
    a.OnSetFocus();
    EXPECT_EQ(dialog.GetSlider().GetLinkedEdit(), &a);
    EXPECT_EQ(dialog.HandleZNMessage(0x0498, 0, 0), 1);
    EXPECT_EQ(dialog.HandleZNMessage(0x049C, 0, 0), 1);
    EXPECT_EQ(dialog.GetOwnerHookCount(), 1);
    EXPECT_EQ(dialog.HandleZNMessage(0x0497, 0, 0), 0);
}

// Leaves every message to the default handling, so an effect on the slider can only come from the
// hook placed over it.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

TEST(AIMsgHookTest, ScrollsGoToTheSliderAndEscapeIsSwallowed)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = "AIMsgHookTestWindow";
    RegisterClass(&wc);
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(CreateWindowEx(0, "AIMsgHookTestWindow", "", 0, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr)));
    CZNEdit edit;
    edit.SetRange(Interval(0.0, 10.0), CZNEdit::RangeMode::Clamp);
    CRangeSlider slider(100);
    slider.Link(&edit);
    CAIMsgHook hook(&slider);
    ASSERT_TRUE(hook.HookWindow(&wnd));
    // The scroll code goes in the low word and the thumb position in the high word. Position 40 of
    // 100 on the range 0 to 10 gives the value 4.
    SendMessage(wnd.m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    EXPECT_EQ(slider.GetPos(), 40);
    EXPECT_EQ(edit.GetValue(), 4.0);
    EXPECT_EQ(SendMessage(wnd.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    hook.SetSliderPos(7);
    EXPECT_EQ(slider.GetPos(), 7);
    // Unhooks while the window still exists and before hook and slider go out of scope, so that no
    // message of its destruction reaches them.
    hook.HookWindow(nullptr);
    DestroyWindow(wnd.m_hWnd);
}

}  // namespace

namespace {

TEST(ZNPropSheetTest, PagesAreMadeOnFirstSelectionAndOnlyOneShows)
{
    CZNPropSheet sheet(RECT{10, 20, 210, 170}, 4);
    int made = 0;
    // Counts its calls, which shows when the sheet really makes a page: AddTab just stores the
    // maker, and the first SelectTab of that tab runs it.
    const auto maker = [&made] {
        ++made;
        return std::make_unique<CZNPropertyPage>();
    };
    sheet.AddTab(maker);
    sheet.AddTab(maker);
    EXPECT_EQ(made, 0);
    ASSERT_TRUE(sheet.SelectTab(1));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sheet.GetPage(0), nullptr);
    ASSERT_NE(sheet.GetPage(1), nullptr);
    EXPECT_TRUE(sheet.GetPage(1)->IsShown());
    const RECT r = sheet.GetPage(1)->GetRect();
    // The margin of 4 is taken off each side of the sheet's rectangle: 10 + 4, 20 + 4, 210 - 4 and
    // 170 - 4.
    EXPECT_EQ(r.left, 14);
    EXPECT_EQ(r.top, 24);
    EXPECT_EQ(r.right, 206);
    EXPECT_EQ(r.bottom, 166);
    ASSERT_TRUE(sheet.SelectTab(0));
    EXPECT_TRUE(sheet.GetPage(0)->IsShown());
    EXPECT_FALSE(sheet.GetPage(1)->IsShown());
    ASSERT_TRUE(sheet.SelectTab(1));
    EXPECT_EQ(made, 2);  // the page made before is shown again, not made anew
    EXPECT_FALSE(sheet.GetPage(0)->IsShown());
    // There are two tabs, so index 2 is refused and the selection stays at 1.
    EXPECT_FALSE(sheet.SelectTab(2));
    EXPECT_EQ(sheet.GetSelected(), 1);
}

}  // namespace
