/*
 * Stands in as the program's UI services, noting each message box's text and forwarding every call
 * to the services it replaced.
 */
#include "MessageRecorder.h"

// m_shown must be bound before SetUiServices installs this object, or MessageBox would call itself
// without end.
MessageRecorder::MessageRecorder() : m_shown(GetUiServices()), m_previous(SetUiServices(this)) {}

MessageRecorder::~MessageRecorder() { SetUiServices(m_previous); }

int MessageRecorder::MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    m_last = text;
    return m_shown.MessageBox(owner, text, caption, type);
}

std::optional<std::string> MessageRecorder::ChooseFile(HWND owner, const FileDialogRequest& request)
{
    return m_shown.ChooseFile(owner, request);
}

std::optional<COLORREF> MessageRecorder::ChooseColor(HWND owner, COLORREF initial)
{
    return m_shown.ChooseColor(owner, initial);
}

int MessageRecorder::RunModal(HWND owner, IModalDialog& dialog) { return m_shown.RunModal(owner, dialog); }
