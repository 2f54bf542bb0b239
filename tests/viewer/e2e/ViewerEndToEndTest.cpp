// The viewer program as a person uses it, on an X server of the test's own: it opens the sample
// cube and draws it, follows the mouse (rotate, pan, zoom), switches to wire frame through its
// menu, takes a background colour from the colour dialog, saves the model under another name,
// opens that file again and, after a change, quits with the save prompt answered. Every input is
// a real key or pointer event, every check a look at the window's pixels or at the files written.
// Without a window manager, menus and dialogs are reached by their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "C3DModel.h"
#include "CSection.h"
#include "ViewerProcess.h"
#include "XTestDisplay.h"
#include "XvfbServer.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kFrameTitleSuffix = " - ZN Model View";
constexpr Rgb kChosenBackground = MakeRgb(32, 64, 160);
constexpr auto kStartTimeout = 30s;
constexpr auto kStepTimeout = 15s;
constexpr auto kMenuPause = 200ms;
constexpr auto kPictureInterval = 100ms;
// The share of the edge pixels that must show the background: the model never reaches them.
constexpr double kEdgeShare = 0.97;
// The share of the view's pixels that a move of the model changes at the least.
constexpr double kChanged = 0.01;

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The largest resolution of a model file's sections; -1 when it does not load.
int LargestResolution(const std::string& path)
{
    C3DModel model;
    if (!model.SerializeFile(CString(path.c_str()), false) || model.GetSectionCount() == 0)
        return -1;
    int largest = 0;
    for (int i = 0; i < model.GetSectionCount(); ++i)
        largest = std::max(largest, model.GetSection(i)->GetResolution());
    return largest;
}

// CI sets CI to a non-empty value.
bool RunsInCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

class ViewerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CI installs Xvfb: there a display that cannot be had is a failure, elsewhere a reason
        // to skip.
        if (XvfbServer::Display().empty() || !XvfbServer::IsOwn()) {
            if (RunsInCi())
                GTEST_FAIL() << "Xvfb could not be started, though CI installs it";
            GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
        }
        m_x = std::make_unique<XTestDisplay>(XvfbServer::Display());
        if (!m_x->Connected()) {
            if (RunsInCi())
                GTEST_FAIL() << "the X server " << XvfbServer::Display() << " cannot be opened or has no XTest extension";
            GTEST_SKIP() << "the X server " << XvfbServer::Display()
                         << " cannot be opened or has no XTest extension";
        }
        m_folder = std::filesystem::temp_directory_path() /
                   ("vistrel_e2e_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        if (HasFailure() && m_viewer != nullptr) {
            std::cerr << "viewer output:\n" << m_viewer->Log() << "\n";
            if (m_view != 0)
                m_x->Capture(m_view).SavePpm(Path("failure.ppm"));
            std::cerr << "windows:";
            for (const auto& [window, title] : m_x->TopLevelWindows())
                std::cerr << " [" << title << "]";
            std::cerr << "\nthe folder " << m_folder << " is kept\n";
            m_viewer.reset();
            return;
        }
        m_viewer.reset();
        std::filesystem::remove_all(m_folder);
    }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    std::string OptionsPath() const { return Path("config/Zelnor/Vistrel/Vistrel.opt"); }

    // Starts the viewer on a model and waits for its main window and its view; scaleFactor is
    // Qt's device pixel ratio for the screen, empty for the screen's own.
    void Launch(const std::string& model, const std::string& scaleFactor = "")
    {
        LaunchWith({}, model, scaleFactor, std::filesystem::path(model).filename().string() + kFrameTitleSuffix);
    }
    // The same with options before the model, and a main window of the given title.
    void LaunchWith(std::vector<std::string> options, const std::string& model, const std::string& scaleFactor,
                    const std::string& title)
    {
        options.push_back(model);
        m_viewer.reset();
        m_viewer = std::make_unique<ViewerProcess>(
            VISTREL_PROGRAM, options,
            std::map<std::string, std::string>{{"DISPLAY", XvfbServer::Display()},
                                               {"VISTREL_BACKEND", "qt"},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {"QT_SCALE_FACTOR", scaleFactor},
                                               {"XDG_CONFIG_HOME", Path("config")},
                                               {"VISTREL_REGISTRY_ROOT", Path("registry")},
                                               {"QT_QPA_PLATFORMTHEME", ""},
                                               {"XDG_CURRENT_DESKTOP", ""},
                                               {"DESKTOP_SESSION", ""},
                                               {"WAYLAND_DISPLAY", ""},
                                               {"ASAN_OPTIONS", ProgramSanitizerOptions()}},
            Path("viewer.log"));
        ASSERT_TRUE(m_viewer->Started());
        m_frame = m_x->WaitForWindow([&](const std::string& t) { return t == title; }, kStartTimeout);
        ASSERT_NE(m_frame, 0u) << "no window titled " << title;
        m_view = m_x->LargestDescendant(m_frame);
        ASSERT_NE(m_view, 0u);
        m_x->Focus(m_frame);
    }

    // The first picture of the view that has stopped changing (two pictures in a row are the
    // same: a drag or a redraw has come to its end) and passes the check; else the last one.
    Screenshot WaitForPicture(const std::function<bool(const Screenshot&)>& check,
                              std::chrono::milliseconds timeout = kStepTimeout) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        Screenshot previous;
        Screenshot shot;
        do {
            previous = std::move(shot);
            shot = m_x->Capture(m_view);
            const bool still = !shot.Empty() && !previous.Empty() && shot.DifferenceShare(previous) == 0.0;
            if (still && check(shot))
                return shot;
            std::this_thread::sleep_for(kPictureInterval);
        } while (std::chrono::steady_clock::now() < end);
        return shot;
    }
    // A picture with the model drawn on the given background.
    Screenshot WaitForModel(Rgb background) const
    {
        return WaitForPicture([&](const Screenshot& s) {
            return s.EdgeShare(background) > kEdgeShare && s.Extent(IsGrey).count > kSomeSurface;
        });
    }
    Screenshot WaitForChange(const Screenshot& before) const
    {
        return WaitForPicture([&](const Screenshot& s) { return s.DifferenceShare(before) > kChanged; });
    }

    // Keys pressed one after another with a pause, for menus to open.
    void Keys(std::initializer_list<const char*> chords) const
    {
        for (const char* chord : chords) {
            m_x->PressKey(chord);
            std::this_thread::sleep_for(kMenuPause);
        }
    }
    XWindowId WaitForDialog(const std::string& title) const
    {
        XWindowId dialog = m_x->WaitForWindow([&](const std::string& t) { return t == title; }, kStepTimeout);
        if (dialog != 0)
            m_x->Focus(dialog);
        return dialog;
    }
    // Without a window manager the keyboard focus does not come back to the main window by itself.
    bool WaitForDialogToClose(XWindowId dialog) const
    {
        const bool closed = m_x->WaitUntilGone(dialog, kStepTimeout);
        m_x->Focus(m_frame);
        return closed;
    }
    // Opens a dialog with the menu's keys, lets fill type into it, and closes it with Return (its
    // default button); false when it did not come or did not go.
    bool RunDialog(std::initializer_list<const char*> menuKeys, const std::string& title,
                   const std::function<void()>& fill) const
    {
        Keys(menuKeys);
        const XWindowId dialog = WaitForDialog(title);
        if (dialog == 0)
            return false;
        fill();
        Keys({"Return"});
        return WaitForDialogToClose(dialog);
    }
    // Replaces the text of the field with the focus.
    void Retype(const std::string& text) const
    {
        Keys({"ctrl+a"});
        m_x->Type(text);
    }
    // File > Exit; the program's exit code, or nothing when it is still running.
    std::optional<int> Exit(bool answerSavePrompt) const
    {
        Keys({"alt+f", "x"});
        if (answerSavePrompt) {
            if (WaitForDialog("Vistrel") == 0)
                return std::nullopt;
            Keys({"y"});
        }
        return m_viewer->WaitForExit(kStepTimeout);
    }

    std::unique_ptr<XTestDisplay> m_x;
    std::unique_ptr<ViewerProcess> m_viewer;
    std::filesystem::path m_folder;
    XWindowId m_frame = 0;
    XWindowId m_view = 0;
};

TEST_F(ViewerEndToEnd, TheCubeIsDrawnAndFollowsTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(Launch(VISTREL_SAMPLE_MODEL));
    const Screenshot first = WaitForModel(kDefaultBackground);
    ASSERT_GT(first.EdgeShare(kDefaultBackground), kEdgeShare);
    // The cube's lit faces around the middle of the view, each flat face in one shade of grey:
    // no more shades than the three faces a cube can show at once.
    const ModelExtent cube = first.Extent(IsGrey);
    ASSERT_GT(cube.count, kSomeSurface);
    EXPECT_GE(first.ColourCount(IsGrey), 2);
    EXPECT_LE(first.ColourCount(IsGrey), 3);
    EXPECT_NEAR(cube.CentreX(), first.Width() / 2.0, first.Width() / 6.0);
    EXPECT_NEAR(cube.CentreY(), first.Height() / 2.0, first.Height() / 6.0);
    EXPECT_TRUE(IsGrey(first.At(static_cast<int>(cube.CentreX()), static_cast<int>(cube.CentreY()))));
    const int cx = static_cast<int>(cube.CentreX());
    const int cy = static_cast<int>(cube.CentreY());

    // Rotate: a left drag turns the cube in place.
    m_x->Drag(m_view, 1, cx, cy, cx + 80, cy + 30);
    const Screenshot turned = WaitForChange(first);
    const ModelExtent turnedCube = turned.Extent(IsGrey);
    EXPECT_GT(turned.DifferenceShare(first), kChanged);
    EXPECT_GT(turnedCube.count, cube.count / 2);
    EXPECT_NEAR(turnedCube.CentreX(), cube.CentreX(), 60.0);
    EXPECT_NEAR(turnedCube.CentreY(), cube.CentreY(), 60.0);
    EXPECT_GT(turned.EdgeShare(kDefaultBackground), kEdgeShare);

    // Pan: a left drag with Shift moves the cube with the pointer.
    const int panX = -70;
    const int panY = 40;
    m_x->Drag(m_view, 1, cx, cy, cx + panX, cy + panY, true);
    const Screenshot panned = WaitForChange(turned);
    const ModelExtent pannedCube = panned.Extent(IsGrey);
    EXPECT_NEAR(pannedCube.CentreX() - turnedCube.CentreX(), panX, 12.0);
    EXPECT_NEAR(pannedCube.CentreY() - turnedCube.CentreY(), panY, 12.0);
    EXPECT_NEAR(static_cast<double>(pannedCube.count), static_cast<double>(turnedCube.count), turnedCube.count * 0.1);

    // Zoom: a right drag away from the middle brings the cube closer.
    const int px = static_cast<int>(pannedCube.CentreX());
    const int py = static_cast<int>(pannedCube.CentreY());
    m_x->Drag(m_view, 3, px + 50, py, px + 90, py);
    const Screenshot zoomed = WaitForChange(panned);
    const ModelExtent zoomedCube = zoomed.Extent(IsGrey);
    EXPECT_GT(zoomedCube.Width(), pannedCube.Width() * 1.3);
    EXPECT_GT(zoomedCube.count, pannedCube.count * 1.6);
    ASSERT_TRUE(m_viewer->WaitForExit(0ms) == std::nullopt) << "the viewer ended";
}

// Qt's options for the first window give the main window its title and its place and size, as in
// any Qt program; the view fills the window's new size.
TEST_F(ViewerEndToEnd, QtsWindowOptionsGiveTheMainWindowItsTitleAndPlace)
{
    struct Case {
        std::vector<std::string> options;
        std::string title;
        WindowPlace place;
    };
    const Case cases[] = {
        {{"-qwindowtitle", "Vistrel under test", "-qwindowgeometry", "640x480+40+30"}, "Vistrel under test",
         {40, 30, 640, 480}},
        {{"-title", "On X", "-geometry", "500x420+70+50"}, "On X", {70, 50, 500, 420}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(LaunchWith(c.options, VISTREL_SAMPLE_MODEL, "", c.title));
        const WindowPlace place = m_x->Place(m_frame);
        EXPECT_EQ(place.x, c.place.x) << c.title;
        EXPECT_EQ(place.y, c.place.y) << c.title;
        EXPECT_EQ(place.width, c.place.width) << c.title;
        EXPECT_EQ(place.height, c.place.height) << c.title;
        const Screenshot view = WaitForModel(kDefaultBackground);
        EXPECT_EQ(view.Width(), c.place.width) << c.title;
        EXPECT_GT(view.Extent(IsGrey).count, kSomeSurface) << c.title;
    }
}

// At twice the screen's density the view is the one of the ordinary density, scaled, and a right
// drag as long in the screen's inches zooms as much, about the same point.
TEST_F(ViewerEndToEnd, AtTwiceTheDensityTheViewAndAZoomAreTheOnesOfTheOrdinaryDensity)
{
    struct Seen {
        ModelPlacement first;
        ModelPlacement zoomed;
        double growth = 0.0;
    };
    std::map<int, Seen> seen;
    for (const int ratio : {1, 2}) {
        ASSERT_NO_FATAL_FAILURE(Launch(VISTREL_SAMPLE_MODEL, std::to_string(ratio)));
        const Screenshot first = WaitForModel(kDefaultBackground);
        const ModelExtent cube = first.Extent(IsGrey);
        ASSERT_GT(cube.count, kSomeSurface) << "ratio " << ratio;
        // From 60 to 100 logical pixels right of the model's middle: five thirds as large, still
        // inside the view.
        const int cx = static_cast<int>(cube.CentreX());
        const int cy = static_cast<int>(cube.CentreY());
        m_x->Drag(m_view, 3, cx + 60 * ratio, cy, cx + 100 * ratio, cy);
        const Screenshot zoomed = WaitForChange(first);
        seen[ratio] = {first.PlacementOfModel(), zoomed.PlacementOfModel(),
                       static_cast<double>(zoomed.Extent(IsGrey).Width()) / cube.Width()};
    }
    constexpr double kShare = 0.02;
    const Seen& ordinary = seen[1];
    const Seen& dense = seen[2];
    EXPECT_GT(ordinary.growth, 1.4);
    EXPECT_NEAR(dense.growth, ordinary.growth, 0.05 * ordinary.growth);
    const std::tuple<const char*, ModelPlacement, ModelPlacement> pictures[] = {
        {"first", ordinary.first, dense.first}, {"zoomed", ordinary.zoomed, dense.zoomed}};
    for (const auto& [what, a, b] : pictures) {
        EXPECT_NEAR(b.centreX, a.centreX, kShare) << what;
        EXPECT_NEAR(b.centreY, a.centreY, kShare) << what;
        EXPECT_NEAR(b.width, a.width, kShare) << what;
    }
}

TEST_F(ViewerEndToEnd, WireFrameAndABackgroundFromTheColourDialogThatTheNextRunKeeps)
{
    ASSERT_NO_FATAL_FAILURE(Launch(VISTREL_SAMPLE_MODEL));
    const Screenshot surface = WaitForModel(kDefaultBackground);
    const long surfacePixels = surface.Extent(IsGrey).count;
    ASSERT_GT(surfacePixels, kSomeSurface);

    // View > Wire Frame, the item without a key of its own: up from the first item wraps round
    // to the last one, and the next one up is Wire Frame. Only the edges are left.
    Keys({"alt+v", "Up", "Up", "Return"});
    const Screenshot wire =
        WaitForPicture([&](const Screenshot& s) { return s.Extent(IsGrey).count < surfacePixels / 3; });
    EXPECT_LT(wire.Extent(IsGrey).count, surfacePixels / 3);
    EXPECT_GT(wire.Extent(IsGrey).count, 0);
    EXPECT_GT(wire.EdgeShare(kDefaultBackground), kEdgeShare);

    // View > Background Colour > Modify: red, green and blue typed into the colour dialog.
    ASSERT_TRUE(RunDialog({"alt+v", "c", "m"}, "Select Color", [&] {
        for (const auto& [field, value] : {std::pair{"alt+r", "32"}, {"alt+g", "64"}, {"alt+u", "160"}}) {
            Keys({field});
            Retype(value);
        }
    }));
    const Screenshot coloured =
        WaitForPicture([](const Screenshot& s) { return s.EdgeShare(kChosenBackground) > kEdgeShare; });
    EXPECT_GT(coloured.EdgeShare(kChosenBackground), kEdgeShare);

    // The colour goes to the options file at exit and comes back with the next run.
    ASSERT_EQ(Exit(false), std::optional<int>(0));
    const std::vector<unsigned char> options = ReadBytes(OptionsPath());
    ASSERT_EQ(options.size(), 30u);
    EXPECT_EQ(std::vector<unsigned char>(options.begin() + 4, options.begin() + 8),
              (std::vector<unsigned char>{32, 64, 160, 0}));
    ASSERT_NO_FATAL_FAILURE(Launch(VISTREL_SAMPLE_MODEL));
    EXPECT_GT(WaitForModel(kChosenBackground).EdgeShare(kChosenBackground), kEdgeShare);
}

TEST_F(ViewerEndToEnd, SaveAsReopenAndQuitWithTheSavePromptAnswered)
{
    const std::string copy = Path("copy.glm");
    const int resolution = LargestResolution(VISTREL_SAMPLE_MODEL);
    ASSERT_GT(resolution, 0);
    const int newResolution = resolution == 6 ? 7 : 6;

    // File > Save As with a new name: the file is written and the main window takes the name.
    ASSERT_NO_FATAL_FAILURE(Launch(VISTREL_SAMPLE_MODEL));
    WaitForModel(kDefaultBackground);
    ASSERT_TRUE(RunDialog({"alt+f", "a"}, "Save As", [&] { Retype(copy); }));
    const std::string copyTitle = std::string("copy.glm") + kFrameTitleSuffix;
    EXPECT_NE(m_x->WaitForWindow([&](const std::string& t) { return t == copyTitle; }, kStepTimeout), 0u);
    EXPECT_EQ(LargestResolution(copy), resolution);
    // Nothing changed since: no prompt.
    ASSERT_EQ(Exit(false), std::optional<int>(0));

    // The copy opens and shows the model.
    ASSERT_NO_FATAL_FAILURE(Launch(copy));
    EXPECT_GT(WaitForModel(kDefaultBackground).Extent(IsGrey).count, kSomeSurface);

    // View > Options: a new resolution changes the document, so Exit asks whether to save it;
    // Yes saves it before the program ends.
    ASSERT_TRUE(RunDialog({"alt+v", "o"}, "Options", [&] { Retype(std::to_string(newResolution)); }));
    ASSERT_EQ(Exit(true), std::optional<int>(0));
    EXPECT_EQ(LargestResolution(copy), newResolution);
}

}  // namespace
