#include "ToolkitOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

struct ToolkitOption {
    const char* name;  // with one dash; Qt takes each with two as well
    bool takesValue;   // the next argument is the option's value
};

// QGuiApplication's, QApplication's and the X11 platform's options.
constexpr ToolkitOption kToolkitOptions[] = {
    {"-platform", true},    {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qmljsdebugger", true}, {"-qwindowgeometry", true},  {"-qwindowicon", true},   {"-qwindowtitle", true},
    {"-reverse", false},    {"-session", true},            {"-style", true},         {"-stylesheet", true},
    {"-widgetcount", false}, {"-testability", false},      {"-display", true},       {"-geometry", true},
    {"-name", true},        {"-title", true},              {"-visual", true},        {"-icon", true},
    {"-nograb", false},     {"-dograb", false},
};

// Options that Qt takes with their value after "=" too.
constexpr const char* kJoinedValueOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

constexpr char kEndOfOptions[] = "--";

// The argument as Qt compares it: "--name" is "-name".
const char* OneDash(const char* arg) { return arg[0] == '-' && arg[1] == '-' ? arg + 1 : arg; }

// How many arguments from argv[i] on are one of Qt's options: 0 when argv[i] is none.
int ToolkitOptionLength(int i, int toolkitArgc, char** argv)
{
    const char* arg = OneDash(argv[i]);
    for (const char* joined : kJoinedValueOptions)
        if (std::strncmp(arg, joined, std::strlen(joined)) == 0)
            return 1;
    for (const ToolkitOption& option : kToolkitOptions) {
        if (std::strcmp(arg, option.name) != 0)
            continue;
        if (!option.takesValue)
            return 1;
        // Without its value Qt leaves the option to the program, which refuses it.
        return i + 1 < toolkitArgc ? 2 : 0;
    }
    return 0;
}

}  // namespace

std::vector<char*> WithoutToolkitOptions(int argc, char** argv, int toolkitArgc)
{
    std::vector<char*> left;
    if (argc > 0)
        left.push_back(argv[0]);
    for (int i = 1; i < argc;) {
        if (i < toolkitArgc && std::strcmp(argv[i], kEndOfOptions) != 0) {
            if (const int length = ToolkitOptionLength(i, toolkitArgc, argv)) {
                i += length;
                continue;
            }
        }
        left.push_back(argv[i++]);
    }
    left.push_back(nullptr);
    return left;
}

std::string NamedToolkitPlatform(int toolkitArgc, char** argv)
{
    std::string named;
    if (const char* variable = std::getenv("QT_QPA_PLATFORM"))
        named = variable;
    for (int i = 1; i + 1 < toolkitArgc; ++i)
        if (std::strcmp(OneDash(argv[i]), "-platform") == 0)
            named = argv[++i];
    // QT_QPA_PLATFORM may name several, to be tried in turn ("wayland;xcb"): the first one.
    return named.substr(0, named.find_first_of(":;"));
}

bool PlatformShowsOnADisplay(const std::string& platform)
{
    return platform.empty() || platform == "xcb" || platform.rfind("wayland", 0) == 0;
}
