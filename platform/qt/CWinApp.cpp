#include "CWinApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>

#include "AfxResources.h"
#include "BackendChoice.h"
#include "CSingleDocTemplate.h"
#include "CDocument.h"
#include "CFileDialog.h"
#include "CFrameWnd.h"
#include "CRecentFileList.h"
#include "PlatformBackends.h"
#include "QtWindowBackend.h"
#include "ToolkitOptions.h"

IMPLEMENT_DYNAMIC(CWinApp, CObject)

namespace {

constexpr char kDefaultAppName[] = "Application";
// The exit code of a program that could not start: no display, or InitInstance failed.
constexpr int kStartFailed = 1;

QtMessageHandler& StartHandlerPrevious()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

// The toolkit's platform as named on the command line or in the environment, empty for Qt's
// default; for the message of a start that fails.
std::string& StartPlatform()
{
    static std::string platform;
    return platform;
}

// Said with what was found of the displays, an empty variable told from an unset one. Unless a
// platform is named, Qt tries Wayland first when WAYLAND_DISPLAY is set, then X: a session with
// Wayland only ends on an X display that cannot be opened, and is told so.
void TellTheDisplayCannotBeOpened()
{
    const std::string& platform = StartPlatform();
    std::fprintf(stderr, "The %s display cannot be opened (%s): the program cannot show its windows.\n",
                 platform.rfind("wayland", 0) == 0 ? "Wayland" : "X", DisplayVariablesFoundInEnvironment().c_str());
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (platform.empty() && wayland != nullptr && *wayland != '\0')
        std::fprintf(stderr, "Qt could not start on the Wayland display \"%s\" either.\n", wayland);
}

// Qt ends a program whose window system cannot start (a display that cannot be opened, a
// platform plugin that cannot be loaded) by aborting, with a core dump and a text about
// reinstalling. Said plainly, naming what failed, with how the application runs without a
// display, and a plain exit.
void ExitWhenTheToolkitCannotStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (StartHandlerPrevious() != nullptr)
            StartHandlerPrevious()(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    if (PlatformShowsOnADisplay(StartPlatform())) {
        TellTheDisplayCannotBeOpened();
        if (const CWinApp* app = AfxGetApp())
            std::fputs(app->m_strWithoutADisplay.GetString(), stderr);
    } else {
        std::fprintf(stderr, "The platform \"%s\" could not be loaded: the program cannot show its windows.\n",
                     StartPlatform().c_str());
    }
    std::_Exit(kStartFailed);
}

// The path as an absolute one, so that a document or a recent file names the same file from
// any working folder.
CString FullPath(LPCSTR path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? CString(path) : CString(full.lexically_normal().string().c_str());
}

struct CommandLineArgument {
    const char* param;  // a flag without its first dash
    BOOL flag;
};

// The arguments after the program's name as the command-line information takes them. A lone
// "--" ends the options and is not passed on: every argument after it is a parameter, so that a
// file whose name starts with a dash can be named.
std::vector<CommandLineArgument> CommandLineArguments(int argc, char** argv)
{
    std::vector<CommandLineArgument> arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsEnded && std::strcmp(arg, kEndOfOptions) == 0) {
            optionsEnded = true;
            continue;
        }
        const bool flag = !optionsEnded && arg[0] == '-' && arg[1] != '\0';
        arguments.push_back({flag ? arg + 1 : arg, flag ? TRUE : FALSE});
    }
    return arguments;
}

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

// Key messages of any window go through the accelerators of the frame that holds it.
bool TranslateThroughFrame(const MSG& msg)
{
    for (HWND h = msg.hwnd; h != nullptr; h = GetParent(h))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            return frame->PreTranslateMessage(msg) != FALSE;
    return false;
}

// The application's answer to the command line of these arguments (the program's name first,
// a null last), which it keeps unless the answer ends the program.
std::optional<int> CheckCommandLineOf(CWinApp& app, std::vector<char*>& arguments)
{
    app.m_argc = static_cast<int>(arguments.size()) - 1;
    app.m_argv = arguments.data();
    const std::optional<int> answer = app.CheckCommandLine();
    if (answer) {
        app.m_argc = 0;
        app.m_argv = nullptr;
    }
    return answer;
}

}  // namespace

CWinApp* AfxGetApp() { return TheApp(); }

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL)
{
    if (flag || m_nShellCommand == FileOpen)
        return;
    m_nShellCommand = FileOpen;
    m_strFileName = param;
}

CWinApp::CWinApp(LPCSTR appName) : m_strAppName(appName ? appName : "")
{
    TheApp() = this;
    AfxSetDocumentHost(this);
    TheQtWindowBackend().SetPreTranslateHook(TranslateThroughFrame);
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
    MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI* ui) {
        const int index = static_cast<int>(ui->m_nID - ID_FILE_MRU_FILE1);
        ui->Enable(m_pRecentFileList != nullptr && index < m_pRecentFileList->GetCount());
    });
}

CWinApp::~CWinApp()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->DestroyWindow();
    m_templates.clear();
    TheQtWindowBackend().SetPreTranslateHook(nullptr);
    if (TheApp() == this)
        TheApp() = nullptr;
    if (AfxGetDocumentHost() == this)
        AfxSetDocumentHost(nullptr);
}

int CWinApp::Run()
{
    if (m_pMainWnd != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    if (CString why; !SaveStdProfileSettings(&why))
        ReportLostSetting(why);
    return 0;
}

CString CWinApp::GetAppName() const
{
    CString name = m_strAppName;
    if (name.IsEmpty() && !AfxLoadString(AFX_IDS_APP_TITLE, name))
        name = kDefaultAppName;
    return name;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    const std::vector<CommandLineArgument> arguments = CommandLineArguments(m_argc, m_argv);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CommandLineArgument& argument = arguments[i];
        info.ParseParam(argument.param, argument.flag, i + 1 == arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

CDocument* CWinApp::OpenDocumentFile(LPCSTR path)
{
    if (m_templates.empty())
        return nullptr;
    return m_templates.front()->OpenDocumentFile(path != nullptr ? FullPath(path).GetString() : nullptr);
}

void CWinApp::AddToRecentFileList(LPCSTR path)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(path);
}

void CWinApp::CloseAllDocuments()
{
    for (auto& t : m_templates)
        if (auto* single = dynamic_cast<CSingleDocTemplate*>(t.get()))
            if (CDocument* document = single->GetOnlyDocument())
                document->OnCloseDocument();
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    const CString filter = m_templates.empty() ? CString() : m_templates.front()->GetFileFilter();
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, filter);
    dialog.StartInLastFolder();
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == nullptr || index >= m_pRecentFileList->GetCount())
        return FALSE;
    const CString path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path) != nullptr)
        return TRUE;
    // An entry whose file no longer opens leaves the list; one whose open the user stopped
    // before the file was tried stays. It is found again by its path: saving the changes under
    // a new name before the open put that name at the top of the list.
    if (!m_templates.empty() && m_templates.front()->LastOpenFailedOnTheFile())
        m_pRecentFileList->RemoveFile(path);
    return FALSE;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    // Window sizes in messages and GL viewports count device pixels, as the program expects:
    // no scaling between the two unless the user asks for it.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    ToolkitCommandLine commandLine = ReadToolkitCommandLine(argc, argv);
    const int toolkitPart = commandLine.toolkitArgc;
    StartPlatform() = commandLine.platform;
    app->m_strPlatform = StartPlatform().c_str();
    // The toolkit opens the display named on its command line rather than the environment's;
    // the back ends are chosen as for that one.
    if (commandLine.display != nullptr)
        qputenv("DISPLAY", commandLine.display);
    // Help and a command line that cannot be followed need no display: they are answered before
    // the toolkit starts, with its options set aside as it would take them.
    if (const std::optional<int> refused = CheckCommandLineOf(*app, commandLine.withoutToolkitOptions))
        return *refused;
    BackendKind kind = ChooseBackendFromEnvironment();
    // Without a display Qt can still run its widgets and event loop off screen.
    if (kind == BackendKind::Headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = toolkitPart;
    std::vector<char*> toolkitArgv(argv, argv + toolkitPart);
    toolkitArgv.push_back(nullptr);
    StartHandlerPrevious() = qInstallMessageHandler(ExitWhenTheToolkitCannotStart);
    QApplication application(toolkitArgc, toolkitArgv.data());
    qInstallMessageHandler(StartHandlerPrevious());
    // What the toolkit left of its part, then "--" and everything after it: the X11 options
    // are left by the other platforms.
    std::vector<char*> arguments(toolkitArgv.begin(), toolkitArgv.begin() + toolkitArgc);
    arguments.insert(arguments.end(), argv + toolkitPart, argv + argc);
    arguments.push_back(nullptr);
    if (const std::optional<int> refused = CheckCommandLineOf(*app, arguments))
        return *refused;
    // A platform that puts no window on a display has no GL windows of its own either: the views
    // draw through the headless back end.
    if (!PlatformShowsOnADisplay(QGuiApplication::platformName().toStdString()))
        kind = BackendKind::Headless;
    InstallPlatformBackends(kind);
    if (!app->m_strAppName.IsEmpty())
        QApplication::setApplicationName(QString::fromLatin1(app->m_strAppName.GetString()));
    int code = kStartFailed;
    if (app->InitInstance()) {
        code = app->Run();
    } else if (const int exitCode = app->ExitInstance(); exitCode != 0) {
        code = exitCode;
    }
    UninstallPlatformBackends();
    app->m_argc = 0;
    app->m_argv = nullptr;
    return code;
}
