#pragma once
// The user interface that the system talks to outside its own windows: message boxes, file
// choosers, the colour chooser and modal dialogs. One implementation is installed at a time:
// the headless default (texts to standard error, every question answered with Cancel), a
// scripted one for tests, or the toolkit's.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "WinTypes.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct FileDialogRequest {
    bool open = true;           // open or save as
    std::string title;
    std::string initialPath;
    std::string defaultExt;     // without the dot
    std::string filter;         // "Name (*.ext)|*.ext|...||", the platform's filter string
    DWORD flags = 0;            // OFN_... as the caller gave them
};

class UiServices {
public:
    virtual ~UiServices() = default;
    // The button pressed: IDOK, IDCANCEL, IDYES or IDNO, as the type's buttons allow.
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) = 0;
    virtual std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial) = 0;
    // Runs the dialog until it ends; returns its result (IDCANCEL when the user closed it).
    virtual int RunModal(HWND owner, IModalDialog& dialog) = 0;
};

// The answer that a dialog with only Cancel-like outcomes gives for a message-box type.
int CancelAnswer(UINT type);

class HeadlessUiServices : public UiServices {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) override;
    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial) override;
    int RunModal(HWND owner, IModalDialog& dialog) override;
};

// Records what the system asked and answers from queues filled in advance. An empty queue
// answers as the headless services do.
class ScriptedUiServices : public UiServices {
public:
    struct Message {
        std::string text;
        std::string caption;
        UINT type;
        // A report over busy work must come with the normal cursor.
        bool underWaitCursor = false;
    };
    // One step of a dialog script: set a control's text or check state, or press a button.
    struct DialogStep {
        enum class Kind { SetText, SetCheck, Press } kind;
        int id;
        std::string text;
        int checked = 0;
    };
    using DialogScript = std::vector<DialogStep>;
    static DialogStep SetText(int id, std::string text) { return {DialogStep::Kind::SetText, id, std::move(text)}; }
    static DialogStep SetCheck(int id, int checked) { return {DialogStep::Kind::SetCheck, id, {}, checked}; }
    static DialogStep Press(int id) { return {DialogStep::Kind::Press, id, {}}; }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) override;
    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial) override;
    // Initialises the dialog, records its controls as shown, then plays the next script; a
    // script that leaves the dialog open ends with Cancel.
    int RunModal(HWND owner, IModalDialog& dialog) override;

    std::deque<int> messageAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<COLORREF>> colorAnswers;
    std::deque<DialogScript> dialogScripts;

    std::vector<Message> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<COLORREF> colorRequests;
    std::vector<DialogTemplate> dialogsShown;  // controls right after initialisation
};

// Installs services (null restores the headless ones); returns the previous, null for headless.
UiServices* SetUiServices(UiServices* services);
UiServices& GetUiServices();

// Message box through the installed services.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
