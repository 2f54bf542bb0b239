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

// The whole text, with surrounding blanks, must be one number that fits the field.
template <class Integer>
bool ParseInteger(const std::string& text, Integer& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    bool fits = true;
    if constexpr (sizeof(Integer) < sizeof(long))
        fits = parsed >= std::numeric_limits<Integer>::min() && parsed <= std::numeric_limits<Integer>::max();
    if (end == begin || errno == ERANGE || !fits)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<Integer>(parsed);
    return true;
}

template <class Integer>
void ExchangeInteger(CDataExchange* dx, int id, Integer& value)
{
    DialogControl* control = dx->PrepareCtrl(id);
    if (control == nullptr)
        return;
    if (!dx->m_bSaveAndValidate) {
        control->text = std::to_string(value);
        return;
    }
    if (!ParseInteger(control->text, value)) {
        AfxMessageBox(kParseInt, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

}  // namespace

DialogControl* CDataExchange::PrepareCtrl(int id)
{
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

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value); }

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
    const BOOL wasDisabled = m_control.enabled ? FALSE : TRUE;
    m_control.enabled = enable != FALSE;
    return wasDisabled;
}

void CDlgItem::SetRange(int lower, int upper)
{
    m_control.lower = lower;
    m_control.upper = upper;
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
