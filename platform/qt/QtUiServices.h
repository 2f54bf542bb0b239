#pragma once
// The user interface services on Qt Widgets: QMessageBox, QFileDialog, QColorDialog, and modal
// dialogs built from their dialog templates.
#include "UiServices.h"

class QtUiServices final : public UiServices {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) override;
    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial) override;
    int RunModal(HWND owner, IModalDialog& dialog) override;
};

// "Name|*.a;*.b|...||" as Qt's "Name (*.a *.b);;..." filter.
std::string QtFileFilter(const std::string& platformFilter);
