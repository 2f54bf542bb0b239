#pragma once
// The application object: one per program. It holds the document templates, the main window and
// the recent-file list, and handles the application's commands (New, Open, the recent files,
// Exit). AfxWinMain runs it: toolkit and back ends up, InitInstance, the event loop, ExitInstance.
#include <memory>
#include <optional>
#include <vector>

#include "CCmdTarget.h"
#include "CObject.h"
#include "CString.h"
#include "DocumentHost.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing };
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    // Called for each argument after the program name but a lone "--", which ends the options;
    // a flag comes without its first dash. The first parameter is the file to open.
    virtual void ParseParam(LPCSTR param, BOOL flag, BOOL last);
    virtual ~CCommandLineInfo() = default;
};

class CWinApp : public CObject, public CCmdTarget, public CDocumentHost {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Called twice, before the back ends and InitInstance: before the toolkit starts, with
    // m_argv holding the command line without the toolkit's options as the toolkit takes them,
    // and once it has taken them, with what it left. The program's exit code when the command
    // line ends it there (it asked for help only, or cannot be followed), else nothing.
    virtual std::optional<int> CheckCommandLine() { return std::nullopt; }
    virtual BOOL InitInstance() { return TRUE; }
    // Saves the recent-file list; returns the program's exit code, 0.
    virtual int ExitInstance();
    // The event loop while a main window exists; then ExitInstance's result.
    virtual int Run();

    // Nothing to do here: the toolkit draws its own controls.
    void Enable3dControls() {}
    // From then on the framework's settings live in the registry, below
    // HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCSTR key) { m_strRegistryKey = key ? key : ""; }
    // A recent-file list of maxMRU entries (none for 0), read from the settings: the section
    // "Recent File List" holds File1 (the newest), File2, ...
    void LoadStdProfileSettings(UINT maxMRU = 4);
    // FALSE when the list could not be written, with ReportLostSetting's text in why.
    BOOL SaveStdProfileSettings(CString* why = nullptr);
    // A setting lost at exit: text on standard error, and in a message box when there is a
    // window to show it in (the headless message box is standard error itself), once each.
    static void ReportLostSetting(const CString& text);
    // The settings file of an application without a registry key: $XDG_CONFIG_HOME (else
    // ~/.config) and "<application name>.ini".
    CString GetProfilePath() const;
    // The settings' key in the registry, empty without a registry key.
    CString GetAppRegistryKey() const;
    // A setting's text, defaultValue when there is none.
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr) const;
    // Writes a setting; a null value removes the entry, a null entry the whole section.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // Replaces a whole section by these entries (none: the section goes) in one write of the
    // settings, so that a program stopped meanwhile, or another one saving the same section,
    // leaves one whole section behind: the old one or the new one.
    struct ProfileEntry {
        CString name;
        CString value;
    };
    BOOL ReplaceProfileSection(LPCSTR section, const std::vector<ProfileEntry>& entries);
    // The application name, else the string AFX_IDS_APP_TITLE.
    CString GetAppName() const;
    // The desktop's file association and open command are registered by the install step (the
    // desktop entry and the MIME type), not by the running program.
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL compatibility = FALSE) { (void)compatibility; }
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    void AddDocTemplate(CDocTemplate* docTemplate);  // owned from then on
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    // Opens the file by its absolute path, as the document and the recent-file list keep it.
    virtual CDocument* OpenDocumentFile(LPCSTR path);
    void AddToRecentFileList(LPCSTR path) override;
    void CloseAllDocuments();

    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT id);
    void OnAppExit();

    CFrameWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    int m_argc = 0;
    char** m_argv = nullptr;
    // The toolkit's platform as "-platform NAME" or QT_QPA_PLATFORM names it ("offscreen",
    // "xcb"), empty for the toolkit's default.
    CString m_strPlatform;
    // How the program can run without a display, told after the message of a start whose display
    // cannot be opened; empty for nothing more.
    CString m_strWithoutADisplay;

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recentFiles;
};

CWinApp* AfxGetApp();
// The program's main: makes the QApplication, which takes the toolkit's options from the command
// line (those before a lone "--" only), lets the application check what is left, installs the
// back ends chosen by the environment (the headless one for a platform that shows no windows on a
// display, such as "offscreen"), then InitInstance, Run (when it succeeded) and returns the exit
// code. The application checks the command line before the toolkit starts and again after. A
// display that cannot be opened, or a platform that cannot be loaded, ends the program with a
// message and code 1, as does a failed InitInstance whose ExitInstance gives no code of its own.
int AfxWinMain(int argc, char** argv);
