#include <csignal>

#include "VistrelApp.h"

// The one application object of the program.
CVistrelApp theApp;

// The application answers the command line without the toolkit's options before the toolkit
// starts, and what the toolkit left of it once it has, before anything is shown
// (CVistrelApp::CheckCommandLine).
//
// A write past the file size limit (ulimit -f) is an error the program reports like a full disk,
// not a signal that ends it half-way through writing a picture beside the file it replaces.
int main(int argc, char** argv)
{
    std::signal(SIGXFSZ, SIG_IGN);
    return AfxWinMain(argc, argv);
}
