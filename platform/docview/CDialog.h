#pragma once
// A modal dialog made from a dialog template resource. Its fields and its controls are kept in
// step by DoDataExchange (DDX_ functions): UpdateData(FALSE) shows the fields, UpdateData(TRUE)
// reads and checks the user's input, and fails (keeping the dialog open) on input it cannot
// take. The installed user interface services run it (see UiServices.h).
#include <memory>
#include <vector>

#include "CCmdTarget.h"
#include "CException.h"
#include "CObject.h"
#include "CString.h"
#include "DialogTemplate.h"

class CDialog;
class CWnd;

// Thrown by what fails and tells the user why itself: a data exchange, or a document's record
// whose document reports its own failure; the framework adds no message of its own.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control, or null when the dialog has none with that identifier.
    DialogControl* PrepareCtrl(int id);
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
};

void DDX_Check(CDataExchange* dx, int id, int& value);
// Integers: a text that is not a whole number, or one that an int cannot hold, fails with
// "Please enter an integer.".
void DDX_Text(CDataExchange* dx, int id, int& value);
// The range an integer field takes, with the words that refuse a number below and above it.
struct IntegerRange {
    int lower;
    int upper;
    LPCSTR belowText;
    LPCSTR aboveText;
};
// Integers in a range: a whole number outside it fails with the words for its side, however far
// out it lies (past what an int holds too, which the user sees as just another number); a text
// that is not a whole number fails as above.
void DDX_Text(CDataExchange* dx, int id, int& value, const IntegerRange& range);
void DDX_Text(CDataExchange* dx, int id, CString& value);

// One control of a dialog, with the operations that the platform offers on its window.
class CDlgItem {
public:
    explicit CDlgItem(DialogControl& control) : m_control(control) {}
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const { return m_control.enabled; }
    void SetWindowText(LPCSTR text) { m_control.text = text ? text : ""; }
    CString GetWindowText() const { return CString(m_control.text); }
    void SetCheck(int check) { m_control.checked = check; }
    int GetCheck() const { return m_control.checked; }
    // Up-down controls: range and position (kept inside the range).
    void SetRange(int lower, int upper);
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    void GetRange(int& lower, int& upper) const;
    int SetPos(int position);
    int GetPos() const { return m_control.position; }

private:
    DialogControl& m_control;
};

class CDialog : public CObject, public CCmdTarget, public IModalDialog {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK or IDCANCEL (or what EndDialog gave); -1 when the template does not exist.
    virtual int DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);
    // Null for an identifier that the dialog does not have.
    CDlgItem* GetDlgItem(int id);
    UINT GetTemplateId() const { return m_nIDTemplate; }

    DialogTemplate& Controls() override { return m_controls; }
    BOOL InitDialog() override;
    void ButtonPressed(int id) override;
    bool HasEnded() const override { return m_bEnded; }
    int Result() const override { return m_nResult; }

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    DialogTemplate m_controls;
    std::vector<std::unique_ptr<CDlgItem>> m_items;
    bool m_bEnded = false;
    int m_nResult = 0;
};
