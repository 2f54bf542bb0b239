#include "VistrelApp.h"

#include "CDialog.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "MainFrame.h"
#include "VistrelDoc.h"
#include "VistrelIds.h"
#include "VistrelResources.h"
#include "VistrelView.h"

CVistrelApp* GetVistrelApp() { return dynamic_cast<CVistrelApp*>(AfxGetApp()); }

CVistrelApp::CVistrelApp()
{
    m_strOptionsName = kOptionsName;
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

BOOL CVistrelApp::InitInstance()
{
    RegisterVistrelResources();
    Enable3dControls();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);
    ZNApp::InitInstance();
    m_crBackground = GetOption(kBackgroundOption);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVistrelDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(VistrelView)));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles();
    return TRUE;
}

int CVistrelApp::ExitInstance()
{
    SetOption(kBackgroundOption, m_crBackground);
    return ZNApp::ExitInstance();
}

void CVistrelApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}
