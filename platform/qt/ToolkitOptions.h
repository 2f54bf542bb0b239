#pragma once
// Qt's own options, as Qt takes them from the command line before a lone "--": what the program
// is left with can then be answered before the toolkit starts (a display that cannot be opened
// ends the start), and the platform that the toolkit will start on is known beforehand.
#include <string>
#include <vector>

// The program's name and its arguments without Qt's options and their values among the first
// toolkitArgc (those before "--"); what follows is kept as it stands. Ends with a null.
std::vector<char*> WithoutToolkitOptions(int argc, char** argv, int toolkitArgc);

// The platform the toolkit is asked for: the last "-platform NAME" among its arguments, else
// QT_QPA_PLATFORM; the plugin's name only, without its ":parameters". Empty when none is named.
std::string NamedToolkitPlatform(int toolkitArgc, char** argv);

// Whether the toolkit's platform of that name shows windows on an X or Wayland display; the
// default one (an empty name) does. "offscreen", "minimal" and the like need none.
bool PlatformShowsOnADisplay(const std::string& platform);
