#include "ZNApp.h"

IMPLEMENT_DYNCREATE(ZNApp, CWinApp)

BOOL ZNApp::InitInstance()
{
    m_optionsFile.SetName(m_strOptionsName);
    // Without options the defaults stand; nothing to tell the user.
    (void)m_optionsFile.Load();
    return CWinApp::InitInstance();
}

int ZNApp::ExitInstance()
{
    if (m_bNoSaveOptions == 0)
        (void)m_optionsFile.Save();
    return CWinApp::ExitInstance();
}
