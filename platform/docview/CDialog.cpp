/*
 * Moves values between a dialog's fields and its in-memory controls, and records how the dialog
 * ends. DoModal copies the template and hands the dialog to the user interface services, which
 * call back through InitDialog and ButtonPressed. OK runs UpdateData(TRUE), where a refused
 * integer throws CUserException out of DoDataExchange; UpdateData turns that into FALSE and the
 * dialog stays open. Both the exchange functions and CDlgItem work directly on the DialogControl
 * entries in m_controls.
 */
#include "CDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

#include "AfxResources.h"
#include "CWnd.h"
#include "UiServices.h"

IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CDialog, CObject)

namespace {

constexpr char kParseInt[] = "Please enter an integer.";

enum class IntegerText { kInRange, kBelow, kAbove, kNoNumber };

// The whole text, with surrounding blanks, must be one whole number. A number outside the range
// is told by its side, however far out it lies: past what the field's type holds as well.
IntegerText ReadInteger(const std::string& text, const IntegerRange& range, int& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Out of range, strtoll gives the limit on the number's side, outside every int range.
    const long long parsed = std::strtoll(begin, &end, 10);
    // Nothing was converted, as with an empty text or "abc".
    if (end == begin)
        return IntegerText::kNoNumber;
    // strtoll skips leading blanks but not trailing ones. "12 " passes, while "12.5" stops at the
    // point and is refused below.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return IntegerText::kNoNumber;
    if (parsed < range.lower)
        return IntegerText::kBelow;
    if (parsed > range.upper)
        return IntegerText::kAbove;
    // The cast loses nothing because both limits are ints. In the other outcomes value stays
    // untouched, so a refused text never changes the field.
    value = static_cast<int>(parsed);
    return IntegerText::kInRange;
}

void ExchangeInteger(CDataExchange* dx, int id, int& value, const IntegerRange& range)
{
    DialogControl* control = dx->PrepareCtrl(id);
    if (control == nullptr)
        return;
    if (!dx->m_bSaveAndValidate) {
        control->text = std::to_string(value);
        return;
    }
    LPCSTR refusal = kParseInt;
    switch (ReadInteger(control->text, range, value)) {
    case IntegerText::kInRange: return;
    case IntegerText::kBelow: refusal = range.belowText; break;
    case IntegerText::kAbove: refusal = range.aboveText; break;
    case IntegerText::kNoNumber: break;
    }
    // The message comes before the throw because UpdateData swallows the exception without a word.
    AfxMessageBox(refusal, MB_ICONEXCLAMATION);
    dx->Fail();
}

}  // namespace

DialogControl* CDataExchange::PrepareCtrl(int id)
{
    // Recorded before the lookup, so it names the last control asked for even when the dialog has
    // none.
    m_idLastControl = id;
    return m_pDlgWnd->Controls().Find(id);
}

void CDataExchange::Fail() { throw CUserException(); }

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    DialogControl* control = dx->PrepareCtrl(id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        value = control->checked;
    else
        control->checked = value;
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    // Both sides carry the same words, so with a 32-bit int 3000000000 is refused just like "abc".
    const IntegerRange everyInt = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), kParseInt,
                                   kParseInt};
    ExchangeInteger(dx, id, value, everyInt);
}

void DDX_Text(CDataExchange* dx, int id, int& value, const IntegerRange& range)
{
    ExchangeInteger(dx, id, value, range);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    DialogControl* control = dx->PrepareCtrl(id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        value = control->text;
    else
        control->text = value.str();
}

BOOL CDlgItem::EnableWindow(BOOL enable)
{
    // The result is the previous state, nonzero when the control was disabled, not whether the
    // call succeeded.
    const BOOL wasDisabled = m_control.enabled ? FALSE : TRUE;
    m_control.enabled = enable != FALSE;
    return wasDisabled;
}

void CDlgItem::SetRange(int lower, int upper)
{
    m_control.lower = lower;
    m_control.upper = upper;
    // Setting the position again pulls it into the new range: 15 becomes 10 when the range turns
    // to 0..10.
    SetPos(m_control.position);
}

void CDlgItem::GetRange(int& lower, int& upper) const
{
    lower = m_control.lower;
    upper = m_control.upper;
}

int CDlgItem::SetPos(int position)
{
    const int previous = m_control.position;
    // The limits may be given in reverse, such as 10 and 0, and std::clamp is undefined when its
    // low bound exceeds its high one.
    m_control.position = std::clamp(position, std::min(m_control.lower, m_control.upper),
                                     std::max(m_control.lower, m_control.upper));
    return previous;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    const DialogTemplate* found = AfxResources().FindDialog(m_nIDTemplate);
    if (found == nullptr)
        return -1;
    // A copy, so that each run starts from the template and edits do not reach the resource. Items
    // handed out in an earlier run are dropped with it, so pointers from GetDlgItem must not
    // outlive the next DoModal.
    m_controls = *found;
    m_items.clear();
    m_bEnded = false;
    m_nResult = 0;
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return GetUiServices().RunModal(owner, *this);
}

BOOL CDialog::InitDialog() { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A derived dialog that overrides this must keep the order: ending first would close on input
    // that was refused.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // There is no rollback: fields exchanged before the failing one keep their new values.
        // Other exception types pass through to the caller.
        return FALSE;
    }
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_bEnded = true;
    m_nResult = result;
}

CDlgItem* CDialog::GetDlgItem(int id)
{
    DialogControl* control = m_controls.Find(id);
    if (control == nullptr)
        return nullptr;
    // Each call makes a new item, even for the same identifier, and the dialog owns it. The items
    // are held by pointer, so earlier ones stay valid when the vector grows.
    m_items.push_back(std::make_unique<CDlgItem>(*control));
    return m_items.back().get();
}

void CDialog::ButtonPressed(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        OnCmdMsg(static_cast<UINT>(id), CN_COMMAND, nullptr);
}
