/*
 * Checks that the tool bar and status bar take their item states from a command target when they
 * receive the idle update message. Commands supplies the handlers, and the tests change its fields
 * and send the message again to see the new states arrive. The message's first parameter says
 * whether items without any handler are disabled.
 */
#include <gtest/gtest.h>

#include "CmdUIBar.h"
#include "ZNControls.h"

namespace {

constexpr UINT kSave = 100;      // handled, with an update handler that disables it
constexpr UINT kSolid = 101;     // update handler checks it and names it
constexpr UINT kOpen = 102;      // handled, no update handler
constexpr UINT kOrphan = 103;    // nobody handles it

class Commands : public CCmdTarget {
public:
    Commands()
    {
        MapCommand(kSave, [] {});
        MapCommand(kOpen, [] {});
        // The handlers read the fields through this at each update, so a test only sets a field
        // and resends the message.
        MapUpdate(kSave, [this](CCmdUI* ui) { ui->Enable(saveEnabled); });
        // kSolid has no command handler, so its state can come only from this update handler.
        MapUpdate(kSolid, [this](CCmdUI* ui) {
            ui->SetCheck(solid);
            ui->SetText(solid ? "Solid" : "Wire");
        });
    }
    BOOL saveEnabled = FALSE;
    int solid = 1;
};

TEST(CmdUIToolBarTest, IdleMessageTakesTheStatesOfTheCommands)
{
    Commands commands;
    CCmdUIToolBar bar({kSave, kSolid, kOpen, kOrphan});
    bar.SetCommandTarget(&commands);
    EXPECT_EQ(bar.WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0), 0);
    EXPECT_FALSE(bar.IsButtonEnabled(0));
    EXPECT_EQ(bar.GetButtonCheck(1), 1);
    EXPECT_TRUE(bar.IsButtonEnabled(1));   // an update handler that leaves Enable alone
    EXPECT_TRUE(bar.IsButtonEnabled(2));   // a command handler is enough
    EXPECT_FALSE(bar.IsButtonEnabled(3));  // nobody handles it

    commands.saveEnabled = TRUE;
    commands.solid = 0;
    bar.WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(bar.IsButtonEnabled(0));
    EXPECT_EQ(bar.GetButtonCheck(1), 0);
}

TEST(CmdUIToolBarTest, WithoutDisablingUnhandledItemsTheyKeepTheirState)
{
    Commands commands;
    CCmdUIToolBar bar({kOrphan});
    bar.SetCommandTarget(&commands);
    bar.WindowProc(WM_IDLEUPDATECMDUI, FALSE, 0);
    // The button starts enabled, and with FALSE the unhandled command leaves it so.
    EXPECT_TRUE(bar.IsButtonEnabled(0));
}

TEST(CmdUIToolBarTest, WithoutATargetTheIdleMessageChangesNothing)
{
    CCmdUIToolBar bar({kOrphan});
    // TRUE would disable this unhandled button if a target were set, so the missing target alone
    // accounts for the result.
    EXPECT_EQ(bar.WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0), 0);
    EXPECT_TRUE(bar.IsButtonEnabled(0));
}

TEST(CmdUIStatusBarTest, PanesTakeTextCheckAndEnableFromTheCommands)
{
    Commands commands;
    CCmdUIStatusBar bar({kSolid, kSave, kOrphan});
    bar.SetPaneText(1, "Saved");
    bar.SetPaneText(2, "Ready");
    bar.SetCommandTarget(&commands);
    bar.WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetPaneText(0), "Solid");
    EXPECT_TRUE(bar.IsPaneRaised(0));
    EXPECT_FALSE(bar.IsPaneEnabled(1));
    EXPECT_EQ(bar.GetPaneText(1), "");  // a disabled pane shows nothing
    // Blank because TRUE disabled this unhandled pane, although its text was set to Ready.
    EXPECT_EQ(bar.GetPaneText(2), "");

    commands.saveEnabled = TRUE;
    commands.solid = 0;
    bar.WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetPaneText(0), "Wire");
    EXPECT_FALSE(bar.IsPaneRaised(0));
    // The handler for kSave sets no text, so this is the text given at the start, kept while the
    // pane was disabled.
    EXPECT_EQ(bar.GetPaneText(1), "Saved");
}

}  // namespace
