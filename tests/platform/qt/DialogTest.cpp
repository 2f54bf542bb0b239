// Modal dialogs: data exchange between fields and controls, validation that keeps the dialog
// open, the colour and file choosers; scripted answers, and the Qt dialog itself.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>

#include "CColorDialog.h"
#include "CDialog.h"
#include "FrameworkTestSupport.h"
#include "QtUiServices.h"
#include "WinDraw.h"

using namespace fw;

namespace {

// Drives modal dialogs in two ways. Most tests queue scripted steps in `ui`, which replays them
// inside DoModal and keeps a record of the controls as first shown. The Qt tests install real Qt
// services and queue timers before DoModal, so that their callbacks act as the user inside its
// event loop. CountDialog and its template serve both ways, and the fixture registers that
// template before each test. Scripts and timers must be in place before DoModal, since it returns
// after the dialog has closed.
constexpr UINT kDialog = 3007;
constexpr int kEdit = 3018;
constexpr int kSpin = 3020;
constexpr int kCheck = 1002;
constexpr char kTooSmall[] = "Count must be greater than 0";
constexpr char kBelow[] = "Count must be 2 or more";
constexpr char kAbove[] = "Count must be 9 or less";

// Edit with an up-down control, a check box; OK refuses counts below 1 with its own message.
class CountDialog : public CDialog {
public:
    CountDialog() : CDialog(kDialog) {}
    void DoDataExchange(CDataExchange* dx) override
    {
        // The same two calls serve both directions: controls are filled from the fields when the
        // dialog opens, and fields are read from the controls on UpdateData(TRUE).
        DDX_Check(dx, kCheck, m_bShow);
        // No range is given here, so 0 and -2 are accepted as integers and reach the check in
        // OnOK, while "abc" is refused by the exchange itself.
        DDX_Text(dx, kEdit, m_nCount);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first because it fills the controls from the fields; the lines after
        // it adjust controls that already exist.
        CDialog::OnInitDialog();
        // These bounds limit stepping, not typing: a typed 0 still reaches OnOK and is refused
        // there.
        GetDlgItem(kSpin)->SetRange(1, 32767);
        // m_bLocked is read once, while the dialog opens, so a caller has to set it before
        // DoModal.
        GetDlgItem(kEdit)->EnableWindow(!m_bLocked);
        return TRUE;
    }
    void OnOK() override
    {
        // The exchange must run before the count is tested, or the test would see the value from
        // before the user's edit. When it fails it has already shown its message, so returning
        // quietly keeps the dialog open with one message, not two.
        if (!UpdateData(TRUE))
            return;
        // By now m_nCount holds the refused number, for example 0, and keeps it until a later
        // exchange replaces it.
        if (m_nCount < 1) {
            AfxMessageBox(kTooSmall);
            return;
        }
        EndDialog(IDOK);
    }
    int m_bShow = FALSE;
    int m_nCount = 10;
    bool m_bLocked = false;
};

void RegisterDialog()
{
    DialogTemplate t;
    t.title = "Options";
    t.controls = {{3019, DialogControlKind::Label, "Count"},
                  {kEdit, DialogControlKind::Edit, ""},
                  {kSpin, DialogControlKind::UpDown, "Spin1"},
                  {kCheck, DialogControlKind::CheckBox, "Show"},
                  {IDOK, DialogControlKind::PushButton, "&OK"},
                  {IDCANCEL, DialogControlKind::PushButton, "&Cancel"}};
    AfxResources().AddDialog(kDialog, t);
}

void ClickOk(QWidget* dialog)
{
    // Buttons are matched by their full text, ampersand included, so this depends on the caption
    // in RegisterDialog. click() runs the dialog's OK handling before it returns, so a refusal's
    // message box opens while this call is still running.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "&OK")
            b->click();
}

class DialogTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the template is added, so a test body can open
        // kDialog at once.
        FrameworkTest::SetUp();
        RegisterDialog();
    }
};

using S = ScriptedUiServices;

}  // namespace

TEST_F(DialogTest, FieldsAreShownAndReadBackOnOk)
{
    // Steps are replayed in the order given, so the edit and the check box are changed before OK
    // reads them.
    ui.dialogScripts.push_back({S::SetText(kEdit, "12"), S::SetCheck(kCheck, BST_CHECKED), S::Press(IDOK)});
    CountDialog dialog;
    dialog.m_nCount = 4;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(ui.dialogsShown.size(), 1u);
    EXPECT_EQ(ui.dialogsShown[0].title, "Options");
    // The record shows "4", the field's value on opening, and not the scripted "12": it is taken
    // before the script touches the controls.
    EXPECT_EQ(ui.dialogsShown[0].Find(kEdit)->text, "4");
    EXPECT_EQ(ui.dialogsShown[0].Find(kCheck)->checked, BST_UNCHECKED);
    EXPECT_EQ(ui.dialogsShown[0].Find(kSpin)->lower, 1);
    EXPECT_EQ(ui.dialogsShown[0].Find(kSpin)->upper, 32767);
    EXPECT_EQ(dialog.m_nCount, 12);
    EXPECT_EQ(dialog.m_bShow, TRUE);
}

TEST_F(DialogTest, InvalidInputKeepsTheDialogOpenWithItsMessage)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // 99999999999 does not fit a 32-bit int (highest 2147483647) and so counts as no integer. 0
    // and -2 do parse, and get CountDialog's own message instead.
    const Case cases[] = {{"abc", "Please enter an integer."}, {"", "Please enter an integer."},
                          {"3x", "Please enter an integer."},  {"99999999999", "Please enter an integer."},
                          {"0", kTooSmall},                    {"-2", kTooSmall}};
    for (const Case& c : cases) {
        ui.messages.clear();
        // Each script presses OK twice. The first press must be refused for the second to matter;
        // " 7 " then shows that blanks around a number are accepted.
        ui.dialogScripts.push_back({S::SetText(kEdit, c.text), S::Press(IDOK), S::SetText(kEdit, " 7 "), S::Press(IDOK)});
        CountDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.text;
        // Exactly one message means that the first OK was refused once and the second raised
        // nothing.
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.text;
        EXPECT_EQ(dialog.m_nCount, 7) << c.text;
    }
}

// An exchange given a range tells a number on either side of it its own words, however far out
// the number lies; a text that is no number still gets the framework's; the bounds are taken.
TEST_F(DialogTest, ARangedIntegerTellsEachSideItsOwnWords)
{
    class RangedDialog : public CDialog {
    public:
        RangedDialog() : CDialog(kDialog) {}
        void DoDataExchange(CDataExchange* dx) override
        {
            // Both bounds belong to the range: 2 and 9 are taken, 1 gets kBelow and 10 gets
            // kAbove.
            DDX_Text(dx, kEdit, m_nCount, IntegerRange{2, 9, kBelow, kAbove});
        }
        int m_nCount = 5;
    };
    struct Case {
        const char* text;
        const char* message;  // null when taken
        int count;
    };
    // The long numbers exceed 32 bits, and the one of twenty nines exceeds 64 bits too, yet each
    // is still told the side it lies on. A refused text leaves the field at its initial 5.
    const Case cases[] = {{"1", kBelow, 5},
                          {"-99999999999", kBelow, 5},
                          {"10", kAbove, 5},
                          {"99999999999999999999", kAbove, 5},
                          {"abc", "Please enter an integer.", 5},
                          {" 2 ", nullptr, 2},
                          {"9", nullptr, 9}};
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.dialogScripts.push_back({S::SetText(kEdit, c.text), S::Press(IDOK)});
        RangedDialog dialog;
        // A refused OK is the script's last step, so the dialog is still open when the steps run
        // out and DoModal answers IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), c.message == nullptr ? IDOK : IDCANCEL) << c.text;
        std::vector<std::string> told;
        for (const auto& message : ui.messages) told.push_back(message.text);
        // Comparing whole lists checks the number of messages and their text together.
        EXPECT_EQ(told, c.message == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.text;
        EXPECT_EQ(dialog.m_nCount, c.count) << c.text;
    }
}

TEST_F(DialogTest, CancelLeavesTheFieldsAndDisabledControlsTakeNoInput)
{
    // The typed 30 is in the control when Cancel is pressed, but no exchange follows, so the field
    // stays at 10.
    ui.dialogScripts.push_back({S::SetText(kEdit, "30"), S::Press(IDCANCEL)});
    CountDialog cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nCount, 10);

    // The scripted text is ignored because the edit is disabled. OK then reads back the 10 shown
    // there, while the check box, still enabled, takes its tick.
    ui.dialogScripts.push_back({S::SetText(kEdit, "30"), S::SetCheck(kCheck, BST_CHECKED), S::Press(IDOK)});
    CountDialog locked;
    locked.m_bLocked = true;
    EXPECT_EQ(locked.DoModal(), IDOK);
    EXPECT_FALSE(ui.dialogsShown.back().Find(kEdit)->enabled);
    EXPECT_EQ(locked.m_nCount, 10);
    EXPECT_EQ(locked.m_bShow, TRUE);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne)
{
    CDialog dialog(4242);
    // Without a template for the identifier, DoModal answers -1 and no dialog is shown.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(ui.dialogsShown.empty());
}

TEST_F(DialogTest, ColourDialogGivesTheChosenColourOrKeepsTheInitialOne)
{
    // Answers are used in order; nullopt stands for a cancelled chooser.
    ui.colorAnswers = {RGB(0x12, 0x34, 0x56), std::nullopt};
    CColorDialog chosen(RGB(0xCC, 0xFF, 0xCC));
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(0x12, 0x34, 0x56));
    CColorDialog cancelled(RGB(0xCC, 0xFF, 0xCC));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(0xCC, 0xFF, 0xCC));
    // Both requests carry the initial colour. RGB puts red in the lowest byte, but red and blue
    // are both CC here, so the number reads the same either way.
    EXPECT_EQ(ui.colorRequests, (std::vector<COLORREF>{0x00CCFFCC, 0x00CCFFCC}));
}

TEST(QtFileFilter, TurnsPlatformFiltersIntoQtOnes)
{
    EXPECT_EQ(QtFileFilter("ZNModel Files (*.glm)|*.glm||"), "ZNModel Files (*.glm)");
    // A name without a pattern gains one in brackets, with semicolons turned into spaces. A name
    // that already shows its pattern is kept as it is, and ";;" joins the entries.
    EXPECT_EQ(QtFileFilter("Models|*.glm;*.gl2|All Files (*.*)|*.*||"), "Models (*.glm *.gl2);;All Files (*.*)");
    EXPECT_EQ(QtFileFilter(""), "");
}

// The real Qt dialog: a user types into the edit, ticks the box and presses OK.
TEST_F(DialogTest, QtDialogShowsTheControlsAndTakesTheUsersInput)
{
    QtUiServices qtServices;
    // qtServices is local, so `ui` has to be put back before the test ends or the framework would
    // keep a dangling pointer.
    SetUiServices(&qtServices);
    std::string shownText;
    bool spinDisabled = false;
    // The callback waits for an event loop, which DoModal starts, so the dialog is already the
    // active modal window when it runs.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* edit = modal->findChild<QLineEdit*>();
        auto* check = modal->findChild<QCheckBox*>();
        ASSERT_TRUE(edit != nullptr && check != nullptr);
        shownText = edit->text().toStdString();
        // This records whether the edit is disabled; with m_bLocked false it should not be.
        spinDisabled = !edit->isEnabled();
        edit->setText("0");  // refused by the dialog: it stays open
        ClickOk(modal);
    });
    // The refusal's message box is the next modal window: dismiss it, then enter a valid count.
    QTimer::singleShot(50, [&] {
        // The message box is told from the count dialog by having no line edit, so the dialog's
        // own buttons are not pressed if no box came up.
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box->findChild<QLineEdit*>() == nullptr)
            for (QPushButton* b : box->findChildren<QPushButton*>())
                b->click();
    });
    // By this time the box is gone and the count dialog is the active modal window again.
    QTimer::singleShot(100, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QLineEdit*>()->setText("25");
        modal->findChild<QCheckBox*>()->setChecked(true);
        ClickOk(modal);
    });
    CountDialog dialog;
    dialog.m_nCount = 6;
    const int result = dialog.DoModal();
    SetUiServices(&ui);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownText, "6");
    EXPECT_FALSE(spinDisabled);
    EXPECT_EQ(dialog.m_nCount, 25);
    EXPECT_EQ(dialog.m_bShow, TRUE);
}

// The Up and Down keys in the edit step it as the up-down control's arrows do, within its range.
TEST_F(DialogTest, QtDialogStepsTheEditWithTheArrowKeysAsWithTheArrows)
{
    QtUiServices qtServices;
    SetUiServices(&qtServices);
    std::vector<std::string> seen;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* edit = modal->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        auto press = [edit](int key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            // sendEvent delivers at once and leaves ownership with the caller, so an event on the
            // stack will do and the new text can be read straight after.
            QApplication::sendEvent(edit, &event);
        };
        auto arrow = [modal](Qt::ArrowType type) {
            for (QToolButton* b : modal->findChildren<QToolButton*>())
                if (b->arrowType() == type)
                    b->click();
        };
        // From 6 the keys give 7, 8 and 7; the arrow button then gives 8, continuing from where
        // the keys left off.
        for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
            press(key);
            seen.push_back(edit->text().toStdString());
        }
        arrow(Qt::UpArrow);
        seen.push_back(edit->text().toStdString());
        // At either bound a further step changes nothing: 1 stays 1 and 32767 stays 32767.
        edit->setText("1");
        press(Qt::Key_Down);
        seen.push_back(edit->text().toStdString());
        edit->setText("32767");
        press(Qt::Key_Up);
        seen.push_back(edit->text().toStdString());
        // Stepping starts from the text now in the edit: the key takes 40 to 39, the arrow button
        // takes it to 38, and OK stores that.
        edit->setText("40");
        press(Qt::Key_Down);
        arrow(Qt::DownArrow);
        ClickOk(modal);
    });
    CountDialog dialog;
    dialog.m_nCount = 6;
    const int result = dialog.DoModal();
    SetUiServices(&ui);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "8", "7", "8", "1", "32767"}));
    EXPECT_EQ(dialog.m_nCount, 38);
}

// A click on a check box is a command of its identifier, as the platform's buttons send one: a
// dialog that acts on the click sees the box as the user left it.
TEST_F(DialogTest, QtDialogTellsTheDialogOfEachClickOnACheckBox)
{
    class ClickWatchingDialog : public CountDialog {
    public:
        ClickWatchingDialog()
        {
            // The handler captures `this`, so it is tied to this object and runs while DoModal is
            // active.
            MapCommand(kCheck, [this] {
                // Without this exchange m_bShow would still hold its value from before the click.
                UpdateData(TRUE);
                seen.push_back(m_bShow);
            });
        }
        std::vector<int> seen;
    };
    QtUiServices qtServices;
    SetUiServices(&qtServices);
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* check = modal->findChild<QCheckBox*>();
        ASSERT_NE(check, nullptr);
        check->click();
        check->click();
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->text() == "&Cancel")
                b->click();
    });
    ClickWatchingDialog dialog;
    const int result = dialog.DoModal();
    SetUiServices(&ui);
    EXPECT_EQ(result, IDCANCEL);
    // The box starts unticked, so two clicks give TRUE and then FALSE. The handler made these
    // entries, as Cancel reads nothing back.
    EXPECT_EQ(dialog.seen, (std::vector<int>{TRUE, FALSE}));
}
