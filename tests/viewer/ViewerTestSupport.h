/*
 * Gives each test a private configuration folder and, on top of it, a viewer whose user interface
 * services are a scripted object. ConfigFolderTest redirects XDG_CONFIG_HOME and puts it back;
 * ViewerTest adds the QApplication and the services, but creates no viewer until the test calls
 * Start. The accessors and Command go through app, so they need a Start that succeeded.
 */
#pragma once
// A temporary configuration folder for the per-user files, and the viewer started in it with
// the scripted user interface services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "C3DModel.h"
#include "MainFrame.h"
#include "TempRegistry.h"
#include "UiServices.h"
#include "VistrelApp.h"
#include "VistrelDoc.h"
#include "VistrelView.h"

namespace viewer_test {

using Bytes = std::vector<unsigned char>;

inline void EnsureApplication()
{
    // The static initialiser runs once per process, so later calls change nothing, and the
    // application is never deleted.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so both must live as long as it does.
        static int argc = 1;
        static char name[] = "viewer_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

inline Bytes ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian bytes of a value of the given width.
inline void Put(Bytes& out, unsigned long value, int width)
{
    // Lowest byte first: 0x1234 with width 4 appends 34 12 00 00. The width must not exceed the
    // size of unsigned long, or the shift is undefined.
    for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// The per-user configuration folder of one test, removed afterwards.
class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = (std::filesystem::temp_directory_path() /
                    ("vistrel_viewer_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
        // The name holds the process id and the test's name but not its suite, so leftovers under
        // the same path are cleared first.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Tells an unset variable from an empty one, so that TearDown restores exactly what was
        // there.
        m_hadConfig = old != nullptr;
        if (m_hadConfig) m_oldConfig = old;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadConfig)
            setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_folder);
    }
    std::string OptionsPath() const { return m_folder + "/Zelnor/Vistrel/Vistrel.opt"; }

    TempRegistry m_registry;  // the framework's settings, never the user's
    std::string m_folder;
    std::string m_oldConfig;
    bool m_hadConfig = false;
};

// The viewer started on a new document.
class ViewerTest : public ConfigFolderTest {
protected:
    void SetUp() override
    {
        ConfigFolderTest::SetUp();
        EnsureApplication();
        m_previous = SetUiServices(&ui);
    }
    void TearDown() override
    {
        // The viewer is destroyed while ui is still installed and the configuration folder still
        // exists; the base class removes the folder last.
        app.reset();
        SetUiServices(m_previous);
        ConfigFolderTest::TearDown();
    }
    void Start()
    {
        app = std::make_unique<CVistrelApp>();
        // A failed ASSERT returns from Start only; the calling test runs on unless it checks for
        // the failure.
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->m_pMainWnd, nullptr);
    }
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->m_pMainWnd); }
    CVistrelDoc* Doc() const { return Frame()->GetDocument(); }
    VistrelView* View() const { return static_cast<VistrelView*>(Frame()->GetActiveView()); }
    C3DModel* Model() const { return Doc()->GetModel(); }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

    ScriptedUiServices ui;
    std::unique_ptr<CVistrelApp> app;
    UiServices* m_previous = nullptr;
};

}  // namespace viewer_test
