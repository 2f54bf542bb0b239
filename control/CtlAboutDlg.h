#pragma once
// The About dialog of the control module: a plain modal dialog with the module's name and
// version and an OK button, run by the installed user interface services.
#include "DialogTemplate.h"

class CCtlAboutDlg : public IModalDialog {
public:
    explicit CCtlAboutDlg(unsigned templateId);

    unsigned GetTemplateId() const { return m_templateId; }
    int DoModal();

    DialogTemplate& Controls() override { return m_controls; }
    BOOL InitDialog() override { return TRUE; }
    void ButtonPressed(int id) override;
    bool HasEnded() const override { return m_ended; }
    int Result() const override { return m_result; }

private:
    unsigned m_templateId;
    DialogTemplate m_controls;
    bool m_ended = false;
    int m_result = 0;
};
