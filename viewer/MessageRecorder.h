#pragma once
// While it lives, keeps the text of the last message box the program shows, and still shows
// every message through the services that were installed before it.
#include <string>

#include "UiServices.h"

class MessageRecorder final : public UiServices {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::string& LastMessage() const { return m_last; }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) override;
    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial) override;
    int RunModal(HWND owner, IModalDialog& dialog) override;

private:
    UiServices& m_shown;     // what was in use before
    UiServices* m_previous;  // what to install again, null for the headless services
    std::string m_last;
};
