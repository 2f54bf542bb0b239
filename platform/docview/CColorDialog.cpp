/*
 * Asks the installed services for a colour and replaces the stored one only when one was chosen.
 */
#include "CColorDialog.h"

#include "CWnd.h"

int CColorDialog::DoModal()
{
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const std::optional<COLORREF> chosen = GetUiServices().ChooseColor(owner, m_initial);
    if (!chosen)
        return IDCANCEL;
    m_color = *chosen;
    return IDOK;
}
