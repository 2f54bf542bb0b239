#include "VistrelApp.h"

// The one application object of the program.
CVistrelApp theApp;

// The framework starts the toolkit, which takes its own options, and the application answers
// what is left of the command line before anything is shown (CVistrelApp::CheckCommandLine).
int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
