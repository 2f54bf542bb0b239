#include "VistrelApp.h"

// The one application object of the program.
CVistrelApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
