// Where the viewer's files go when a folder or a file refuses: a file the user may write is
// saved whatever its folder allows, and what cannot be saved is told, naming who refused and
// why; a setting lost at exit is told on standard error as well. The permission bits bind
// every user here, the system's manager too (PermissionsApply).
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "PermissionsApply.h"
#include "RegistryHive.h"
#include "SmallDisk.h"
#include "ViewerTestSupport.h"

namespace viewer_test {
namespace {

namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'};
constexpr COLORREF kNewColour = 0x00070809;
constexpr char kRecentName[] = "Recent model.glm";

enum class Target { kModel, kSettings, kRecentFiles };

class SaveTargets : public ViewerTest {
protected:
    std::string FolderOf(Target target) const
    {
        switch (target) {
        case Target::kModel: return m_folder + "/models";
        case Target::kSettings: return m_folder + "/Zelnor/Vistrel";
        case Target::kRecentFiles: return RegistryRootFolder();
        }
        return {};
    }
    std::string PathOf(Target target) const
    {
        switch (target) {
        case Target::kModel: return FolderOf(target) + "/Mine.glm";
        case Target::kSettings: return OptionsPath();
        case Target::kRecentFiles: return RegistryHivePath("HKEY_CURRENT_USER");
        }
        return {};
    }
    // The file as it was before the save: any bytes, but a hive that reads as one.
    void WriteOld(Target target)
    {
        if (target != Target::kRecentFiles)
            return WriteBytes(PathOf(target), kOld);
        ASSERT_TRUE(app->SaveStdProfileSettings());
        app->AddToRecentFileList((m_folder + "/" + kRecentName).c_str());
    }
    // Whether the file holds what the save wrote, judged apart from the code that wrote it.
    bool HoldsTheNewContents(Target target, const Bytes& modelBytes) const
    {
        const Bytes held = ReadBytes(PathOf(target));
        if (target == Target::kModel)
            return held == modelBytes;
        if (target == Target::kSettings) {
            Bytes record;
            Put(record, 5, 4);
            Put(record, kNewColour, 4);
            Put(record, 1, 2);
            for (int i = 0; i < 5; ++i) Put(record, 0, 4);
            return held == record;
        }
        return std::string(held.begin(), held.end()).find(kRecentName) != std::string::npos;
    }
    // The words the user's message begins with when the target cannot be saved.
    static const char* FirstWordsOf(Target target)
    {
        switch (target) {
        case Target::kModel: return "Failed to save document.";
        case Target::kSettings: return "The settings could not be saved.";
        case Target::kRecentFiles: return "The recent files could not be saved.";
        }
        return "";
    }
    // Saves the target as the user does: the model with the document's save, the settings and
    // the recent files at exit. Whether the save answered it was made; exit answers nothing.
    std::optional<bool> SaveAsTheUserDoes(Target target)
    {
        if (target == Target::kModel)
            return Doc()->OnSaveDocument(PathOf(target).c_str()) != FALSE;
        app->ExitInstance();
        return std::nullopt;
    }
    // What the user was told, each message's text.
    std::vector<std::string> ToldTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : ui.messages)
            texts.push_back(message.text);
        return texts;
    }
    // The bytes the viewer's document stores, saved where nothing refuses.
    Bytes DocumentBytes()
    {
        const std::string reference = m_folder + "/reference.glm";
        EXPECT_TRUE(Doc()->OnSaveDocument(reference.c_str()));
        const Bytes bytes = ReadBytes(reference);
        fs::remove(reference);
        return bytes;
    }
};

TEST_F(SaveTargets, AreJudgedByWhatTheFileHoldsAndWhatTheUserIsTold)
{
    struct Case {
        const char* what;
        Target target;
        mode_t folderMode;
        mode_t fileMode;     // 0: no file yet
        const char* reason;  // the last line of what the user is told, "%s" the folder; null when saved
    };
    constexpr char kFileRefuses[] = "Refused by the file: Permission denied";
    const Case cases[] = {
        {"a model the user may write, in a folder they may not", Target::kModel, 0555, 0644, nullptr},
        {"a model nobody may write", Target::kModel, 0755, 0444, kFileRefuses},
        {"a new model in a folder the user may not write", Target::kModel, 0555, 0,
         "Refused by the folder %s: Permission denied"},
        {"settings the user may write, in a folder they may not", Target::kSettings, 0555, 0644, nullptr},
        {"settings nobody may write", Target::kSettings, 0755, 0444, kFileRefuses},
        {"recent files the user may write, in a folder they may not", Target::kRecentFiles, 0555, 0644, nullptr},
        {"recent files nobody may write", Target::kRecentFiles, 0755, 0444, kFileRefuses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Model()->AddSection(nullptr, -1);
        app->SetBackColour(kNewColour);
        const std::string folder = FolderOf(c.target);
        const std::string path = PathOf(c.target);
        const Bytes modelBytes = DocumentBytes();
        fs::create_directories(folder);
        if (c.fileMode != 0) {
            WriteOld(c.target);
            ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        }
        const Bytes old = ReadBytes(path);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        ui.messages.clear();
        ::testing::internal::CaptureStderr();
        {
            const PermissionsApply bitsBindEveryone;
            if (const std::optional<bool> saved = SaveAsTheUserDoes(c.target)) {
                EXPECT_EQ(*saved, c.reason == nullptr);
            }
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);

        if (c.reason == nullptr)
            EXPECT_TRUE(HoldsTheNewContents(c.target, modelBytes));
        else if (c.fileMode != 0)
            EXPECT_EQ(ReadBytes(path), old);
        else
            EXPECT_FALSE(fs::exists(path));
        std::vector<std::string> told;
        if (c.reason != nullptr) {
            std::string reason = c.reason;
            if (const std::size_t mark = reason.find("%s"); mark != std::string::npos)
                reason.replace(mark, 2, folder);
            told.push_back(FirstWordsOf(c.target) + ("\n" + path + "\n") + reason);
        }
        EXPECT_EQ(ToldTexts(), told);
        // What is lost at exit is told on standard error as well, once.
        if (c.target != Target::kModel) {
            EXPECT_EQ(errors, told.empty() ? "" : told[0] + "\n");
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path(), path) << "nothing left beside the file";
        app.reset();
        fs::remove_all(folder);
    }
}

// A full disk, in a folder that takes new files, refuses the bytes of the file written beside
// the old one: each file is told the same way, by the program's words, the file and the disk's
// reason, and the old file is kept byte for byte.
TEST_F(SaveTargets, AFullDiskIsToldByTheSameReasonForEveryFile)
{
    for (const Target target : {Target::kModel, Target::kSettings, Target::kRecentFiles}) {
        SCOPED_TRACE(FirstWordsOf(target));
        Start();
        Model()->AddSection(nullptr, -1);
        app->SetBackColour(kNewColour);
        const std::string folder = FolderOf(target);
        const std::string path = PathOf(target);
        {
            const SmallDisk disk(folder, "16k");
            if (!disk.Mounted())
                GTEST_SKIP() << "no small disk could be mounted here: " << std::strerror(disk.Reason());
            WriteOld(target);
            const Bytes old = ReadBytes(path);
            disk.Fill();
            ui.messages.clear();
            ::testing::internal::CaptureStderr();
            if (const std::optional<bool> saved = SaveAsTheUserDoes(target)) {
                EXPECT_FALSE(*saved);
            }
            ::testing::internal::GetCapturedStderr();

            EXPECT_EQ(ReadBytes(path), old);
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_TRUE(entry.path() == path || entry.path().filename() == "filler")
                    << entry.path() << ": nothing left beside the file";
            EXPECT_EQ(ToldTexts(), std::vector<std::string>{std::string(FirstWordsOf(target)) + "\n" + path +
                                                            "\nNo space left on device"});
        }
        app.reset();
        fs::remove_all(folder);
    }
}

// A recent files' hive that cannot be read is told at exit by its path and why, and left as it
// is: the list is not written over a file the program could not read.
TEST_F(SaveTargets, ARecentFilesHiveThatCannotBeReadIsToldAtExitAndLeftAsItIs)
{
    const std::string path = PathOf(Target::kRecentFiles);
    const Bytes damaged = {'n', 'o', ' ', 'h', 'i', 'v', 'e', '\n'};
    WriteBytes(path, damaged);
    Start();
    app->AddToRecentFileList((m_folder + "/" + kRecentName).c_str());
    ui.messages.clear();
    ::testing::internal::CaptureStderr();
    app->ExitInstance();
    ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadBytes(path), damaged);
    EXPECT_EQ(ToldTexts(), std::vector<std::string>{std::string(FirstWordsOf(Target::kRecentFiles)) + "\n" + path +
                                                    "\nThe file does not read as a registry hive."});
}

// A folder that cannot be made is told by the one that refused it: the deepest folder of its
// path that exists, or the component that a file holds, with the system's reason; never by
// the folder asked for, which does not exist.
TEST_F(SaveTargets, AFolderThatCannotBeMadeIsToldByTheOneThatRefused)
{
    enum class Refuser { kReadOnlyFolder, kFile };
    struct Case {
        const char* what;
        Target target;
        const char* below;    // below the test's folder: the configuration folder, or the hives'
        const char* refuser;  // below the test's folder
        Refuser kind;
        const char* reason;
    };
    const Case cases[] = {
        {"a configuration folder whose parent refuses it", Target::kSettings, "home/.config", "home",
         Refuser::kReadOnlyFolder, "Permission denied"},
        {"a configuration folder that refuses the maker's folder", Target::kSettings, "home/.config",
         "home/.config", Refuser::kReadOnlyFolder, "Permission denied"},
        {"a file where the configuration folder's parent should be", Target::kSettings, "home/.config", "home",
         Refuser::kFile, "Not a directory"},
        {"hives under missing folders whose first existing one refuses", Target::kRecentFiles,
         "home/data/vistrel/registry", "home", Refuser::kReadOnlyFolder, "Permission denied"},
        {"hives under a file", Target::kRecentFiles, "home/data/vistrel/registry", "home/data", Refuser::kFile,
         "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        const std::string asked = m_folder + "/" + c.below;
        const std::string refuser = m_folder + "/" + c.refuser;
        const char* variable = c.target == Target::kSettings ? "XDG_CONFIG_HOME" : kRegistryRootVariable;
        ASSERT_EQ(::setenv(variable, asked.c_str(), 1), 0);
        if (c.kind == Refuser::kFile) {
            WriteBytes(refuser, kOld);
        } else {
            fs::create_directories(refuser);
            ASSERT_EQ(::chmod(refuser.c_str(), 0555), 0);
        }
        ui.messages.clear();
        ::testing::internal::CaptureStderr();
        {
            const PermissionsApply bitsBindEveryone;
            app->ExitInstance();
        }
        ::testing::internal::GetCapturedStderr();
        ::chmod(refuser.c_str(), 0755);
        ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        ::setenv(kRegistryRootVariable, m_registry.Folder().c_str(), 1);

        const std::string told = c.target == Target::kSettings
                                     ? "The settings could not be saved.\nNo folder for the settings can be made in "
                                     : "The recent files could not be saved.\n" + asked + "/HKEY_CURRENT_USER.reg\n" +
                                           "Refused by the folder ";
        EXPECT_EQ(ToldTexts(), std::vector<std::string>{told + refuser + ": " + c.reason});
        if (c.kind == Refuser::kFile)
            EXPECT_EQ(ReadBytes(refuser), kOld);
        else
            EXPECT_TRUE(fs::is_empty(refuser)) << "nothing made in the folder that refused";
        app.reset();
        fs::remove_all(m_folder + "/home");
    }
}

}  // namespace
}  // namespace viewer_test
