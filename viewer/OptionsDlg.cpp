#include "OptionsDlg.h"

#include "VistrelIds.h"

COptionsDlg::COptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

void COptionsDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_SHOW_LOCAL_FRAME, m_bShowLocalFrame);
    DDX_Check(dx, IDC_SHOW_GLOBAL_FRAME, m_bShowGlobalFrame);
    // The range is checked in the exchange, where a number too large for the field is still seen
    // as the number it is, too large, and not as a text that is no number.
    DDX_Text(dx, IDC_SIMPLEX_PER_DIM, m_nSimplexPerDim,
             IntegerRange{1, kFinestSimplexPerDim, kSimplexTooSmall, kSimplexTooLarge.c_str()});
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
