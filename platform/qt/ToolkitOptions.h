#pragma once
// Qt's own options, as Qt takes them from the command line before a lone "--": what the program
// is left with can then be answered before the toolkit starts (a display that cannot be opened
// ends the start), and the platform and the display that the toolkit will start on are known
// beforehand.
#include <string>
#include <vector>

// A lone "--" ends the options: the toolkit is shown only what comes before it, and the program
// takes every argument after it as a parameter, so that a file whose name starts with a dash, or
// is named like one of the toolkit's options, can be named.
inline constexpr char kEndOfOptions[] = "--";

// What the command line holds for the toolkit, read in one pass over Qt's options.
struct ToolkitCommandLine {
    // Where the toolkit's part of the command line ends: at the first lone "--", else at its end.
    int toolkitArgc = 0;
    // The program's name and its arguments without Qt's options and their values among the
    // toolkit's part; what follows is kept as it stands. Ends with a null.
    std::vector<char*> withoutToolkitOptions;
    // The platform the toolkit is asked for: the last "-platform NAME" among its arguments, else
    // QT_QPA_PLATFORM; the plugin's name only, without its ":parameters". Empty when none is named.
    std::string platform;
    // The X display that the last "-display NAME" among the toolkit's arguments names, which the
    // toolkit opens rather than the environment's; null when none is named.
    const char* display = nullptr;
};

ToolkitCommandLine ReadToolkitCommandLine(int argc, char** argv);

// Whether the argument is one of Qt's options that takes the next one as its value ("-platform",
// "--style"). Such an option as the last of the toolkit's part lacks its value.
bool IsToolkitOptionWithValue(const char* arg);

// Whether the toolkit's platform of that name shows windows on an X or Wayland display; the
// default one (an empty name) does. "offscreen", "minimal" and the like need none.
bool PlatformShowsOnADisplay(const std::string& platform);
