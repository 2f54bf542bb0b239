#include "VistrelApp.h"

// The one application object of the program.
CVistrelApp theApp;

// The application answers the command line without the toolkit's options before the toolkit
// starts, and what the toolkit left of it once it has, before anything is shown
// (CVistrelApp::CheckCommandLine).
int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
