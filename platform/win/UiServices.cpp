/*
 * Answers message boxes, choosers and modal dialogs without showing anything. Calls go through
 * GetUiServices to the installed services, or to the headless ones when none are installed. The
 * scripted services record each request first, then take the next prepared answer from the
 * matching queue and fall back to a cancelling answer when it is empty.
 */
#include "UiServices.h"

#include "CWaitCursor.h"
#include "ProcessShared.h"

#include <cstdio>

namespace {

HeadlessUiServices headless;
// Shared with the modules of a host that shares its window layer.
UiServices*& InstalledUiServices()
{
    struct Slot {
        UiServices* value = nullptr;
    };
    return win::ProcessShared<Slot>("win.uiservices").value;
}

template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

void ApplyStep(IModalDialog& dialog, const ScriptedUiServices::DialogStep& step)
{
    using Kind = ScriptedUiServices::DialogStep::Kind;
    // A press goes straight to the dialog, with no check that the control exists or is enabled.
    if (step.kind == Kind::Press) {
        dialog.ButtonPressed(step.id);
        return;
    }
    DialogControl* control = dialog.Controls().Find(step.id);
    if (control == nullptr || !control->enabled)
        return;  // a user cannot type into a control that is not there or disabled
    if (step.kind == Kind::SetText)
        control->text = step.text;
    else
        control->checked = step.checked;
    // Sent after the new value is stored, so the dialog's handler sees it.
    dialog.ControlEdited(step.id);
}

}  // namespace

int CancelAnswer(UINT type)
{
    // The mask drops the icon bits: MB_YESNO with MB_ICONEXCLAMATION is 0x34, which leaves 4 and
    // answers IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

int HeadlessUiServices::MessageBox(HWND, const std::string& text, const std::string&, UINT type)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return CancelAnswer(type);
}

std::optional<std::string> HeadlessUiServices::ChooseFile(HWND, const FileDialogRequest&) { return std::nullopt; }

std::optional<COLORREF> HeadlessUiServices::ChooseColor(HWND, COLORREF) { return std::nullopt; }

// The dialog is not even initialised here, so none of its handlers run.
int HeadlessUiServices::RunModal(HWND, IModalDialog&) { return IDCANCEL; }

int ScriptedUiServices::MessageBox(HWND, const std::string& text, const std::string& caption, UINT type)
{
    messages.push_back({text, caption, type, win::IsWaitCursorShown()});
    // A prepared answer is returned as it is, without checking that the box's type has such a
    // button.
    return TakeFront(messageAnswers).value_or(CancelAnswer(type));
}

std::optional<std::string> ScriptedUiServices::ChooseFile(HWND, const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    // The queue holds optionals, so a prepared cancel (an empty entry) and an exhausted queue both
    // come out as no file.
    return TakeFront(fileAnswers).value_or(std::nullopt);
}

std::optional<COLORREF> ScriptedUiServices::ChooseColor(HWND, COLORREF initial)
{
    colorRequests.push_back(initial);
    return TakeFront(colorAnswers).value_or(std::nullopt);
}

int ScriptedUiServices::RunModal(HWND, IModalDialog& dialog)
{
    dialog.InitDialog();
    // Stores a copy, so the script's later edits do not alter the record.
    dialogsShown.push_back(dialog.Controls());
    const DialogScript script = TakeFront(dialogScripts).value_or(DialogScript{});
    for (const DialogStep& step : script) {
        // A step may end the dialog; the rest of its script is then dropped, not kept for the next
        // dialog.
        if (dialog.HasEnded())
            break;
        ApplyStep(dialog, step);
    }
    if (!dialog.HasEnded())
        dialog.ButtonPressed(IDCANCEL);
    // A dialog can stay open despite the Cancel press, for instance by refusing it; the caller
    // still gets IDCANCEL.
    return dialog.HasEnded() ? dialog.Result() : IDCANCEL;
}

UiServices* SetUiServices(UiServices* services)
{
    UiServices* previous = InstalledUiServices();
    InstalledUiServices() = services;
    return previous;
}

UiServices& GetUiServices() { return InstalledUiServices() ? *InstalledUiServices() : headless; }

int AfxMessageBox(LPCSTR text, UINT type)
{
    // Null text becomes an empty string, since the services take a std::string.
    return GetUiServices().MessageBox(nullptr, text ? text : "", "", type);
}
