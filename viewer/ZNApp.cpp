#include "ZNApp.h"

#include <cstdio>

#include "UiServices.h"

IMPLEMENT_DYNCREATE(ZNApp, CWinApp)

namespace {

constexpr char kSettingsNotSaved[] = "The settings could not be saved.";

// Once on standard error, where a script or a terminal keeps it, and once more in a message
// box when there is a window to show it in; the headless services' message box is standard
// error itself.
void ReportSettingsNotSaved(const CString& why)
{
    const CString text = CString(kSettingsNotSaved) + "\n" + why;
    const bool headless = dynamic_cast<HeadlessUiServices*>(&GetUiServices()) != nullptr;
    if (!headless)
        std::fprintf(stderr, "%s\n", text.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

}  // namespace

BOOL ZNApp::InitInstance()
{
    m_optionsFile.SetName(m_strOptionsName);
    // Without options the defaults stand; nothing to tell the user.
    (void)m_optionsFile.Load();
    return CWinApp::InitInstance();
}

int ZNApp::ExitInstance()
{
    if (m_bNoSaveOptions == 0 && !m_optionsFile.Save())
        ReportSettingsNotSaved(m_optionsFile.GetSaveFailure());
    return CWinApp::ExitInstance();
}
