#include "VistrelApp.h"

#include <cstdio>
#include <string>

#include <QTimer>

#include "CDialog.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "MainFrame.h"
#include "MessageRecorder.h"
#include "UiServices.h"
#include "VistrelCommandLineInfo.h"
#include "VistrelDoc.h"
#include "VistrelIds.h"
#include "VistrelResources.h"
#include "VistrelVersion.h"
#include "VistrelView.h"
#include "WindowPicture.h"

namespace {

// Why a file the framework could not open failed, as the user was told it: the message gives its
// first words, the file and the reason, each on a line of its own; without a reason, the first
// words.
std::string OpenFailureReason(const std::string& shown)
{
    const size_t pathLine = shown.find('\n');
    const size_t reasonLine = pathLine == std::string::npos ? pathLine : shown.find('\n', pathLine + 1);
    if (reasonLine != std::string::npos)
        return shown.substr(reasonLine + 1);
    const std::string firstWords = shown.substr(0, pathLine);
    return firstWords.empty() ? "the file could not be read" : firstWords;
}

}  // namespace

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
    CVistrelCommandLineInfo info;
    ParseCommandLine(info);
    m_strScreenshot = info.m_strScreenshot;
    if (!m_strScreenshot.IsEmpty()) {
        // Nobody is there to answer a question: messages go to standard error.
        SetUiServices(nullptr);
        // A picture taken for a script is no file the user opened: the run keeps no recent
        // files, so the user's list is neither added to nor saved over.
        LoadStdProfileSettings(0);
    }
    if (!OpenFromCommandLine(info))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles();
    if (!m_strScreenshot.IsEmpty())
        QTimer::singleShot(0, [this] { SavePictureAndClose(); });
    return TRUE;
}

BOOL CVistrelApp::OpenFromCommandLine(CCommandLineInfo& info)
{
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return ProcessShellCommand(info);
    const MessageRecorder messages;
    if (ProcessShellCommand(info))
        return TRUE;
    const CString& path = info.m_strFileName;
    std::fprintf(stderr, "%s: cannot open %s: %s\n", kVistrelProgramName, path.GetString(),
                 OpenFailureReason(messages.LastMessage()).c_str());
    return FALSE;
}

void CVistrelApp::SavePictureAndClose()
{
    if (m_pMainWnd == nullptr)
        return;
    m_pictureFailed = !SaveWindowPicture(*m_pMainWnd, m_strScreenshot);
    OnAppExit();
}

int CVistrelApp::ExitInstance()
{
    SetOption(kBackgroundOption, m_crBackground);
    const int code = ZNApp::ExitInstance();
    return m_pictureFailed ? kPictureFailed : code;
}

void CVistrelApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}
