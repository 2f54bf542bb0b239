#pragma once
// A modal QDialog made from a dialog's controls. Widget states and the control table are kept in
// step around every call into the dialog: the table is read back before the dialog sees a
// button, and shown again after it returns.
#include <map>

#include <QDialog>

#include "DialogTemplate.h"

class QtModalDialog {
public:
    QtModalDialog(IModalDialog& dialog, QWidget* owner);
    int Run();
    // The widget that shows a control, null for an unknown identifier.
    QWidget* ControlWidget(int id) const;
    QDialog& Window() { return m_window; }

private:
    void Build();
    void Show();
    void ReadBack();
    void Press(int id);
    void Step(int upDownId, int direction);

    IModalDialog& m_dialog;
    QDialog m_window;
    std::map<int, QWidget*> m_widgets;
    std::map<int, int> m_buddies;  // up-down control -> the edit it steps
};
