// Qt's own options set aside as Qt takes them, before the toolkit starts, and the platform that
// the toolkit is asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ToolkitOptions.h"

namespace {

// The arguments as main() gets them, and what the toolkit's reading of them finds.
struct Arguments {
    explicit Arguments(std::vector<std::string> values) : strings(std::move(values))
    {
        // The program name goes in before any pointer is taken, because inserting moves the
        // strings and would leave earlier pointers dangling.
        strings.insert(strings.begin(), "Vistrel");
        for (std::string& s : strings) pointers.push_back(s.data());
        // main() gets a null after the last argument, so the array ends the same way. Read()
        // passes the count of strings, which leaves the null out.
        pointers.push_back(nullptr);
    }
    ToolkitCommandLine Read() { return ReadToolkitCommandLine(static_cast<int>(strings.size()), pointers.data()); }
    std::vector<std::string> strings;
    // These point into the buffers of strings, so strings must stay unchanged once the constructor
    // is done, and a copy of the struct would still point at the original's text.
    std::vector<char*> pointers;
};

// Reads the arguments and returns what remains for the program, without the program name in front
// and the closing null, which is checked here.
std::vector<std::string> Left(Arguments& arguments)
{
    const std::vector<char*> left = arguments.Read().withoutToolkitOptions;
    EXPECT_EQ(left.back(), nullptr);
    return std::vector<std::string>(left.begin() + 1, left.end() - 1);
}

TEST(ToolkitOptions, QtsOptionsAndTheirValuesAreSetAsideBeforeTheEndOfTheOptionsOnly)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> left;
    };
    // One or two dashes name the same option, three do not. An option written with "=" carries its
    // own value, so in the fourth row nothing after -style=Fusion is swallowed and --bogus stays.
    // A separate value is taken even if it looks like an option, except "--": in "-platform --
    // cube.glm" the option counts as having no value and all three arguments stay.
    const Case cases[] = {
        {{"-platform", "offscreen", "--help"}, {"--help"}},
        {{"--platform", "offscreen", "cube.glm"}, {"cube.glm"}},
        {{"-style", "--help", "cube.glm"}, {"cube.glm"}},  // a value, however it looks
        {{"-style=Fusion", "-reverse", "-widgetcount", "--bogus"}, {"--bogus"}},
        {{"-display", ":1", "-nograb", "-session", "1-2", "--screenshot", "a.png"}, {"--screenshot", "a.png"}},
        {{"-stylesheet=a.qss", "-qmljsdebugger=port:1", "-testability"}, {}},
        {{"--", "-reverse", "-style", "x"}, {"--", "-reverse", "-style", "x"}},
        {{"-style"}, {"-style"}},  // without its value: the program's to refuse
        {{"-platform", "--", "cube.glm"}, {"-platform", "--", "cube.glm"}},
        {{"-styles", "-platformx"}, {"-styles", "-platformx"}},
        {{"---platform", "offscreen", "---style=Fusion"}, {"---platform", "offscreen", "---style=Fusion"}},
        {{"--screenshot", "", "cube.glm"}, {"--screenshot", "", "cube.glm"}},
    };
    for (const Case& c : cases) {
        Arguments arguments(c.arguments);
        EXPECT_EQ(Left(arguments), c.left) << ::testing::PrintToString(c.arguments);
    }
}

TEST(ToolkitOptions, ThePlatformIsTheLastNamedOnTheCommandLineElseTheEnvironments)
{
    struct Case {
        const char* variable;  // QT_QPA_PLATFORM, null when unset
        std::vector<std::string> arguments;
        std::string platform;
        bool showsOnADisplay;
    };
    // A platform name ends at the colon before its parameters, and the first of a list separated
    // by semicolons counts. The command line beats the variable, and its last -platform wins: xcb,
    // then minimal, gives minimal. An option after "--", without a value or with three dashes
    // names nothing, so the result is empty, which counts as showing on a display.
    const Case cases[] = {
        {nullptr, {"cube.glm"}, "", true},
        {"offscreen", {}, "offscreen", false},
        {"offscreen:configfile=a.json", {}, "offscreen", false},
        {"wayland;xcb", {}, "wayland", true},
        {"offscreen", {"-platform", "xcb"}, "xcb", true},
        {nullptr, {"-platform", "xcb", "--platform", "minimal"}, "minimal", false},
        {nullptr, {"--", "-platform", "offscreen"}, "", true},
        {nullptr, {"-platform"}, "", true},
        {nullptr, {"---platform", "offscreen"}, "", true},
    };
    const char* old = std::getenv("QT_QPA_PLATFORM");
    // Copied at once, since the setenv and unsetenv calls below may invalidate the text that
    // getenv returned. Afterwards old serves only to tell whether the variable was set.
    const std::string saved = old != nullptr ? old : "";
    for (const Case& c : cases) {
        if (c.variable != nullptr)
            setenv("QT_QPA_PLATFORM", c.variable, 1);
        else
            unsetenv("QT_QPA_PLATFORM");
        Arguments arguments(c.arguments);
        const std::string platform = arguments.Read().platform;
        EXPECT_EQ(platform, c.platform) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(PlatformShowsOnADisplay(platform), c.showsOnADisplay) << platform;
    }
    // A variable that was unset is unset again, not left empty, so later tests in the process find
    // the environment as it was.
    if (old != nullptr)
        setenv("QT_QPA_PLATFORM", saved.c_str(), 1);
    else
        unsetenv("QT_QPA_PLATFORM");
}

TEST(ToolkitOptions, TheDisplayIsTheLastNamedAmongQtsOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* display;  // null: none named
    };
    const Case cases[] = {
        {{"cube.glm"}, nullptr},
        {{"-display", ":1", "cube.glm"}, ":1"},
        {{"--display", ":2", "-reverse"}, ":2"},
        {{"-display", ":1", "-display", ":2"}, ":2"},
        {{"-display"}, nullptr},
        {{"--", "-display", ":1"}, nullptr},
    };
    for (const Case& c : cases) {
        Arguments arguments(c.arguments);
        // The pointer is used after the temporary result it came from is gone, so it must refer to
        // text that outlives that result, such as the argument strings.
        const char* display = arguments.Read().display;
        // Null becomes a marker text on both sides, because a std::string cannot be built from a
        // null pointer and a plain comparison of pointers would not compare the text.
        EXPECT_EQ(display != nullptr ? std::string(display) : "<none>", c.display != nullptr ? c.display : "<none>")
            << ::testing::PrintToString(c.arguments);
    }
}

// One reading gives all the start needs: where the toolkit's part ends, what is left of it, the
// platform and the display.
TEST(ToolkitOptions, OneReadingFindsThePartTheRestThePlatformAndTheDisplay)
{
    Arguments arguments({"-display", ":3", "-platform", "offscreen", "-reverse", "--", "-platform", "xcb", "m.glm"});
    const ToolkitCommandLine line = arguments.Read();
    // The program name and the five arguments before "--" make six.
    EXPECT_EQ(line.toolkitArgc, 6);
    // This reads the same arguments a second time, so the first reading must have left them
    // intact. The "-platform xcb" after "--" belongs to the program and does not change the
    // platform found below.
    EXPECT_EQ(Left(arguments), (std::vector<std::string>{"--", "-platform", "xcb", "m.glm"}));
    EXPECT_EQ(line.platform, "offscreen");
    ASSERT_NE(line.display, nullptr);
    EXPECT_EQ(std::string(line.display), ":3");
}

TEST(ToolkitOptions, TheOptionsThatTakeAValueAreKnown)
{
    struct Case {
        const char* argument;
        bool takesValue;
    };
    // True means that the next argument is the value. -style=Fusion holds its value already, so it
    // gives false, as do plain switches, unknown names and three dashes.
    const Case cases[] = {
        {"-platform", true}, {"--platform", true},  {"-qwindowtitle", true},   {"-geometry", true},
        {"-reverse", false}, {"-style=Fusion", false}, {"--screenshot", false}, {"-platformx", false},
        {"---platform", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsToolkitOptionWithValue(c.argument), c.takesValue) << c.argument;
}

}  // namespace
