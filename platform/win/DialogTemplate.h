#pragma once
// A modal dialog as data: its title and controls, each with the state that a window of that
// kind would hold. The framework's dialog object exchanges its fields with these states; a user
// interface shows them and writes the user's edits back. A dialog template resource is the
// initial value.
#include <string>
#include <vector>

#include "AfxTypes.h"

enum class DialogControlKind { Label, Edit, UpDown, CheckBox, PushButton };

struct DialogControl {
    int id = 0;
    DialogControlKind kind = DialogControlKind::Label;
    std::string text;
    bool enabled = true;
    int checked = 0;   // check boxes: BST_UNCHECKED, BST_CHECKED
    int lower = 0;     // up-down controls: range and position; they step the edit before them
    int upper = 100;
    int position = 0;
};

struct DialogTemplate {
    std::string title;
    std::vector<DialogControl> controls;

    // Null when the dialog has no control with that identifier.
    DialogControl* Find(int id);
    const DialogControl* Find(int id) const;
};

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// What a user interface runs modally. It reports buttons back; the dialog decides whether a
// button ends it (EndDialog) and with which result.
class IModalDialog {
public:
    virtual ~IModalDialog() = default;
    virtual DialogTemplate& Controls() = 0;
    // Before the dialog is shown. Returns what WM_INITDIALOG returns; ignored here.
    virtual BOOL InitDialog() = 0;
    // A push button was pressed (IDOK, IDCANCEL or any other button's identifier).
    virtual void ButtonPressed(int id) = 0;
    // The user changed a control's text or check state (what an edit's or a check box's change
    // notification tells its dialog). A dialog that does not track edits ignores it.
    virtual void ControlEdited(int /*id*/) {}
    virtual bool HasEnded() const = 0;
    virtual int Result() const = 0;
};
