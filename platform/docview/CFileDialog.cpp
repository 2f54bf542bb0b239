/*
 * Gathers the request for a file chooser, runs it through the installed services and keeps the
 * chosen path. Dialogs that called StartInLastFolder also share one remembered folder, read before
 * the chooser runs and updated only after a choice.
 */
#include "CFileDialog.h"

#include <string>

#include "CWnd.h"

namespace {

// The folder of the file last chosen in a dialog that starts there, for this run of the program.
std::string& LastFolder()
{
    static std::string folder;
    return folder;
}

std::string FolderOf(const std::string& path)
{
    // The slash is kept, so "/a/b.txt" gives "/a/" and a name can be appended directly.
    const std::size_t slash = path.rfind('/');
    return slash != std::string::npos ? path.substr(0, slash + 1) : std::string();
}

}  // namespace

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
    // Only a bare name gets the folder; a path with its own is left alone. Before the first choice
    // the folder is empty and the name goes through unchanged.
    if (m_bLastFolder && FolderOf(m_request.initialPath).empty())
        m_request.initialPath = LastFolder() + m_request.initialPath;
    const std::optional<std::string> path = GetUiServices().ChooseFile(owner, m_request);
    if (!path)
        return IDCANCEL;
    m_strPathName = *path;
    if (m_bLastFolder && !FolderOf(*path).empty())
        LastFolder() = FolderOf(*path);
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    const int slash = m_strPathName.ReverseFind('/');
    return slash >= 0 ? m_strPathName.Mid(slash + 1) : m_strPathName;
}
