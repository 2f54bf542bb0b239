// The user interface services without a toolkit: the headless default and the scripted one.
#include <gtest/gtest.h>

#include "UiServices.h"
#include "WinDraw.h"

namespace {

// A dialog with one edit and one check box whose OK accepts only a non-empty edit.
class NameDialog : public IModalDialog {
public:
    // The controls are listed with id, kind, text and a last flag that is false for the disabled
    // edit 12, which gives a script something to type into in vain. Edit 10 gets its text later,
    // in InitDialog.
    NameDialog()
    {
        m_controls.controls = {{10, DialogControlKind::Edit, "", true},
                               {11, DialogControlKind::CheckBox, "Sure", true},
                               {12, DialogControlKind::Edit, "locked", false},
                               {IDOK, DialogControlKind::PushButton, "OK", true},
                               {IDCANCEL, DialogControlKind::PushButton, "Cancel", true}};
    }
    DialogTemplate& Controls() override { return m_controls; }
    BOOL InitDialog() override
    {
        ++inits;
        m_controls.Find(10)->text = "start";
        return TRUE;
    }
    // Every press is recorded before it is judged, so a refused OK shows up in presses too. The
    // early return leaves m_ended false and the dialog goes on; any other press, Cancel with an
    // empty edit included, ends it with the button's id as the result.
    void ButtonPressed(int id) override
    {
        presses.push_back(id);
        if (id == IDOK && m_controls.Find(10)->text.empty())
            return;
        m_ended = true;
        m_result = id;
    }
    bool HasEnded() const override { return m_ended; }
    int Result() const override { return m_result; }

    int inits = 0;
    std::vector<int> presses;

private:
    DialogTemplate m_controls;
    bool m_ended = false;
    int m_result = 0;
};

// Installs the given services and puts back whatever SetUiServices returned, also when a failed
// ASSERT leaves the block early. Only a pointer is handed over, so the services must outlive the
// scope, and scopes must nest.
class ScopedServices {
public:
    explicit ScopedServices(UiServices* services) : m_previous(SetUiServices(services)) {}
    ~ScopedServices() { SetUiServices(m_previous); }

private:
    UiServices* m_previous;
};

}  // namespace

TEST(HeadlessUiServices, AnswerEveryQuestionWithItsCancel)
{
    struct Case {
        UINT type;
        int answer;
    };
    // The answer is Cancel where the box offers it, No for a yes/no box and OK when that is the
    // sole button. The icon bits in two cases must not disturb the choice.
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_OKCANCEL, IDCANCEL},
                          {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
                          {MB_YESNO | MB_ICONQUESTION, IDNO}};
    HeadlessUiServices headless;
    for (const Case& c : cases) {
        // The capture is restarted for each case, so the comparison below sees the text of one
        // message and its newline.
        testing::internal::CaptureStderr();
        EXPECT_EQ(headless.MessageBox(nullptr, "Disk full", "", c.type), c.answer) << c.type;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Disk full\n");
    }
    EXPECT_FALSE(headless.ChooseFile(nullptr, FileDialogRequest{}).has_value());
    EXPECT_FALSE(headless.ChooseColor(nullptr, RGB(1, 2, 3)).has_value());
    NameDialog dialog;
    EXPECT_EQ(headless.RunModal(nullptr, dialog), IDCANCEL);
}

TEST(HeadlessUiServices, AreInstalledUntilOthersAre)
{
    ScriptedUiServices scripted;
    {
        // The inner block ends the installation before the checks below, while scripted lives on
        // and its records can still be read.
        const ScopedServices scope(&scripted);
        EXPECT_EQ(&GetUiServices(), &scripted);
        // IDYES differs from the IDNO that a headless yes/no box gives, so getting it back proves
        // the queue was used.
        scripted.messageAnswers.push_back(IDYES);
        EXPECT_EQ(AfxMessageBox("Replace?", MB_YESNO), IDYES);
    }
    EXPECT_NE(&GetUiServices(), &scripted);
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].text, "Replace?");
    EXPECT_EQ(scripted.messages[0].type, MB_YESNO);
}

TEST(ScriptedUiServices, RecordRequestsAndGiveQueuedAnswersThenCancel)
{
    ScriptedUiServices scripted;
    scripted.messageAnswers = {IDNO};
    // The nullopt is a queued cancel. The third ChooseFile finds the queue empty and gets the same
    // result, yet all three requests are recorded.
    scripted.fileAnswers = {std::string("/tmp/a.glm"), std::nullopt};
    scripted.colorAnswers = {RGB(10, 20, 30)};

    EXPECT_EQ(scripted.MessageBox(nullptr, "Save changes to a?", "", MB_YESNOCANCEL), IDNO);
    // The one queued answer is used up, so this box falls back to its cancel answer.
    EXPECT_EQ(scripted.MessageBox(nullptr, "Again?", "", MB_YESNOCANCEL), IDCANCEL);
    FileDialogRequest request;
    request.filter = "Models (*.glm)|*.glm||";
    EXPECT_EQ(scripted.ChooseFile(nullptr, request), std::optional<std::string>("/tmp/a.glm"));
    EXPECT_FALSE(scripted.ChooseFile(nullptr, request).has_value());
    EXPECT_FALSE(scripted.ChooseFile(nullptr, request).has_value());
    EXPECT_EQ(scripted.ChooseColor(nullptr, RGB(1, 1, 1)), std::optional<COLORREF>(RGB(10, 20, 30)));
    EXPECT_FALSE(scripted.ChooseColor(nullptr, RGB(2, 2, 2)).has_value());

    ASSERT_EQ(scripted.messages.size(), 2u);
    EXPECT_EQ(scripted.messages[1].text, "Again?");
    ASSERT_EQ(scripted.fileRequests.size(), 3u);
    EXPECT_EQ(scripted.fileRequests[0].filter, "Models (*.glm)|*.glm||");
    EXPECT_EQ(scripted.colorRequests, (std::vector<COLORREF>{RGB(1, 1, 1), RGB(2, 2, 2)}));
}

TEST(ScriptedUiServices, PlayDialogScriptsAgainstTheDialogsOwnRules)
{
    using S = ScriptedUiServices;
    ScriptedUiServices scripted;
    // OK refused while the edit is empty, then accepted; the disabled edit keeps its text.
    scripted.dialogScripts.push_back({S::SetText(10, ""), S::Press(IDOK), S::SetText(10, "Ann"),
                                      S::SetText(12, "typed"), S::SetCheck(11, BST_CHECKED), S::Press(IDOK),
                                      S::Press(IDCANCEL)});
    NameDialog dialog;
    // The result is that of the second OK: the first met an empty edit, the second met "Ann". The
    // Cancel left in the script is not played.
    EXPECT_EQ(scripted.RunModal(nullptr, dialog), IDOK);
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(dialog.presses, (std::vector<int>{IDOK, IDOK}));  // nothing after the dialog ended
    EXPECT_EQ(dialog.Controls().Find(10)->text, "Ann");
    EXPECT_EQ(dialog.Controls().Find(11)->checked, BST_CHECKED);
    EXPECT_EQ(dialog.Controls().Find(12)->text, "locked");
    // The record is a copy: its edit 10 reads "start" although the dialog's own now reads "Ann".
    ASSERT_EQ(scripted.dialogsShown.size(), 1u);
    EXPECT_EQ(scripted.dialogsShown[0].Find(10)->text, "start");  // as initialised, before the script

    NameDialog unscripted;
    // The first dialog used up the only script. Cancel is still pressed through ButtonPressed, so
    // the dialog records it like a user's press.
    EXPECT_EQ(scripted.RunModal(nullptr, unscripted), IDCANCEL);
    EXPECT_EQ(unscripted.presses, std::vector<int>{IDCANCEL});
}
