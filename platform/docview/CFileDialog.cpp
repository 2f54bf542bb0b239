#include "CFileDialog.h"

#include "CWnd.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : m_dwFlags(flags), m_pParentWnd(parent)
{
    m_request.open = openFileDialog != FALSE;
    m_request.title = openFileDialog ? "Open" : "Save As";
    m_request.defaultExt = defaultExt ? defaultExt : "";
    m_request.initialPath = fileName ? fileName : "";
    m_request.filter = filter ? filter : "";
    m_request.flags = flags;
}

int CFileDialog::DoModal()
{
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const std::optional<std::string> path = GetUiServices().ChooseFile(owner, m_request);
    if (!path)
        return IDCANCEL;
    m_strPathName = *path;
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    const int slash = m_strPathName.ReverseFind('/');
    return slash >= 0 ? m_strPathName.Mid(slash + 1) : m_strPathName;
}
