#pragma once
// The viewer's application object: the view background (kept as option 1 of the per-user
// options), the framework's set-up (registry key, recent files, the ".glm" document template,
// the command line) and the About box.
#include <optional>

#include "ZNApp.h"

class CCommandLineInfo;

class CVistrelApp : public ZNApp {
public:
    static constexpr int kBackgroundOption = 1;
    static constexpr UINT kRecentFileCount = 10;
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kOptionsName = "Vistrel";

    CVistrelApp();

    // Exit code of a run that was to leave a picture of its window and could not.
    static constexpr int kPictureFailed = 1;

    // Help, a command line that cannot be followed, and the lack of a display are answered on
    // the terminal, and the program ends before it reads or writes anything of the user's.
    std::optional<int> CheckCommandLine() override;
    BOOL InitInstance() override;
    // A failed picture run ends with kPictureFailed.
    int ExitInstance() override;
    COLORREF GetBackColour() const { return m_crBackground; }
    void SetBackColour(COLORREF colour) { m_crBackground = colour; }
    void RestoreDefaultBackColour() { m_crBackground = UserOptionsFile::kDefaultBackground; }
    void OnAppAbout();
    // The failure of the model named on the command line is kept for standard error; a picture
    // run, which has nobody to show a message to, tells of it there only.
    bool OnFileFailure(const FileFailure& failure) override;

    COLORREF m_crBackground = UserOptionsFile::kDefaultBackground;
    // The picture that a run without anyone to watch it leaves, empty for an interactive run.
    CString m_strScreenshot;

private:
    // Processes the command line's shell command; a file that does not open is named on
    // standard error with the reason.
    BOOL OpenFromCommandLine(CCommandLineInfo& info);
    void SavePictureAndClose();

    bool m_pictureFailed = false;
    bool m_openingFromCommandLine = false;
    std::optional<FileFailure> m_commandLineFailure;
};

// The running viewer's application, null when the application object is of another kind.
CVistrelApp* GetVistrelApp();
