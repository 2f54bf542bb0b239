// The viewer as a user drives it: the Options dialog, background colour, surface and wire-frame
// modes, New and a failed Open, the menu and its prompts, the About box, the options at start
// and exit, the recent files and the command line.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "CSection.h"
#include "NotModelFile.h"
#include "SectionKindBytes.h"
#include "OptionsDlg.h"
#include "CRecentFileList.h"
#include "UnmeshableModel.h"
#include "Registry.h"
#include "VirtualKeys.h"
#include "VistrelCommandLineInfo.h"
#include "VistrelIds.h"
#include "ViewerTestSupport.h"
#include "WorkingFolder.h"

namespace viewer_test {
namespace {

using S = ScriptedUiServices;

// Looks a control up in a recorded dialog. A missing id fails the test but still yields an empty
// control, so the caller's checks go on without a null reference. ASSERT cannot be used here
// because it needs a function returning void.
const DialogControl& Control(const DialogTemplate& dialog, int id)
{
    const DialogControl* control = dialog.Find(id);
    EXPECT_NE(control, nullptr) << id;
    // Static, because a reference to it is returned and must outlive the call.
    static const DialogControl none;
    return control != nullptr ? *control : none;
}

// Starts the viewer before each test. A test queues its scripted answers first and then sends the
// command, since the dialog runs to its end inside that call; what was shown and said is read
// afterwards from the ui member.
class OptionsDialog : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        Start();
    }
    // Sections of the given resolutions, the document saved (not modified).
    void AddSections(std::initializer_list<int> resolutions)
    {
        // A failed assertion here leaves only this helper, not the test that called it.
        for (int resolution : resolutions) {
            const int index = Model()->AddSection(nullptr, -1);
            ASSERT_GE(index, 0);
            Model()->GetSection(index)->SetResolution(resolution);
        }
        // Adding sections is a change in itself. With the flag cleared, a later IsModified speaks
        // only of what the dialog did.
        Doc()->SetModifiedFlag(FALSE);
    }
    std::vector<int> Resolutions() const
    {
        std::vector<int> out;
        for (int i = 0; i < Model()->GetSectionCount(); ++i) out.push_back(Model()->GetSection(i)->GetResolution());
        return out;
    }
};

TEST_F(OptionsDialog, WithoutASectionItShowsTenAndOnlyTheGlobalFrameCanChange)
{
    // The starting state is read and then inverted, so the test does not depend on which way the
    // frame is set at first.
    const bool globalBefore = Model()->IsGlobalAxesShown();
    ui.dialogScripts.push_back({S::SetCheck(IDC_SHOW_GLOBAL_FRAME, globalBefore ? 0 : 1), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    ASSERT_EQ(ui.dialogsShown.size(), 1u);
    const DialogTemplate& shown = ui.dialogsShown[0];
    EXPECT_EQ(shown.title, "Options");
    // With no section to take a resolution from, 10 is shown in a disabled field. The same goes
    // for the spin control and the local frame, which belong to sections.
    EXPECT_EQ(Control(shown, IDC_SIMPLEX_PER_DIM).text, "10");
    EXPECT_FALSE(Control(shown, IDC_SIMPLEX_PER_DIM).enabled);
    EXPECT_FALSE(Control(shown, IDC_SIMPLEX_SPIN).enabled);
    EXPECT_FALSE(Control(shown, IDC_SHOW_LOCAL_FRAME).enabled);
    EXPECT_TRUE(Control(shown, IDC_SHOW_GLOBAL_FRAME).enabled);
    EXPECT_EQ(Control(shown, IDC_SIMPLEX_SPIN).lower, 1);
    EXPECT_EQ(Control(shown, IDC_SIMPLEX_SPIN).upper, COptionsDlg::kFinestSimplexPerDim);
    EXPECT_EQ(Model()->IsGlobalAxesShown(), !globalBefore);
    // The global frame is saved in the model file.
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(OptionsDialog, ShowsTheLargestResolutionAndEnteringItAgainChangesNothing)
{
    // With different resolutions the dialog shows the larger, 12. Pressing OK on that same number
    // must not raise the section at 4 to 12: only a number other than the one shown is applied.
    AddSections({4, 12});
    ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, "12"), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    ASSERT_EQ(ui.dialogsShown.size(), 1u);
    EXPECT_EQ(Control(ui.dialogsShown[0], IDC_SIMPLEX_PER_DIM).text, "12");
    EXPECT_TRUE(Control(ui.dialogsShown[0], IDC_SIMPLEX_PER_DIM).enabled);
    EXPECT_TRUE(Control(ui.dialogsShown[0], IDC_SHOW_LOCAL_FRAME).enabled);
    EXPECT_EQ(Resolutions(), (std::vector<int>{4, 12}));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(OptionsDialog, ANewResolutionGoesToEverySectionAndMarksTheDocument)
{
    AddSections({4, 12});
    ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, "6"), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    // Once the number differs from the 12 shown, it replaces both resolutions, the smaller one
    // included.
    EXPECT_EQ(Resolutions(), (std::vector<int>{6, 6}));
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(OptionsDialog, TheLocalFrameGoesToEverySection)
{
    AddSections({10, 10});
    // The first section's state stands for both, as the two were added in the same way.
    const bool before = Model()->GetSection(0)->IsShowLocalAxes();
    ui.dialogScripts.push_back({S::SetCheck(IDC_SHOW_LOCAL_FRAME, before ? 0 : 1), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Model()->GetSection(i)->IsShowLocalAxes(), !before) << i;
}

TEST_F(OptionsDialog, EveryChangeThatTheModelFileKeepsMarksTheDocument)
{
    // The two flags say whether the case flips that frame, not the state it should end in. The
    // resolution is the text entered, where "4" means no change.
    struct Case {
        const char* what;
        bool global;
        bool local;
        const char* resolution;
    };
    const Case cases[] = {{"global frame", true, false, "4"},
                          {"local frame", false, true, "4"},
                          {"resolution", false, false, "5"},
                          {"nothing", false, false, "4"}};
    AddSections({4});
    for (const Case& c : cases) {
        // Cleared in every round, otherwise the mark left by the first case would make the last
        // one, "nothing", look like a change.
        Doc()->SetModifiedFlag(FALSE);
        // The frames are not put back between cases, so their present state is read each time and
        // the flip is worked out from it.
        const bool global = Model()->IsGlobalAxesShown();
        const bool local = Model()->GetSection(0)->IsShowLocalAxes();
        // The inequality acts as an exclusive or. With the frame on, a case that flips it gives
        // true != true, so the box is cleared; a case that leaves it gives true != false, so the
        // box stays checked.
        ui.dialogScripts.push_back({S::SetCheck(IDC_SHOW_GLOBAL_FRAME, global != c.global ? 1 : 0),
                                    S::SetCheck(IDC_SHOW_LOCAL_FRAME, local != c.local ? 1 : 0),
                                    S::SetText(IDC_SIMPLEX_PER_DIM, c.resolution), S::Press(IDOK)});
        Command(ID_VIEW_OPTIONS);
        EXPECT_EQ(Model()->IsGlobalAxesShown(), global != c.global) << c.what;
        EXPECT_EQ(Model()->GetSection(0)->IsShowLocalAxes(), local != c.local) << c.what;
        EXPECT_EQ(std::to_string(Model()->GetSection(0)->GetResolution()), c.resolution) << c.what;
        // One change is enough to mark the document, and pressing OK with everything as it was
        // must leave it unmarked.
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.global || c.local || std::string(c.resolution) != "4") << c.what;
        // The next case starts from 4 again.
        Model()->GetSection(0)->SetResolution(4);
    }
}

TEST_F(OptionsDialog, ZeroIsRefusedAndTheDialogStaysOpen)
{
    AddSections({4, 12});
    // The OK press is refused, so the script has nothing left to close the dialog with.
    ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, "0"), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Simplex per dim must be greater than 0");
    // The script ran out with the dialog open, which cancels it.
    EXPECT_EQ(Resolutions(), (std::vector<int>{4, 12}));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(OptionsDialog, TheCeilingIsTakenAndAnythingAboveItRefusedWithTheDialogOpen)
{
    const std::string ceiling = std::to_string(CSection::kMaxResolution);
    const std::string above = std::to_string(CSection::kMaxResolution + 1);
    // The message holds the limit as text. This check fails if the kernel's limit is changed and
    // the dialog's wording is not.
    EXPECT_EQ(std::string(COptionsDlg::kSimplexTooLarge), "Simplex per dim must be at most " + ceiling);
    // Tried are the first number past the ceiling, 1001, and the largest a signed 16-bit integer
    // holds.
    for (const std::string& refused : {above, std::string("32767")}) {
        SCOPED_TRACE(refused);
        // Each round adds its sections anew. Without this the second would have four of them and
        // the comparison with {4, 12} would fail.
        Model()->DeleteContents();
        AddSections({4, 12});
        ui.messages.clear();
        ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, refused.c_str()), S::Press(IDOK)});
        Command(ID_VIEW_OPTIONS);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, COptionsDlg::kSimplexTooLarge);
        EXPECT_EQ(Resolutions(), (std::vector<int>{4, 12}));
        EXPECT_FALSE(Doc()->IsModified());
    }
    ui.messages.clear();
    // The limit itself is valid. The sections are still 4 and 12 from the refused round, so both
    // reaching the ceiling shows that the value was applied.
    ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, ceiling.c_str()), S::Press(IDOK)});
    Command(ID_VIEW_OPTIONS);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Resolutions(), (std::vector<int>{CSection::kMaxResolution, CSection::kMaxResolution}));
}

// The refusals of a resolution look alike: each has the warning icon. A number is told which
// side of the range it lies on, however far out, past what an int holds too; only a text that
// is no number is asked for an integer.
TEST_F(OptionsDialog, EveryRefusedResolutionIsAWarning)
{
    const std::string above = std::to_string(CSection::kMaxResolution + 1);
    struct Case {
        const char* entered;
        std::string says;
    };
    // The long numbers go past 32 bits at eleven digits and past 64 bits at twenty-three. They
    // must still be reported as too small or too large, neither wrapped into the range nor taken
    // for text that is no number.
    const Case cases[] = {{"ten", "Please enter an integer."},
                          {"abc", "Please enter an integer."},
                          {"0", COptionsDlg::kSimplexTooSmall},
                          {"-99999999999", "Simplex per dim must be greater than 0"},
                          {above.c_str(), COptionsDlg::kSimplexTooLarge},
                          {"1001", "Simplex per dim must be at most 1000"},
                          {"99999999999", "Simplex per dim must be at most 1000"},
                          {"99999999999999999999999", "Simplex per dim must be at most 1000"}};
    // Added once for all cases: a refusal leaves the section at 4, so there is nothing to reset
    // between rounds.
    AddSections({4});
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, c.entered), S::Press(IDOK)});
        Command(ID_VIEW_OPTIONS);
        ASSERT_EQ(ui.messages.size(), 1u) << c.entered;
        EXPECT_EQ(ui.messages[0].text, c.says) << c.entered;
        // The type also carries the button choice, so the icon bits are masked out before
        // comparing.
        EXPECT_EQ(ui.messages[0].type & MB_ICONMASK, MB_ICONEXCLAMATION) << c.entered;
        EXPECT_EQ(Resolutions(), (std::vector<int>{4})) << c.entered;
    }
}

TEST_F(OptionsDialog, CancelChangesNothing)
{
    AddSections({4});
    const bool global = Model()->IsGlobalAxesShown();
    // Both entries are changed before Cancel, so the test fails if the dialog applies a value as
    // it is entered instead of on OK.
    ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, "8"), S::SetCheck(IDC_SHOW_GLOBAL_FRAME, global ? 0 : 1),
                                S::Press(IDCANCEL)});
    Command(ID_VIEW_OPTIONS);
    EXPECT_EQ(Resolutions(), (std::vector<int>{4}));
    EXPECT_EQ(Model()->IsGlobalAxesShown(), global);
    EXPECT_FALSE(Doc()->IsModified());
}

// The viewer is not started in SetUp here, because a test may first have to write the options file
// that the start reads.
class Background : public ViewerTest {};

TEST_F(Background, TheColourDialogCancelledKeepsTheBackground)
{
    Start();
    const COLORREF before = app->GetBackColour();
    // An empty answer plays the user's Cancel. The request recorded below shows that the dialog
    // was opened on the current colour.
    ui.colorAnswers.push_back(std::nullopt);
    Command(ID_BACKGROUND_MODIFY);
    ASSERT_EQ(ui.colorRequests.size(), 1u);
    EXPECT_EQ(ui.colorRequests[0], before);
    EXPECT_EQ(app->GetBackColour(), before);
    // The application and the drawing engine each report a background colour, so the tests check
    // both: a change that reached only one would leave the view out of step with what is saved.
    EXPECT_EQ(View()->DrawingEngine().GetBackgroundColor().GetColorRef(), before);
}

TEST_F(Background, AChosenColourGoesToTheViewAndDefaultRestoresIt)
{
    Start();
    ui.colorAnswers.push_back(COLORREF{0x00102030});
    Command(ID_BACKGROUND_MODIFY);
    EXPECT_EQ(app->GetBackColour(), 0x00102030u);
    EXPECT_EQ(View()->DrawingEngine().GetBackgroundColor().GetColorRef(), 0x00102030u);
    Command(ID_BACKGROUND_RESTORE);
    // The restored colour is the same default that the options file gives for option 1.
    EXPECT_EQ(app->GetBackColour(), 0x00CCFFCCu);
    EXPECT_EQ(View()->DrawingEngine().GetBackgroundColor().GetColorRef(), 0x00CCFFCCu);
}

TEST_F(Background, TheSavedColourComesBackAtStartAndTheCurrentOneIsSavedAtExit)
{
    // A complete 30-byte record: version 5, the colour, the flag, then five zero options. It has
    // to be on disk before Start, and a shorter one would be refused and give the default colour.
    Bytes record;
    Put(record, 5, 4);
    Put(record, 0x00405060, 4);
    Put(record, 1, 2);
    for (int i = 0; i < 5; ++i) Put(record, 0, 4);
    WriteBytes(OptionsPath(), record);
    Start();
    EXPECT_EQ(app->GetBackColour(), 0x00405060u);
    EXPECT_EQ(View()->DrawingEngine().GetBackgroundColor().GetColorRef(), 0x00405060u);
    app->SetBackColour(0x00070809);
    // Leaving the application is what writes the options. The colour set just before must be
    // saved, not the one loaded at the start.
    app->ExitInstance();
    const Bytes saved = ReadBytes(OptionsPath());
    ASSERT_EQ(saved.size(), 30u);
    // The colour takes bytes 4 to 7, low byte first, so 0x00070809 is stored as 09 08 07 00.
    EXPECT_EQ(Bytes(saved.begin() + 4, saved.begin() + 8), (Bytes{0x09, 0x08, 0x07, 0x00}));
}

// Starts the viewer for tests that go through its commands, menus and document. Item gives the
// state of a menu entry as the user would see it at that moment.
class Menus : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        Start();
    }
    QAction* Item(UINT id)
    {
        // The update comes first because check marks and enabled states follow from the current
        // state of the program. Without it the action could still show the state before the last
        // command.
        Frame()->UpdateMenuItems();
        QAction* action = Frame()->FindMenuItem(id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    }
};

TEST_F(Menus, SurfaceAndWireFrameModesCheckTheirItems)
{
    struct Case {
        UINT command;
        int renderMode;
        bool surfaceChecked;
    };
    // Wire frame goes first, so that the surface case has a mode to change back from. The two
    // items exclude each other: one is checked exactly when the other is not.
    for (const Case c : {Case{ID_VIEW_WIREFRAME, 4, false}, Case{ID_VIEW_SURFACE, 1, true}}) {
        Command(c.command);
        EXPECT_EQ(Model()->GetRenderMode(), c.renderMode);
        EXPECT_EQ(Item(ID_VIEW_SURFACE)->isChecked(), c.surfaceChecked);
        EXPECT_EQ(Item(ID_VIEW_WIREFRAME)->isChecked(), !c.surfaceChecked);
    }
}

TEST_F(Menus, FrameItemsWithoutHandlersAreDisabledAndTheRestEnabled)
{
    struct Case {
        UINT id;
        bool enabled;
    };
    // Commands that no handler takes are disabled by the framework. A handler added for either
    // frame item would enable it and break this table.
    const Case cases[] = {{ID_VIEW_GLOBALFRAME, false}, {ID_VIEW_LOCALFRAMES, false}, {ID_VIEW_OPTIONS, true},
                          {ID_BACKGROUND_MODIFY, true},  {ID_BACKGROUND_RESTORE, true}, {ID_VIEW_SURFACE, true},
                          {ID_VIEW_WIREFRAME, true},     {ID_FILE_OPEN, true},          {ID_FILE_SAVE, true},
                          {ID_FILE_SAVE_AS, true},       {ID_APP_EXIT, true},           {ID_APP_ABOUT, true}};
    for (const Case& c : cases) EXPECT_EQ(Item(c.id)->isEnabled(), c.enabled) << c.id;
}

// The letters after "&" in a menu's item texts, its submenus' apart.
void ExpectDistinctMnemonics(const QMenu& menu)
{
    // Maps each key in lower case to the text of the item that took it, so that a clash can name
    // both items.
    std::map<QChar, QString> taken;
    for (const QAction* action : menu.actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf('&');
        // Passes over items with no "&" as well as those where it is the last character and no key
        // follows.
        if (amp >= 0 && amp + 1 < text.size()) {
            // Keys are matched without regard to case, so "&Save" and "&save" would clash.
            const QChar key = text[amp + 1].toLower();
            EXPECT_EQ(taken.count(key), 0u) << text.toStdString() << " and " << taken[key].toStdString();
            taken[key] = text;
        }
        // The recursive call starts with an empty map of its own, so a submenu may use a key that
        // its parent has already given out.
        if (action->menu() != nullptr)
            ExpectDistinctMnemonics(*action->menu());
    }
}

TEST_F(Menus, EachMenuGivesEachItemItsOwnKey)
{
    const QList<QAction*> menus = Frame()->Widget()->menuBar()->actions();
    // The count keeps the loop from passing on an empty bar, and a menu added later must be
    // entered here.
    ASSERT_EQ(menus.size(), 3);
    for (const QAction* menu : menus) {
        ASSERT_NE(menu->menu(), nullptr);
        ExpectDistinctMnemonics(*menu->menu());
    }
}

TEST_F(Menus, ItemsShowTheirPromptsInTheStatusLine)
{
    const std::pair<UINT, const char*> prompts[] = {
        {ID_VIEW_GLOBALFRAME, "Show Global Frame"},   {ID_VIEW_LOCALFRAMES, "Show local frames"},
        {ID_BACKGROUND_MODIFY, "Modify background color"}, {ID_BACKGROUND_RESTORE, "Restore default background color"},
        {ID_VIEW_SURFACE, "View in Surface Mode"},    {ID_VIEW_WIREFRAME, "Wire Frame Mode"},
        {ID_VIEW_OPTIONS, "Open options dialog"}};
    // The prompts belong to the command ids and not to the items' state: the two disabled frame
    // items have theirs too.
    for (const auto& [id, text] : prompts) {
        CString prompt;
        Frame()->GetMessageString(id, prompt);
        EXPECT_EQ(std::string(prompt.GetString()), text) << id;
    }
}

TEST_F(Menus, TheAboutBoxShowsTheProgramsNameAndVersion)
{
    // The dialog is given no script here. It is still recorded when shown, which is all this test
    // reads.
    Command(ID_APP_ABOUT);
    ASSERT_EQ(ui.dialogsShown.size(), 1u);
    const DialogTemplate& about = ui.dialogsShown[0];
    EXPECT_EQ(Control(about, IDC_ABOUT_NAME).text, "Vistrel");
    EXPECT_EQ(Control(about, IDC_ABOUT_VERSION).text, "Version 1.0");
}

TEST_F(Menus, CtrlNStartsAnEmptyUntitledModel)
{
    const int index = Model()->AddSection(nullptr, -1);
    ASSERT_GE(index, 0);
    ASSERT_EQ(Model()->GetSectionCount(), 1);
    // An unmodified document can be dropped without the question about saving.
    Doc()->SetModifiedFlag(FALSE);
    // The result tells whether the key was taken as a shortcut, and the command has already run
    // when it returns.
    EXPECT_TRUE(Frame()->TranslateKey('N', FCONTROL));
    EXPECT_EQ(Model()->GetSectionCount(), 0);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(std::string(Doc()->GetTitle().GetString()), "Untitled");
}

TEST_F(Menus, AFailedOpenLeavesAnEmptyUntitledDocument)
{
    const std::string bad = m_folder + "/bad.glm";
    WriteBytes(bad, {1, 2, 3});
    // A document that came from a file and holds a section.
    const std::string good = m_folder + "/good.glm";
    Model()->AddSection(nullptr, -1);
    // FALSE keeps the path out of the recent files. The file itself is never written; the document
    // only has to bear a name that the failed open must clear.
    Doc()->SetPathName(good.c_str(), FALSE);
    Doc()->SetModifiedFlag(FALSE);
    // This file can be opened but not read as a model. By then the old contents are gone, so the
    // result is an empty untitled document, unlike a file that cannot be opened at all, which
    // leaves the old one standing.
    EXPECT_EQ(app->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_FALSE(ui.messages.empty());
    EXPECT_EQ(Model()->GetSectionCount(), 0);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(std::string(Doc()->GetTitle().GetString()), "Untitled");
}

// A file that loads but will not mesh: the user is told why and in which section, once, with
// the normal cursor, and the document is left empty.
TEST_F(Menus, AModelThatWillNotMeshIsRefusedNamingTheFailureAndItsSection)
{
    // One section is present beforehand, so a count of zero afterwards shows that the document was
    // emptied.
    Model()->AddSection(nullptr, -1);
    Doc()->SetModifiedFlag(FALSE);
    ui.messages.clear();
    EXPECT_EQ(app->OpenDocumentFile(kUnmeshableModel), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string("Failed to open document.\n") + kUnmeshableModel + "\n" + kUnmeshableReport);
    // The wait cursor shown while loading has to be taken down before the message opens, not after
    // it closes.
    EXPECT_FALSE(ui.messages[0].underWaitCursor);
    EXPECT_EQ(Model()->GetSectionCount(), 0);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
}

// A file past the kernel's limits is refused with the kernel's own reason, after the file's name.
TEST_F(Menus, AModelPastTheKernelsLimitsIsRefusedWithTheKernelsReason)
{
    model_bytes::ModelFile tooFine;
    tooFine.sections.emplace_back();
    tooFine.sections[0].resolution = CSection::kMaxResolution + 1;
    // The three bad resolutions share one section and differ only in that field: 1001, 0 and
    // 0xFFFFFFFF, which is read as a signed number and reported as -1.
    model_bytes::ModelFile meshless = tooFine;
    meshless.sections[0].resolution = 0;
    model_bytes::ModelFile negative = tooFine;
    negative.sections[0].resolution = 0xFFFFFFFFu;
    model_bytes::ModelFile tooDeep;
    tooDeep.sections.emplace_back();
    model_bytes::Section* deepest = &tooDeep.sections.back();
    // The section made above is level 1 and the loop adds levels 2 to 11, one more than the 10
    // allowed. A loop that stopped at the limit itself would build a file that is accepted.
    for (int level = 2; level <= CSection::kMaxTreeDepth + 1; ++level) {
        deepest->children.emplace_back();
        // The pointer moves into the child just added. Each list gets a single element, so no
        // later insertion can move the one it points to.
        deepest = &deepest->children.back();
    }
    struct Case {
        const char* name;
        const model_bytes::ModelFile* file;
        const char* reason;
    };
    const Case cases[] = {
        {"too fine.glm", &tooFine, "A section asks for resolution 1001, above the highest, 1000"},
        {"meshless.glm", &meshless, "A section asks for resolution 0, below the lowest, 1"},
        {"negative.glm", &negative, "A section asks for resolution -1, below the lowest, 1"},
        {"too deep.glm", &tooDeep, "Sections are nested more than 10 levels deep"},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder + "/" + c.name;
        WriteBytes(path, model_bytes::Bytes(*c.file));
        ui.messages.clear();
        EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        // The text has three lines: what failed, the full path and the kernel's reason. An exact
        // comparison also catches a reason that is lost or given twice.
        EXPECT_EQ(ui.messages[0].text, "Failed to open document.\n" + path + "\n" + c.reason);
        EXPECT_EQ(Model()->GetSectionCount(), 0) << c.name;
    }
}

// A file that is no model at all is told as such; a model that ends early, or whose first
// section is of a class unknown here, keeps the archive's reason for it. All are files of an
// unexpected format.
TEST_F(Menus, AFileThatIsNoModelIsToldFromAModelCutShort)
{
    model_bytes::ModelFile twoSections;
    twoSections.sections.resize(2);
    const Bytes model = model_bytes::Bytes(twoSections);
    model_bytes::ModelFile unknownClass = twoSections;
    unknownClass.sections[0].cls = "C3DSectioX";
    Bytes noise;
    // The seed is fixed, so the noise is the same in every run. Bits 16 to 23 are taken because
    // the lowest bits of such a generator repeat after a short cycle.
    for (unsigned seed = 12345, i = 0; i < 64; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<unsigned char>(seed >> 16));
    }
    const std::string text = "A note, not a model.\n";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
    };
    const std::string notAModel = CNotModelFileException::kReason;
    const std::string endOfFile = "Unexpected end of file while reading an archive.";
    // What decides is how the file begins. Half a model and its first 8 bytes start correctly and
    // then stop, so they keep the end-of-file reason, while an empty file has no beginning to go
    // by and counts as no model.
    const Case cases[] = {
        {"picture.glm", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}, notAModel},
        {"note.glm", Bytes(text.begin(), text.end()), notAModel},
        {"noise.glm", noise, notAModel},
        {"empty.glm", {}, notAModel},
        {"half a model.glm", Bytes(model.begin(), model.begin() + static_cast<long>(model.size() / 2)), endOfFile},
        {"a model's first bytes.glm", Bytes(model.begin(), model.begin() + 8), endOfFile},
        {"a class unknown here.glm", model_bytes::Bytes(unknownClass), "Invalid file format: an unexpected object class."},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder + "/" + c.name;
        WriteBytes(path, c.bytes);
        ui.messages.clear();
        EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, "Unexpected file format.\n" + path + "\n" + c.reason);
    }
}

TEST_F(Menus, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    struct Case {
        const char* what;
        std::string path;
        BOOL modified;
    };
    // The second case has unsaved changes, which must survive the failed open together with their
    // mark.
    const Case cases[] = {
        {"a missing file", m_folder + "/missing.glm", FALSE},
        {"a file in a missing folder, over unsaved changes", m_folder + "/none/model.glm", TRUE},
    };
    const std::string good = m_folder + "/good.glm";
    Model()->AddSection(nullptr, -1);
    Doc()->SetPathName(good.c_str(), FALSE);
    for (const Case& c : cases) {
        Doc()->SetModifiedFlag(c.modified);
        ui.messages.clear();
        // Assigned afresh each round, so an answer the first case did not use cannot pile up for
        // the next.
        ui.messageAnswers = {IDNO};  // keep the changes unsaved
        EXPECT_EQ(app->OpenDocumentFile(c.path.c_str()), nullptr) << c.what;
        // The number of messages is left open, because the question about unsaved changes can come
        // on top of the report of the failure.
        EXPECT_FALSE(ui.messages.empty()) << c.what;
        EXPECT_EQ(Model()->GetSectionCount(), 1) << c.what;
        EXPECT_EQ(std::string(Doc()->GetPathName().GetString()), good) << c.what;
        // The title is the last part of the path given to the document, so it must still name the
        // old file.
        EXPECT_EQ(std::string(Doc()->GetTitle().GetString()), "good.glm") << c.what;
        // Answering No lets the open go ahead but does not save anything, so the document must
        // still count as modified when the open fails.
        EXPECT_EQ(Doc()->IsModified(), c.modified) << c.what;
    }
}

// The viewer is started inside the tests, because one of them needs a second run to read back the
// list that the first one saved.
class RecentFiles : public ViewerTest {};

TEST_F(RecentFiles, AModelOpenedByARelativePathIsKeptOnceByItsAbsolutePath)
{
    Start();
    const std::string path = m_folder + "/model.glm";
    ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    // The results are kept and checked only after the working folder is restored: an assertion
    // that failed earlier would leave the test at once and the later tests in the wrong folder.
    const bool relativeOpened = app->OpenDocumentFile("model.glm") != nullptr;
    // The folder "none" does not exist, so the system would not find this path as written. The
    // name has to be reduced to m_folder/model.glm before the file is opened.
    const bool dottedOpened = app->OpenDocumentFile("./none/../model.glm") != nullptr;
    std::filesystem::current_path(workingFolder);
    EXPECT_TRUE(relativeOpened);
    EXPECT_TRUE(dottedOpened);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(std::string(Doc()->GetPathName().GetString()), path);
    // Three opens under three spellings must give one entry, which works only if paths are made
    // absolute before they are compared.
    ASSERT_EQ(app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ(std::string((*app->m_pRecentFileList)[0].GetString()), path);
}

TEST_F(RecentFiles, TenOpenedModelsAreKeptInTheRegistryNewestFirst)
{
    Start();
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ(app->m_pRecentFileList->GetSize(), 10);
    std::vector<std::string> paths;
    // Eleven models go through a list of ten, so model0 has to drop out and model10 ends up first.
    for (int i = 0; i < 11; ++i) {
        paths.push_back(m_folder + "/model" + std::to_string(i) + ".glm");
        ASSERT_TRUE(Doc()->OnSaveDocument(paths.back().c_str()));
        ASSERT_NE(app->OpenDocumentFile(paths.back().c_str()), nullptr);
    }
    // The list is written on leaving the application, so this has to come before the registry is
    // read.
    app->ExitInstance();
    app.reset();

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                           "Software\\Local AppWizard-Generated Applications\\Vistrel\\Recent File List", 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    char first[512] = {};
    // Holds the buffer's size on the way in and the value's size on the way out, so it is set
    // again before the next query.
    DWORD size = sizeof first;
    EXPECT_EQ(RegQueryValueEx(key, "File1", nullptr, nullptr, reinterpret_cast<BYTE*>(first), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(first), paths[10]);
    size = 0;
    // Without a buffer the query only tells whether the value exists. File10 must be there and
    // File11 must not, so no more than ten names are stored.
    EXPECT_EQ(RegQueryValueEx(key, "File10", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "File11", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    // The next run lists them in the File menu; the oldest model has dropped out.
    Start();
    ASSERT_EQ(app->m_pRecentFileList->GetCount(), 10);
    EXPECT_EQ(std::string((*app->m_pRecentFileList)[0].GetString()), paths[10]);
    // The last of ten entries is the second model saved: index 9 counts back from paths[10] to
    // paths[1].
    EXPECT_EQ(std::string((*app->m_pRecentFileList)[9].GetString()), paths[1]);
}

// Tests the arguments in two ways: Parsed only reads them, while the test of model paths runs the
// whole start with InitInstance.
class CommandLine : public ViewerTest {
protected:
    // The command line of these arguments after the program's name, as a new application reads it.
    CVistrelCommandLineInfo Parsed(std::vector<std::string> arguments)
    {
        // The program's name goes in before any pointer is taken, since inserting moves the
        // strings. The arguments are passed by value so that argv can point to characters that may
        // be written to.
        arguments.insert(arguments.begin(), "Vistrel");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // A null pointer closes the list, as it does in the argv that main receives.
        argv.push_back(nullptr);
        app = std::make_unique<CVistrelApp>();
        app->m_argc = static_cast<int>(arguments.size());
        app->m_argv = argv.data();
        CVistrelCommandLineInfo info;
        app->ParseCommandLine(info);
        // The strings and the pointer list end with this call but the application lives on, so it
        // must not keep pointing to them.
        app->m_argc = 0;
        app->m_argv = nullptr;
        return info;
    }
};

TEST_F(CommandLine, AModelPathOpensItAndAMissingOneEndsTheProgram)
{
    // A model saved by the viewer itself.
    Start();
    Model()->AddSection(nullptr, -1);
    Model()->AddSection(nullptr, -1);
    const std::string path = m_folder + "/two.glm";
    ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    // The next application is created only after the old one is gone. Assigning over it instead
    // would build the new one while the old one still stood.
    app.reset();

    std::string program = "Vistrel";
    std::string missing = m_folder + "/missing.glm";
    struct Case {
        std::string* file;
        bool starts;
        const char* firstWords;
        const char* reason;
    };
    std::string existing = path;
    std::string damaged = m_folder + "/damaged.glm";
    WriteBytes(damaged, {1, 2, 3});
    // Its name holds a line break, as the message holds one between the file and the reason.
    std::string missingOnTwoLines = m_folder + "/missing\nfile.glm";
    // The three bytes of the damaged file are reported as an early end. The name with a line break
    // must come through whole in both outputs, although a line break also separates the parts of
    // the message.
    for (const Case c : {Case{&existing, true, "", ""},
                         Case{&missing, false, "Failed to open document.", "No such file or directory"},
                         Case{&missingOnTwoLines, false, "Failed to open document.", "No such file or directory"},
                         Case{&damaged, false, "Unexpected file format.",
                              "Unexpected end of file while reading an archive."}}) {
        char* argv[] = {program.data(), c.file->data(), nullptr};
        app = std::make_unique<CVistrelApp>();
        app->m_argc = 2;
        app->m_argv = argv;
        ui.messages.clear();
        ::testing::internal::CaptureStderr();
        // FALSE from InitInstance means that the program ends instead of opening its window, which
        // is what a model that cannot be loaded must lead to.
        const bool started = app->InitInstance() != FALSE;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(started, c.starts) << *c.file;
        if (c.starts) {
            EXPECT_EQ(std::string(Doc()->GetPathName().GetString()), path);
            EXPECT_EQ(Model()->GetSectionCount(), 2);
            EXPECT_EQ(errors.find("cannot open"), std::string::npos) << errors;
        } else {
            // A failure is reported twice. The terminal gets one line with the program's name, the
            // path and the reason, and the user interface gets the same path and reason on lines
            // of their own.
            EXPECT_NE(errors.find("Vistrel: cannot open " + *c.file + ": " + c.reason + "\n"), std::string::npos)
                << errors;
            ASSERT_EQ(ui.messages.size(), 1u) << *c.file;
            // The brackets join the line break to a std::string first. Without them two plain
            // character pointers would be added, which does not compile.
            EXPECT_EQ(ui.messages[0].text, c.firstWords + ("\n" + *c.file + "\n") + c.reason);
        }
        app.reset();
    }
}

TEST_F(CommandLine, HelpAndAPictureToSaveAreReadBesideTheModel)
{
    // The fields hold what should have been read even when the line is in error, as the first
    // model and the first picture stay in place after a refused argument.
    struct Case {
        std::vector<std::string> arguments;
        bool help;
        std::string screenshot;
        std::string model;
        bool error;
    };
    // A second model or a repeated --screenshot is an error even if it has the same value, and the
    // first one counts. After "--" everything is a name, so "--help" can be a model, but "--"
    // cannot serve as the picture's name. A lone "-" is a model's name, and an empty name is
    // refused. The suffix is looked for in the last part of the path, so "out.d/cube" has none.
    const Case cases[] = {
        {{"--help"}, true, "", "", false},
        {{"-h", "cube.glm"}, true, "", "cube.glm", false},
        {{"--screenshot", "cube.png", "cube.glm"}, false, "cube.png", "cube.glm", false},
        {{"cube.glm", "--screenshot", "out/cube.png"}, false, "out/cube.png", "cube.glm", false},
        {{"cube.glm", "--screenshot"}, false, "", "cube.glm", true},
        {{"cube.glm", "other.glm"}, false, "", "cube.glm", true},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "cube.glm"}, false, "a.png", "cube.glm", true},
        {{"--screenshot", "a.png", "cube.glm", "--screenshot", "a.png"}, false, "a.png", "cube.glm", true},
        {{"--foo"}, false, "", "", true},
        {{"-x", "cube.glm"}, false, "", "cube.glm", true},
        {{"--", "-x.glm"}, false, "", "-x.glm", false},
        {{"--screenshot", "cube.png", "--", "--help"}, false, "cube.png", "--help", false},
        {{"--screenshot", "--"}, false, "", "", true},
        {{"--", "a.glm", "--"}, false, "", "a.glm", true},
        {{"-"}, false, "", "-", false},
        {{"--screenshot", "", "cube.glm"}, false, "", "cube.glm", true},
        {{"--screenshot", "cube.png", ""}, false, "cube.png", "", true},
        {{"--", ""}, false, "", "", true},
        // The picture's name asks for its format by its suffix.
        {{"--screenshot", "cube.JPG"}, false, "cube.JPG", "", false},
        {{"--screenshot", "cube.bmp"}, false, "cube.bmp", "", false},
        {{"--screenshot", "cube.txt"}, false, "cube.txt", "", true},
        {{"--screenshot", "cube"}, false, "cube", "", true},
        {{"--screenshot", "out.d/cube"}, false, "out.d/cube", "", true},
        {{"--screenshot", "cube."}, false, "cube.", "", true},
    };
    for (const Case& c : cases) {
        const CVistrelCommandLineInfo info = Parsed(c.arguments);
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(info.m_bShowHelp != FALSE, c.help) << what;
        EXPECT_EQ(std::string(info.m_strScreenshot.GetString()), c.screenshot) << what;
        EXPECT_EQ(std::string(info.m_strFileName.GetString()), c.model) << what;
        // Only the presence of an error is compared, not its wording, so messages can be reworded
        // without touching the table.
        EXPECT_EQ(!info.m_strError.IsEmpty(), c.error) << what;
        app.reset();
    }
}

// A picture is written over whatever its name leads to: the model's own file, under any of its
// names, is refused before anything is read or written, and the model stays as it was.
TEST_F(CommandLine, APictureThatWouldReplaceTheModelIsRefused)
{
    // The names below are relative, so the test's folder has to be the working folder for as long
    // as they are used.
    const WorkingFolder inTheTestsFolder(m_folder);
    const Bytes model = {'m', 'o', 'd', 'e', 'l'};
    const std::string modelPath = m_folder + "/m.png";
    WriteBytes(modelPath, model);
    // The link's target is read relative to the folder of the link, so the bare name leads to the
    // model beside it.
    std::filesystem::create_symlink("m.png", "link.png");
    std::filesystem::create_hard_link("m.png", "hard.png");
    // The folder must really exist, because the path "sub/../m.png" passes through it.
    std::filesystem::create_directory("sub");
    struct Case {
        std::string picture;
        bool refused;
    };
    // Only the first picture has the model's name letter for letter. The hard link does not lead
    // to another path either, so the refusal has to rest on both names being the same file. The
    // last case shows that an unrelated picture still passes.
    const Case cases[] = {{"m.png", true},
                          {"link.png", true},
                          {"hard.png", true},
                          {"sub/../m.png", true},
                          {modelPath, true},
                          {"other.png", false}};
    for (const Case& c : cases) {
        const CVistrelCommandLineInfo info = Parsed({"--screenshot", c.picture, "m.png"});
        ::testing::internal::CaptureStderr();
        // A value is the exit code of a run that ends on the terminal. No value means that there
        // is nothing to answer and the viewer may go on.
        const std::optional<int> answer = info.AnswerOnTheTerminal();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        if (c.refused) {
            EXPECT_EQ(answer, std::optional<int>(CVistrelCommandLineInfo::kUsageError)) << c.picture;
            EXPECT_NE(errors.find("Vistrel: the picture " + c.picture + " would replace the model m.png"),
                      std::string::npos)
                << errors;
        } else {
            EXPECT_EQ(answer, std::nullopt) << c.picture << ": " << errors;
        }
        // Checked for the accepted picture as well: deciding the question must not write to the
        // model in either case.
        EXPECT_EQ(ReadBytes(modelPath), model) << c.picture;
        app.reset();
    }
}

}  // namespace
}  // namespace viewer_test
