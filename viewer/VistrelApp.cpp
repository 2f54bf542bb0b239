#include "VistrelApp.h"

#include <cstdio>
#include <cstdlib>

#include <QTimer>

#include "BackendChoice.h"
#include "CDialog.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "MainFrame.h"
#include "ToolkitOptions.h"
#include "UiServices.h"
#include "VistrelCommandLineInfo.h"
#include "VistrelDoc.h"
#include "VistrelIds.h"
#include "VistrelResources.h"
#include "VistrelVersion.h"
#include "VistrelView.h"
#include "WindowPicture.h"

namespace {

constexpr int kNoDisplay = 1;

// A window nobody can see would run until killed: without a display the viewer runs only when
// the headless back end, or a platform of the toolkit's that needs no display, is asked for by
// name.
bool HasSomewhereToShow(const CString& platform)
{
    const char* backend = std::getenv(kBackendVariable);
    return ChooseBackendFromEnvironment() == BackendKind::Qt || (backend != nullptr && *backend != '\0') ||
           !PlatformShowsOnADisplay(platform.GetString());
}

// Why a model did not open, for standard error: the reason found where the open failed, else
// the first words of its message; a failure that nobody told of is said plainly.
CString WhyNotOpened(const std::optional<FileFailure>& failure)
{
    if (!failure)
        return "the file could not be read";
    return failure->reason.IsEmpty() ? failure->firstWords : failure->reason;
}

// For a run that has no display: the two ways to run without one, as the program was called.
CString HowToRunWithoutADisplay(const char* program)
{
    CString text;
    text.Format("Run it under a virtual display, e.g.\n"
                "  xvfb-run -a -s '-screen 0 1280x1024x24' %s --screenshot picture.png MODEL.glm\n"
                "or on Qt's offscreen platform:\n"
                "  %s -platform offscreen --screenshot picture.png MODEL.glm\n",
                program, program);
    return text;
}

}  // namespace

CVistrelApp* GetVistrelApp() { return dynamic_cast<CVistrelApp*>(AfxGetApp()); }

CVistrelApp::CVistrelApp()
{
    m_strOptionsName = kOptionsName;
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

std::optional<int> CVistrelApp::CheckCommandLine()
{
    CVistrelCommandLineInfo info;
    ParseCommandLine(info);
    if (const std::optional<int> answered = info.AnswerOnTheTerminal())
        return answered;
    const char* program = m_argc > 0 ? m_argv[0] : kVistrelProgramName;
    m_strWithoutADisplay = HowToRunWithoutADisplay(program);
    if (HasSomewhereToShow(m_strPlatform))
        return std::nullopt;
    std::fprintf(stderr, "%s: there is no display to show the window on (%s).\n%s", kVistrelProgramName,
                 DisplayVariablesFoundInEnvironment().c_str(), m_strWithoutADisplay.GetString());
    return kNoDisplay;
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
        // A picture taken for a script while the user works is none of the user's doing: the
        // run keeps no recent files and saves no options, so it puts back neither the list nor
        // a colour that the user changed meanwhile.
        LoadStdProfileSettings(0);
        m_bNoSaveOptions = 1;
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
    m_commandLineFailure.reset();
    m_openingFromCommandLine = true;
    const BOOL opened = ProcessShellCommand(info);
    m_openingFromCommandLine = false;
    if (opened)
        return TRUE;
    std::fprintf(stderr, "%s: cannot open %s: %s\n", kVistrelProgramName, info.m_strFileName.GetString(),
                 WhyNotOpened(m_commandLineFailure).GetString());
    return FALSE;
}

bool CVistrelApp::OnFileFailure(const FileFailure& failure)
{
    if (!m_openingFromCommandLine)
        return false;
    // The first failure is where the open went wrong; anything after it follows from it.
    if (!m_commandLineFailure)
        m_commandLineFailure = failure;
    return !m_strScreenshot.IsEmpty();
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
