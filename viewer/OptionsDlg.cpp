#include "OptionsDlg.h"

#include "UiServices.h"
#include "VistrelIds.h"

COptionsDlg::COptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

void COptionsDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_SHOW_LOCAL_FRAME, m_bShowLocalFrame);
    DDX_Check(dx, IDC_SHOW_GLOBAL_FRAME, m_bShowGlobalFrame);
    DDX_Text(dx, IDC_SIMPLEX_PER_DIM, m_nSimplexPerDim);
}

BOOL COptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CDlgItem* spin = GetDlgItem(IDC_SIMPLEX_SPIN))
        spin->SetRange(1, kFinestSimplexPerDim);
    const BOOL editable = m_bNoSection ? FALSE : TRUE;
    for (int id : {IDC_SHOW_LOCAL_FRAME, IDC_SIMPLEX_PER_DIM, IDC_SIMPLEX_SPIN})
        if (CDlgItem* item = GetDlgItem(id))
            item->EnableWindow(editable);
    return TRUE;
}

void COptionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A warning, as the framework's own refusal of a text that is no number.
    if (m_nSimplexPerDim < 1) {
        AfxMessageBox(kSimplexTooSmall, MB_ICONEXCLAMATION);
        return;
    }
    if (m_nSimplexPerDim > kFinestSimplexPerDim) {
        AfxMessageBox(kSimplexTooLarge.c_str(), MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
