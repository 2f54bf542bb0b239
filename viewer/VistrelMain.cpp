#include <cstdio>
#include <cstdlib>

#include "BackendChoice.h"
#include "VistrelApp.h"
#include "VistrelCommandLineInfo.h"
#include "VistrelVersion.h"

// The one application object of the program.
CVistrelApp theApp;

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDisplay = 1;

// A window nobody can see would run until killed: without a display the viewer runs only when
// the headless back end is asked for by name.
bool HasSomewhereToShow()
{
    const char* backend = std::getenv(kBackendVariable);
    return ChooseBackendFromEnvironment() == BackendKind::Qt || (backend != nullptr && *backend != '\0');
}

}  // namespace

int main(int argc, char** argv)
{
    theApp.m_argc = argc;
    theApp.m_argv = argv;
    CVistrelCommandLineInfo info;
    theApp.ParseCommandLine(info);
    if (info.m_bShowHelp) {
        std::fputs(CVistrelCommandLineInfo::kUsage, stdout);
        return 0;
    }
    if (!info.m_strError.IsEmpty()) {
        std::fprintf(stderr, "%s: %s\n%s", kVistrelProgramName, info.m_strError.GetString(),
                     CVistrelCommandLineInfo::kUsage);
        return kUsageError;
    }
    if (!HasSomewhereToShow()) {
        std::fprintf(stderr,
                     "%s: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Run it under a virtual display, e.g.\n"
                     "  xvfb-run -a -s '-screen 0 1280x1024x24' %s --screenshot picture.png MODEL.glm\n",
                     kVistrelProgramName, argv[0]);
        return kNoDisplay;
    }
    return AfxWinMain(argc, argv);
}
