// The viewer program started from a terminal: its help, what it says without a display or with
// one it cannot open, a picture of its window left for a run nobody watches, and a model file
// named on the command line that does not open.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QImage>

#include "FileSizeLimit.h"
#include "NotRegularFiles.h"
#include "Screenshot.h"
#include "ViewerProcess.h"
#include "WorkingFolder.h"
#include "XvfbServer.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kExitTimeout = 30s;
// Background around the cube drawn on a window of the default size.
constexpr long kSomeBackground = 50000;
// How far the model's placement in its view may differ between two pictures of it, as a share
// of the view: the pixels that the sizes round to.
constexpr double kPlacementTolerance = 0.02;
// A display number far above any that a test machine runs.
constexpr const char* kDisplayWithoutServer = ":4011";

struct Outcome {
    std::optional<int> exitCode;
    std::string output;
};

class ViewerStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("vistrel_start_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    // The program run to its end; display is DISPLAY's value, empty for none; scaleFactor is
    // Qt's device pixel ratio for the screen, empty for the screen's own.
    // qtPlatform is QT_QPA_PLATFORM's value, by default xcb with a display and none without.
    // waylandDisplay is WAYLAND_DISPLAY's value, empty for none.
    Outcome RunViewer(const std::vector<std::string>& arguments, const std::string& display,
                      const std::string& scaleFactor = "", std::optional<std::string> qtPlatform = std::nullopt,
                      const std::string& waylandDisplay = "")
    {
        const std::string log = Path("viewer" + std::to_string(m_runs++) + ".log");
        ViewerProcess viewer(VISTREL_PROGRAM, arguments,
                             {{"DISPLAY", display},
                              {"WAYLAND_DISPLAY", waylandDisplay},
                              {"VISTREL_BACKEND", ""},
                              {"QT_QPA_PLATFORM", qtPlatform.value_or(display.empty() ? "" : "xcb")},
                              {"QT_SCALE_FACTOR", scaleFactor},
                              {"XDG_CONFIG_HOME", Path("config")},
                              {"VISTREL_REGISTRY_ROOT", Path("registry")},
                              {"ASAN_OPTIONS", ProgramSanitizerOptions()}},
                             log);
        EXPECT_TRUE(viewer.Started());
        Outcome run;
        run.exitCode = viewer.WaitForExit(kExitTimeout);
        run.output = viewer.Log();
        return run;
    }
    // The display of the test's own X server; skips the test without one.
    std::string OwnDisplay() const { return XvfbServer::IsOwn() ? XvfbServer::Display() : std::string(); }

    std::filesystem::path m_folder;
    int m_runs = 0;
};

Screenshot ReadPicture(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return {};
    Screenshot picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.Set(x, y, image.pixel(x, y) & 0xFFFFFF);
    return picture;
}

long CountOf(const Screenshot& picture, Rgb colour)
{
    return picture.Extent([colour](Rgb c) { return SameColour(c, colour, 2); }).count;
}

// The file's first bytes, which tell its format whatever its name says.
std::string FirstBytes(const std::string& path, size_t count)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
const std::string kJpegSignature = "\xff\xd8\xff";

TEST_F(ViewerStart, HelpAndTheLackOfADisplayAreAnsweredOnTheTerminal)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string display;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"--help", {"--help"}, "", 0, "Usage: Vistrel"},
        {"no display", {VISTREL_SAMPLE_MODEL}, "", 1, "there is no display"},
        {"a display that cannot be opened", {VISTREL_SAMPLE_MODEL}, kDisplayWithoutServer, 1,
         "The X display cannot be opened (DISPLAY is \":4011\", WAYLAND_DISPLAY is unset)"},
        {"a picture without its file name", {VISTREL_SAMPLE_MODEL, "--screenshot"}, "", 2,
         "--screenshot needs the name of the picture"},
        {"an unknown option", {"--foo", VISTREL_SAMPLE_MODEL}, "", 2, "Vistrel: unknown option --foo\nUsage: Vistrel"},
        {"a second model", {VISTREL_SAMPLE_MODEL, "other.glm"}, "", 2,
         "Vistrel: only one model can be shown at a time; also named: other.glm\nUsage: Vistrel"},
        {"an option of Qt's", {"-reverse", VISTREL_SAMPLE_MODEL}, "", 1, "there is no display"},
        {"an empty picture name", {"--screenshot", "", VISTREL_SAMPLE_MODEL}, "", 2,
         "Vistrel: the name of the picture after --screenshot is empty\nUsage: Vistrel"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunViewer(c.arguments, c.display);
        ASSERT_TRUE(run.exitCode.has_value()) << c.what << ": still running";
        EXPECT_EQ(*run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
    }
}

// Qt takes its own options before "--", as any Qt program does; the viewer refuses what neither
// knows, and an empty name. Each run ends by itself: none leaves a window behind.
TEST_F(ViewerStart, QtTakesItsOptionsAndTheViewerRefusesWhatNeitherKnows)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    const std::string picture = Path("cube.png");
    const std::string unwritable = "/proc/nope/cube.png";
    struct Case {
        std::vector<std::string> options;  // before --screenshot PICTURE MODEL
        int exitCode;
        std::string says;  // on standard error; empty: nothing is refused
        bool pictureSaved;
    };
    const Case cases[] = {
        {{"-style", "Fusion"}, 0, "", true},
        {{"-style=Fusion"}, 0, "", true},
        {{"-reverse"}, 0, "", true},
        {{"-platform", "xcb"}, 0, "", true},
        {{"-session", "1234-5678"}, 0, "", true},
        {{"-style", "Fusion", "-bogus"}, 2, "Vistrel: unknown option -bogus\nUsage: Vistrel", false},
        {{"--screenshot", ""}, 2, "Vistrel: the name of the picture after --screenshot is empty\nUsage:", false},
        {{"--screenshot", picture, "--", ""}, 2, "Vistrel: the name of the model is empty\nUsage:", false},
        {{"--screenshot", picture, "--", "-reverse"}, 1, "Vistrel: cannot open -reverse: No such file or directory\n",
         false},
        {{"--screenshot", Path("first.png"), "--screenshot", picture}, 2,
         "Vistrel: only one picture can be saved at a time; also named: " + picture + "\nUsage:", false},
        {{"--screenshot", unwritable}, 1,
         "could not be written to " + unwritable + ": No such file or directory.\n", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        // The options name their own picture and model where they give either.
        if (std::find(arguments.begin(), arguments.end(), "--screenshot") == arguments.end())
            arguments.insert(arguments.end(), {"--screenshot", picture});
        if (std::find(arguments.begin(), arguments.end(), "--") == arguments.end())
            arguments.push_back(VISTREL_SAMPLE_MODEL);
        std::filesystem::remove(picture);
        const std::string what = ::testing::PrintToString(arguments);
        const Outcome run = RunViewer(arguments, display);
        if (!run.exitCode.has_value()) {
            ADD_FAILURE() << what << ": still running";
            continue;
        }
        EXPECT_EQ(*run.exitCode, c.exitCode) << what << "\n" << run.output;
        if (!c.says.empty()) {
            EXPECT_NE(run.output.find(c.says), std::string::npos) << what << "\n" << run.output;
        }
        EXPECT_EQ(std::filesystem::exists(picture), c.pictureSaved) << what << "\n" << run.output;
    }
}

// Qt opens the display that its -display option names, as it would the environment's.
TEST_F(ViewerStart, TheDisplayNamedOnTheCommandLineIsShownOn)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    const std::string picture = Path("cube.png");
    const Outcome run = RunViewer({"-display", display, "--screenshot", picture, VISTREL_SAMPLE_MODEL}, "");
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_EQ(*run.exitCode, 0) << run.output;
    EXPECT_GT(ReadPicture(picture).Extent(IsGrey).count, kSomeSurface) << run.output;
}

// At twice the screen's density the picture is the one of the ordinary density, scaled: the
// window fits the screen, and the model fills its view as much and as centred.
TEST_F(ViewerStart, APictureOfTheWindowOnTheModelIsSavedAndTheProgramEnds)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    std::map<std::string, ModelPlacement> placements;
    for (const std::string ratio : {"1", "2"}) {
        const std::string picture = Path("cube" + ratio + ".png");
        const Outcome run = RunViewer({"--screenshot", picture, VISTREL_SAMPLE_MODEL}, display, ratio);
        ASSERT_TRUE(run.exitCode.has_value()) << "ratio " << ratio << ": still running";
        EXPECT_EQ(*run.exitCode, 0) << "ratio " << ratio << "\n" << run.output;
        const Screenshot shot = ReadPicture(picture);
        ASSERT_FALSE(shot.Empty()) << "no picture at " << picture << "\n" << run.output;
        EXPECT_GT(shot.Extent(IsGrey).count, kSomeSurface) << "ratio " << ratio;
        EXPECT_GT(CountOf(shot, kDefaultBackground), kSomeBackground) << "ratio " << ratio;
        EXPECT_LE(shot.Width(), XvfbServer::kScreenWidth) << "ratio " << ratio;
        EXPECT_LE(shot.Height(), XvfbServer::kScreenHeight) << "ratio " << ratio;
        const Screenshot view = shot.Part(shot.Extent([](Rgb c) { return SameColour(c, kDefaultBackground, 2); }));
        placements[ratio] = view.PlacementOfModel();
    }
    const ModelPlacement& ordinary = placements["1"];
    const ModelPlacement& dense = placements["2"];
    EXPECT_NEAR(ordinary.centreX, 0.5, kPlacementTolerance * 3);
    EXPECT_NEAR(ordinary.centreY, 0.5, kPlacementTolerance * 3);
    EXPECT_NEAR(dense.centreX, ordinary.centreX, kPlacementTolerance);
    EXPECT_NEAR(dense.centreY, ordinary.centreY, kPlacementTolerance);
    EXPECT_NEAR(dense.width, ordinary.width, kPlacementTolerance);
}

// After "--" a name that starts with a dash is a model's, not an option.
TEST_F(ViewerStart, AModelWhoseNameStartsWithADashOpensAfterTheEndOfTheOptions)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    std::filesystem::copy_file(VISTREL_SAMPLE_MODEL, Path("-x.glm"));
    const std::string picture = Path("cube.png");
    // The program starts in the test's working folder: there the model is named as it is.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    const Outcome run = RunViewer({"--screenshot", picture, "--", "-x.glm"}, display);
    std::filesystem::current_path(workingFolder);
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_EQ(*run.exitCode, 0) << run.output;
    const Screenshot shot = ReadPicture(picture);
    ASSERT_FALSE(shot.Empty()) << "no picture at " << picture << "\n" << run.output;
    // The cube covers some of the background that a window without a model shows whole.
    const std::string emptyPicture = Path("empty.png");
    RunViewer({"--screenshot", emptyPicture}, display);
    const Screenshot empty = ReadPicture(emptyPicture);
    ASSERT_FALSE(empty.Empty()) << "no picture at " << emptyPicture;
    EXPECT_LT(CountOf(shot, kDefaultBackground), CountOf(empty, kDefaultBackground) - kSomeSurface)
        << "the model is drawn";
}

// A picture taken for a script while the user works is none of the user's doing: the recent
// files stay as they were, their store is not written, and no options file is.
TEST_F(ViewerStart, APictureTakenForAScriptWritesNoFileOfTheUsers)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Vistrel";
    const std::string hive = "Windows Registry Editor Version 5.00\n\n" + key + "]\n\n" + key +
                             "\\Recent File List]\n\"File1\"=\"/models/Earlier.glm\"\n";
    std::filesystem::create_directories(Path("registry"));
    const std::string hivePath = Path("registry/HKEY_CURRENT_USER.reg");
    std::ofstream(hivePath) << hive;

    const Outcome run = RunViewer({"--screenshot", Path("cube.png"), VISTREL_SAMPLE_MODEL}, display);
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_EQ(*run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(Path("cube.png"))) << run.output;
    std::ifstream stored(hivePath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), hive);
    // Not even the folders the options would be saved in.
    EXPECT_FALSE(std::filesystem::exists(Path("config/Zelnor")));
}

// Help and a command line that cannot be followed are answered before the toolkit starts: neither
// a display that cannot be opened (a stale DISPLAY in a remote shell) nor the lack of one stands
// in their way, and no picture is written.
TEST_F(ViewerStart, TheCommandLineIsAnsweredWithoutADisplay)
{
    const std::string picture = Path("cube.png");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: Vistrel"},
        {{"-style", "Fusion", "--help"}, 0, "Usage: Vistrel"},
        {{"--bogus", VISTREL_SAMPLE_MODEL}, 2, "Vistrel: unknown option --bogus\nUsage: Vistrel"},
        {{"-platform", "xcb", "--bogus"}, 2, "Vistrel: unknown option --bogus\nUsage: Vistrel"},
        {{"--screenshot", "", VISTREL_SAMPLE_MODEL}, 2,
         "Vistrel: the name of the picture after --screenshot is empty\nUsage: Vistrel"},
        {{"--", ""}, 2, "Vistrel: the name of the model is empty\nUsage: Vistrel"},
        {{"--screenshot", Path("a.png"), "--screenshot", Path("b.png"), VISTREL_SAMPLE_MODEL}, 2,
         "Vistrel: only one picture can be saved at a time; also named: " + Path("b.png") + "\nUsage: Vistrel"},
        // A command line cut short is told, not run without what it asked for.
        {{"-platform"}, 2, "Vistrel: Qt's option -platform needs a value after it\nUsage: Vistrel"},
        {{"--qwindowtitle", "--", VISTREL_SAMPLE_MODEL}, 2,
         "Vistrel: Qt's option --qwindowtitle needs a value after it\nUsage: Vistrel"},
        {{"--screenshot", Path("cube.txt"), VISTREL_SAMPLE_MODEL}, 2,
         "Vistrel: a picture cannot be written as \"txt\" (" + Path("cube.txt") + "); the formats are: "},
        {{"--screenshot", Path("cube"), VISTREL_SAMPLE_MODEL}, 2,
         "Vistrel: the name of the picture, " + Path("cube") + ", has no suffix to tell its format"},
    };
    for (const std::string& display : {std::string(kDisplayWithoutServer), std::string()}) {
        for (const Case& c : cases) {
            const std::string what = "DISPLAY=" + display + " " + ::testing::PrintToString(c.arguments);
            const Outcome run = RunViewer(c.arguments, display);
            ASSERT_TRUE(run.exitCode.has_value()) << what << ": still running";
            EXPECT_EQ(*run.exitCode, c.exitCode) << what << "\n" << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << what << "\n" << run.output;
            EXPECT_EQ(run.output.find("cannot be opened"), std::string::npos) << what << "\n" << run.output;
            EXPECT_FALSE(std::filesystem::exists(Path("config/Zelnor"))) << what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Path("cube.txt")));
    EXPECT_FALSE(std::filesystem::exists(Path("cube")));
    EXPECT_FALSE(std::filesystem::exists(Path("a.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("b.png")));
}

// Without a display, or with one that cannot be opened, the program tells both ways to run
// without one: on a virtual display, and on Qt's offscreen platform.
TEST_F(ViewerStart, TheLackOfADisplayTellsHowToRunWithoutOne)
{
    const std::string program = VISTREL_PROGRAM;
    const std::string ways = "Run it under a virtual display, e.g.\n"
                             "  xvfb-run -a -s '-screen 0 1280x1024x24' " + program +
                             " --screenshot picture.png MODEL.glm\n"
                             "or on Qt's offscreen platform:\n"
                             "  " + program + " -platform offscreen --screenshot picture.png MODEL.glm\n";
    for (const std::string& display : {std::string(), std::string(kDisplayWithoutServer)}) {
        const Outcome run = RunViewer({VISTREL_SAMPLE_MODEL}, display);
        ASSERT_TRUE(run.exitCode.has_value()) << "DISPLAY=" << display << ": still running";
        EXPECT_EQ(*run.exitCode, 1) << "DISPLAY=" << display << "\n" << run.output;
        EXPECT_NE(run.output.find(ways), std::string::npos) << "DISPLAY=" << display << "\n" << run.output;
    }
}

// Why no display could be had says what was found of DISPLAY and WAYLAND_DISPLAY: an empty
// variable is not an unset one, and a session with Wayland only is told that the X display Qt
// fell back on cannot be opened.
TEST_F(ViewerStart, TheLackOfADisplayIsToldWithWhatWasFound)
{
    struct Case {
        std::string display;
        std::string waylandDisplay;
        std::string says;
    };
    const Case cases[] = {
        {kSetButEmpty, "",
         "Vistrel: there is no display to show the window on (DISPLAY is set but empty, WAYLAND_DISPLAY is unset).\n"},
        {"", kSetButEmpty,
         "Vistrel: there is no display to show the window on (DISPLAY is unset, WAYLAND_DISPLAY is set but empty).\n"},
        {"", "",
         "Vistrel: there is no display to show the window on (DISPLAY is unset, WAYLAND_DISPLAY is unset).\n"},
        {"", "wayland-vistrel-test",
         "The X display cannot be opened (DISPLAY is unset, WAYLAND_DISPLAY is \"wayland-vistrel-test\"): the "
         "program cannot show its windows.\nQt could not start on the Wayland display \"wayland-vistrel-test\" "
         "either.\n"},
    };
    for (const Case& c : cases) {
        const std::string what = "DISPLAY=" + c.display + " WAYLAND_DISPLAY=" + c.waylandDisplay;
        const Outcome run = RunViewer({VISTREL_SAMPLE_MODEL}, c.display, "", std::string(), c.waylandDisplay);
        ASSERT_TRUE(run.exitCode.has_value()) << what << ": still running";
        EXPECT_EQ(*run.exitCode, 1) << what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << what << "\n" << run.output;
        EXPECT_NE(run.output.find("Run it under a virtual display"), std::string::npos) << what << "\n" << run.output;
    }
}

// A picture is written in the format its name asks for, and shows the model wherever Qt runs:
// on the X display, and on the offscreen platform with a display or without one. A platform
// that cannot capture the window, or a format that cannot be written, ends the run with the
// reason and no picture.
TEST_F(ViewerStart, APictureShowsTheModelInTheFormatItsNameAsksForOrIsRefused)
{
    const std::string xDisplay = OwnDisplay();
    enum class Display { None, Own };
    struct Case {
        const char* what;
        Display display;
        std::vector<std::string> platformOptions;
        std::string qtPlatform;  // QT_QPA_PLATFORM
        std::string suffix;
        int exitCode;
        std::string signature;  // empty: no picture is written
        std::string says;       // on standard error
        std::string scaleFactor = "";
    };
    const Case cases[] = {
        {"offscreen without a display", Display::None, {"-platform", "offscreen"}, "", ".png", 0, kPngSignature, ""},
        {"offscreen at twice the density", Display::None, {"-platform", "offscreen"}, "", ".png", 0, kPngSignature,
         "", "2"},
        {"offscreen in the environment", Display::None, {}, "offscreen", ".jpg", 0, kJpegSignature, ""},
        {"offscreen beside a display", Display::Own, {"-platform", "offscreen"}, "xcb", ".png", 0, kPngSignature, ""},
        {"xcb as png", Display::Own, {}, "xcb", ".png", 0, kPngSignature, ""},
        {"xcb as jpg", Display::Own, {"-platform", "xcb"}, "", ".JPG", 0, kJpegSignature, ""},
        {"a suffix that cannot be written", Display::Own, {}, "xcb", ".txt", 2, "",
         "a picture cannot be written as \"txt\""},
        {"no suffix", Display::None, {"-platform", "offscreen"}, "", "", 2, "", "has no suffix to tell its format"},
        {"minimal", Display::None, {"-platform", "minimal"}, "", ".png", 1, "", "The window could not be captured"},
        {"a platform that does not exist", Display::Own, {"-platform", "nosuch"}, "xcb", ".png", 1, "",
         "The platform \"nosuch\" could not be loaded"},
    };
    for (const Case& c : cases) {
        if (c.display == Display::Own && xDisplay.empty()) {
            ADD_FAILURE() << c.what << ": Xvfb could not be started (is the xvfb package installed?)";
            continue;
        }
        const std::string picture = Path("cube" + c.suffix);
        std::vector<std::string> arguments = c.platformOptions;
        arguments.insert(arguments.end(), {"--screenshot", picture, VISTREL_SAMPLE_MODEL});
        const Outcome run =
            RunViewer(arguments, c.display == Display::Own ? xDisplay : std::string(), c.scaleFactor, c.qtPlatform);
        ASSERT_TRUE(run.exitCode.has_value()) << c.what << ": still running";
        EXPECT_EQ(*run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("display cannot be opened"), std::string::npos) << c.what << "\n" << run.output;
        if (c.signature.empty()) {
            EXPECT_FALSE(std::filesystem::exists(picture)) << c.what;
            continue;
        }
        EXPECT_EQ(FirstBytes(picture, c.signature.size()), c.signature) << c.what;
        const Screenshot shot = ReadPicture(picture);
        if (shot.Empty()) {
            ADD_FAILURE() << c.what << ": no picture at " << picture << "\n" << run.output;
            continue;
        }
        // The cube's grey faces on the view's background: the view was drawn into the picture.
        EXPECT_GT(shot.Extent(IsGrey).count, kSomeSurface) << c.what;
        EXPECT_GT(CountOf(shot, kDefaultBackground), kSomeBackground) << c.what;
        // Where the frame holds the view: the model in the middle of it.
        const Screenshot view = shot.Part(shot.Extent([](Rgb c) { return SameColour(c, kDefaultBackground, 2); }));
        const ModelPlacement placement = view.PlacementOfModel();
        EXPECT_NEAR(placement.centreX, 0.5, kPlacementTolerance * 3) << c.what;
        EXPECT_NEAR(placement.centreY, 0.5, kPlacementTolerance * 3) << c.what;
        std::filesystem::remove(picture);
    }
}

// The viewer is started under a file size limit below the picture's length, with the signal a
// write past it raises left to the system: that signal would end the program half-way through the
// picture's new file, which then stays beside the name asked for.
TEST_F(ViewerStart, APictureLongerThanTheFileSizeLimitIsRefusedAndLeavesNoFile)
{
    constexpr rlim_t kShorterThanThePicture = 4096;
    const std::string picture = Path("cube.png");
    Outcome run;
    {
        const FileSizeLimit limit(kShorterThanThePicture, FileSizeLimit::Past::kEndsTheProcess);
        run = RunViewer({"-platform", "offscreen", "--screenshot", picture, VISTREL_SAMPLE_MODEL}, "", "",
                        std::string("offscreen"));
    }
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_EQ(*run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("could not be written to " + picture + ": File too large"), std::string::npos)
        << run.output;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().extension(), ".log") << "left behind: " << entry.path();
}

// A model path that names no regular file is refused at once, unread, with what it names: a
// pipe nobody writes would keep the program waiting for good, and /dev/zero never ends.
TEST_F(ViewerStart, AModelPathThatNamesNoRegularFileEndsTheRunAtOnceWithWhatItNames)
{
    const NotRegularFiles others(m_folder);
    for (const NotRegularFiles::Kind& kind : others.Kinds()) {
        const std::string picture = Path("picture.png");
        const Outcome run = RunViewer({"-platform", "offscreen", "--screenshot", picture, kind.path}, "", "",
                                      std::string("offscreen"));
        if (!run.exitCode.has_value()) {
            ADD_FAILURE() << kind.what << ": still running";
            continue;
        }
        EXPECT_EQ(*run.exitCode, 1) << kind.what << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot open " + kind.path + ": " + kind.reason + "\n"), std::string::npos)
            << kind.what << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(picture)) << kind.what;
    }
    EXPECT_EQ(std::filesystem::status(others.Pipe()).type(), std::filesystem::file_type::fifo);
}

// A named pipe in place of the options file and of the recent files' hive is not read: the
// program starts with the defaults, takes its picture, and leaves both pipes as they are.
TEST_F(ViewerStart, PipesInPlaceOfTheOptionsAndTheRecentFilesAreLeftAloneAndTheProgramStarts)
{
    const std::string options = Path("config/Zelnor/Vistrel/Vistrel.opt");
    const std::string hive = Path("registry/HKEY_CURRENT_USER.reg");
    for (const std::string& pipe : {options, hive}) {
        std::filesystem::create_directories(std::filesystem::path(pipe).parent_path());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0) << pipe;
    }
    const std::string picture = Path("cube.png");
    const Outcome run = RunViewer({"-platform", "offscreen", "--screenshot", picture, VISTREL_SAMPLE_MODEL}, "", "",
                                  std::string("offscreen"));
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_EQ(*run.exitCode, 0) << run.output;
    EXPECT_EQ(FirstBytes(picture, kPngSignature.size()), kPngSignature) << run.output;
    for (const std::string& pipe : {options, hive})
        EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo) << pipe;
}

// A picture named after the model, under any of its names, would be written over the model: it is
// refused before any window, the model's bytes as they were and nothing else written. On the
// offscreen platform a run that was let through would draw the model and save the picture.
TEST_F(ViewerStart, APictureThatWouldReplaceTheModelIsRefusedAndTheModelKept)
{
    const std::string model = Path("m.png");
    std::filesystem::copy_file(VISTREL_SAMPLE_MODEL, model);
    std::filesystem::create_symlink("m.png", Path("link.png"));
    std::filesystem::create_hard_link(model, Path("hard.png"));
    std::filesystem::create_directory(Path("sub"));
    const std::string bytes = FirstBytes(model, std::filesystem::file_size(model));
    const WorkingFolder inTheTestsFolder(m_folder);
    for (const std::string picture : {"m.png", "link.png", "hard.png", "sub/../m.png"}) {
        const Outcome run = RunViewer({"-platform", "offscreen", "--screenshot", picture, "m.png"}, "", "",
                                      std::string("offscreen"));
        ASSERT_TRUE(run.exitCode.has_value()) << picture << ": still running";
        EXPECT_EQ(*run.exitCode, 2) << picture << "\n" << run.output;
        EXPECT_NE(run.output.find("Vistrel: the picture " + picture + " would replace the model m.png: both name "
                                  "the same file\nUsage: Vistrel"),
                  std::string::npos)
            << picture << "\n" << run.output;
        EXPECT_TRUE(FirstBytes(model, bytes.size() + 1) == bytes) << picture << ": the model's bytes changed";
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(entry.path().extension() == ".log" || name == "m.png" || name == "link.png" ||
                        name == "hard.png" || name == "sub")
                << picture << ": written " << name;
        }
    }
}

TEST_F(ViewerStart, AModelThatDoesNotOpenIsNamedWithTheReasonAndTheProgramFails)
{
    const std::string display = OwnDisplay();
    if (display.empty())
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    const std::string missing = Path("missing.glm");
    const Outcome run = RunViewer({"--screenshot", Path("missing.png"), missing}, display);
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_NE(*run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cannot open " + missing + ": No such file or directory"), std::string::npos)
        << run.output;
    // Once: nobody is there to see a message box.
    EXPECT_EQ(run.output.find(missing), run.output.rfind(missing)) << run.output;
    EXPECT_FALSE(std::filesystem::exists(Path("missing.png")));
}

}  // namespace
