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

// The argument as Qt compares it: "--name" is "-name".
const char* OneDash(const char* arg) { return arg[0] == '-' && arg[1] == '-' ? arg + 1 : arg; }

const ToolkitOption* FindToolkitOption(const char* arg)
{
    const char* name = OneDash(arg);
    for (const ToolkitOption& option : kToolkitOptions)
        if (std::strcmp(name, option.name) == 0)
            return &option;
    return nullptr;
}

// One of Qt's options as it stands on the command line.
struct FoundOption {
    int index;          // of its first argument
    int length;         // arguments it takes, its value's included
    std::string name;   // with one dash, without a joined value
    const char* value;  // null for an option that takes none
};

// Qt's options among the toolkit's part of the command line, in order, each with its value. An
// option that takes a value and stands last lacks it: it is not one of those found, and is left
// to the program, which refuses it. Qt would drop it and start without what it asked for (another
// platform, no style); a command line cut short is told rather than run.
std::vector<FoundOption> ToolkitOptionsOf(int toolkitArgc, char** argv)
{
    std::vector<FoundOption> found;
    for (int i = 1; i < toolkitArgc;) {
        const char* arg = OneDash(argv[i]);
        const char* joined = nullptr;
        for (const char* prefix : kJoinedValueOptions)
            if (std::strncmp(arg, prefix, std::strlen(prefix)) == 0)
                joined = prefix;
        const ToolkitOption* option = FindToolkitOption(argv[i]);
        if (joined != nullptr) {
            found.push_back({i, 1, std::string(joined, std::strlen(joined) - 1), arg + std::strlen(joined)});
            i += 1;
        } else if (option != nullptr && !option->takesValue) {
            found.push_back({i, 1, option->name, nullptr});
            i += 1;
        } else if (option != nullptr && i + 1 < toolkitArgc) {
            found.push_back({i, 2, option->name, argv[i + 1]});
            i += 2;
        } else {
            i += 1;
        }
    }
    return found;
}

// Where the toolkit's part of the command line ends: at the first lone "--", else at its end.
int ToolkitArgumentCount(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kEndOfOptions) == 0)
            return i;
    return argc;
}

// QT_QPA_PLATFORM may name several, to be tried in turn ("wayland;xcb"), each with parameters
// ("offscreen:configfile=a.json"): the first one's plugin.
std::string PluginNameOf(const char* platform)
{
    const std::string named = platform != nullptr ? platform : "";
    return named.substr(0, named.find_first_of(":;"));
}

}  // namespace

ToolkitCommandLine ReadToolkitCommandLine(int argc, char** argv)
{
    ToolkitCommandLine line;
    line.toolkitArgc = ToolkitArgumentCount(argc, argv);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (argc > 0)
        line.withoutToolkitOptions.push_back(argv[0]);
    int next = 1;
    for (const FoundOption& option : ToolkitOptionsOf(line.toolkitArgc, argv)) {
        line.withoutToolkitOptions.insert(line.withoutToolkitOptions.end(), argv + next, argv + option.index);
        next = option.index + option.length;
        if (option.name == "-platform")
            platform = option.value;
        else if (option.name == "-display")
            line.display = option.value;
    }
    line.withoutToolkitOptions.insert(line.withoutToolkitOptions.end(), argv + next, argv + argc);
    line.withoutToolkitOptions.push_back(nullptr);
    line.platform = PluginNameOf(platform);
    return line;
}

bool IsToolkitOptionWithValue(const char* arg)
{
    const ToolkitOption* option = FindToolkitOption(arg);
    return option != nullptr && option->takesValue;
}

bool PlatformShowsOnADisplay(const std::string& platform)
{
    return platform.empty() || platform == "xcb" || platform.rfind("wayland", 0) == 0;
}
