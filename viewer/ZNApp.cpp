#include "ZNApp.h"

IMPLEMENT_DYNCREATE(ZNApp, CWinApp)

namespace {

constexpr char kSettingsNotSaved[] = "The settings could not be saved.";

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
        ReportLostSetting(CString(kSettingsNotSaved) + "\n" + m_optionsFile.GetSaveFailure());
    return CWinApp::ExitInstance();
}
