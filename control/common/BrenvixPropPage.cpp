/*
 * Edits the control's model path and launches the model editor on it. The constructor looks up the
 * editor once, and that stored path decides whether the edit button works for the page's whole
 * life. Data exchange moves the path between property, member and edit item; both button handlers
 * first pull in the typed text.
 */
#include "BrenvixPropPage.h"

#include "CFileDialog.h"
#include "ControlIds.h"
#include "InstallFolder.h"
#include "ModelEditorStart.h"
#include "PathUtilities.h"
#include "PropertyPageResources.h"

IMPLEMENT_DYNCREATE(BrenvixPropPage, COlePropertyPage)

namespace {

constexpr const char* kModelPathProperty = "ModelPath";
constexpr const char* kModelFilePattern = "*.glm";
constexpr const char* kModelExtension = "glm";
constexpr const char* kModelFilter = "Model Files (*.glm)|*.glm";

// The file name without its extension, ".ocx" or otherwise four characters long.
CString EditorKeyWord()
{
    const CString file = kEditorKeyModuleFile;
    // "Brenvix.ocx" has 11 characters, so the first 7 remain: "Brenvix".
    return file.Left(file.GetLength() - 4);
}

}  // namespace

BrenvixPropPage::BrenvixPropPage()
    : COlePropertyPage(IDD_PROPPAGE_GENERAL, IDS_PROPPAGE_GENERAL_CAPTION),
      m_strEditorPath(GetModelEditorPath()),
      m_strModelPath(kInitialModelPath)
{
    EnsurePropertyPageResources();
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_EDIT_MODEL, [this] { OnEditModel(); });
}

CString BrenvixPropPage::GetModelEditorPath()
{
    // With version 1.2 the key is "SOFTWARE\Zelnor\Brenvix\1.2".
    HKEY key = OpenProductKey(FormatProductKeyName(EditorKeyWord()), true);
    if (key == nullptr) return {};
    char buffer[kEditorPathBufferSize] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG rc = RegQueryValueEx(key, "ModelEditor", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return {};
    // A registry string may be stored without its terminator, so the last byte is forced to zero.
    buffer[kEditorPathBufferSize - 1] = '\0';
    return buffer;
}

void BrenvixPropPage::DoDataExchange(CDataExchange* dx)
{
    // DDP comes before DDX: when loading, the property must reach the member before the member
    // fills the edit item. When saving, DDP_PostProcessing writes the property after DDX has read
    // the item.
    DDP_Text(dx, IDC_MODEL_PATH, m_strModelPath, kModelPathProperty);
    DDX_Text(dx, IDC_MODEL_PATH, m_strModelPath);
    DDP_PostProcessing(dx);
}

BOOL BrenvixPropPage::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    if (m_strEditorPath.IsEmpty()) {
        if (CDlgItem* editModel = GetDlgItem(IDC_EDIT_MODEL)) editModel->EnableWindow(FALSE);
    }
    return TRUE;
}

void BrenvixPropPage::OnBrowse()
{
    // What the user typed counts, as it would once the page is applied.
    UpdateData(TRUE);
    CString initial = m_strModelPath;
    if (GetFileNamePart(initial).IsEmpty()) initial += kModelFilePattern;
    CFileDialog dialog(TRUE, kModelExtension, initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kModelFilter);
    if (dialog.DoModal() != IDOK) return;
    m_strModelPath = dialog.GetPathName();
    // The control has the chosen path now: OK must not send it again, which would load the
    // model a second time.
    const BOOL sent = SetPropText(kModelPathProperty, m_strModelPath);
    // If the control did not take the path, the item stays marked as changed.
    SetControlStatus(IDC_MODEL_PATH, sent ? FALSE : TRUE);
    if (CDlgItem* edit = GetDlgItem(IDC_MODEL_PATH)) edit->SetWindowText(m_strModelPath);
}

void BrenvixPropPage::OnEditModel()
{
    if (m_strEditorPath.IsEmpty()) return;
    UpdateData(TRUE);
    StartModelEditor(m_strEditorPath, m_strModelPath);
}
