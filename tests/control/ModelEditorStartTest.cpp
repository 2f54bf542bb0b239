/*
 * Starts a real child process through StartModelEditor and checks what arrived there and what was
 * left behind in the host. EditorProbe supplies the program and a report of its arguments and
 * folder, while ScriptedUiServices collects the messages a user would see. Successful starts wait
 * for the report before looking at it, and failed starts are judged by result code, messages and
 * the absence of children.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorProbe.h"
#include "ModelEditorStart.h"
#include "UiServices.h"

namespace {

// Resolves symbolic links, since a process may report its working directory by the real path while
// the temporary folder was named through a link. The path must exist, or canonical throws.
std::string Canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

class ModelEditorStartTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetUiServices(&m_ui); }
    void TearDown() override { SetUiServices(m_previous); }

    ScriptedUiServices m_ui;
    // The services in place before the test, put back in TearDown so that no pointer to m_ui
    // outlives the fixture.
    UiServices* m_previous = nullptr;
    EditorProbe m_probe;
};

// Model paths that a shell or a quoting start would split or alter.
class ModelPathArgument : public ModelEditorStartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModelPathArgument, ReachesTheEditorAsItsOneArgumentInItsOwnFolder)
{
    const std::string hostDirectory = EditorProbe::CurrentDirectory();
    ASSERT_EQ(StartModelEditor(m_probe.Program().c_str(), GetParam()), EditorStart::Started);
    EXPECT_EQ(EditorProbe::CurrentDirectory(), hostDirectory);

    const auto report = m_probe.WaitForReport();
    ASSERT_TRUE(report.has_value());
    // The first argument is the program's bare name without its folder, and the model path follows
    // as one unsplit string, even when it is empty.
    EXPECT_EQ(report->arguments, (std::vector<std::string>{"fabrynt", GetParam()}));
    EXPECT_EQ(report->workingDirectory, Canonical(m_probe.Folder()));
    // The editor was started, yet this process has no child to reap.
    EXPECT_TRUE(EditorProbe::HostHasNoChildren());
    EXPECT_TRUE(m_ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, ModelPathArgument,
                         ::testing::Values("/models/Cube.glm", "/my models/the \"big\" cube.glm",
                                           "C:\\Program Files\\Zelnor\\Models\\Cube.glm", "it's $HOME; `ls` *.glm",
                                           ""));

TEST_F(ModelEditorStartTest, MissingFolderIsReportedAndNothingStarts)
{
    const std::string folder = m_probe.Root() + "/no such folder";
    const std::string hostDirectory = EditorProbe::CurrentDirectory();
    EXPECT_EQ(StartModelEditor((folder + "/fabrynt").c_str(), "/m.glm"), EditorStart::FolderMissing);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "Directory " + folder + " does not exists");
    EXPECT_EQ(EditorProbe::CurrentDirectory(), hostDirectory);
    EXPECT_FALSE(m_probe.Reported());
    EXPECT_TRUE(EditorProbe::HostHasNoChildren());
}

TEST_F(ModelEditorStartTest, FolderThatIsAFileOrHasNoNameCountsAsMissing)
{
    const std::string file = m_probe.Program();
    // The folder part is here the probe program itself, which exists but is a regular file.
    EXPECT_EQ(StartModelEditor((file + "/fabrynt").c_str(), "/m.glm"), EditorStart::FolderMissing);
    // Without a separator the folder part is empty, which is why the second message has nothing
    // between its two spaces.
    EXPECT_EQ(StartModelEditor("fabrynt", "/m.glm"), EditorStart::FolderMissing);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, "Directory " + file + " does not exists");
    EXPECT_EQ(m_ui.messages[1].text, "Directory  does not exists");
}

TEST_F(ModelEditorStartTest, MissingProgramFailsQuietlyAndLeavesNoChild)
{
    // The folder exists and only the program is absent, so the result is SpawnFailed and no
    // message appears.
    EXPECT_EQ(StartModelEditor((m_probe.Folder() + "/no-editor").c_str(), "/m.glm"), EditorStart::SpawnFailed);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_TRUE(EditorProbe::HostHasNoChildren());
}

// The editor's folder named relative to the host's working directory is found from there, and
// the editor still runs in it.
TEST_F(ModelEditorStartTest, RelativeEditorPathIsTakenFromTheHostDirectory)
{
    const std::string hostDirectory = EditorProbe::CurrentDirectory();
    std::filesystem::current_path(m_probe.Root());
    const EditorStart started = StartModelEditor("Fab rynt/fabrynt", "/m.glm");
    const std::string after = EditorProbe::CurrentDirectory();
    // The working directory belongs to the whole process, so it is restored before the first
    // ASSERT can leave the test; otherwise later tests would run from a folder the probe's
    // destructor removes.
    std::filesystem::current_path(hostDirectory);
    ASSERT_EQ(started, EditorStart::Started);
    EXPECT_EQ(after, Canonical(m_probe.Root()));
    const auto report = m_probe.WaitForReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->workingDirectory, Canonical(m_probe.Folder()));
}

}  // namespace
