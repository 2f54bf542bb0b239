#pragma once
// The viewer's application object: the view background (kept as option 1 of the per-user
// options), the framework's set-up (registry key, recent files, the ".glm" document template,
// the command line) and the About box.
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

    BOOL InitInstance() override;
    // A failed picture run ends with kPictureFailed.
    int ExitInstance() override;
    COLORREF GetBackColour() const { return m_crBackground; }
    void SetBackColour(COLORREF colour) { m_crBackground = colour; }
    void RestoreDefaultBackColour() { m_crBackground = UserOptionsFile::kDefaultBackground; }
    void OnAppAbout();

    COLORREF m_crBackground = UserOptionsFile::kDefaultBackground;
    // The picture that a run without anyone to watch it leaves, empty for an interactive run.
    CString m_strScreenshot;

private:
    // Processes the command line's shell command; a file that does not open is named on
    // standard error with the reason.
    BOOL OpenFromCommandLine(CCommandLineInfo& info);
    void SavePictureAndClose();

    bool m_pictureFailed = false;
};

// The running viewer's application, null when the application object is of another kind.
CVistrelApp* GetVistrelApp();
