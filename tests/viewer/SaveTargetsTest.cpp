// Where the viewer's files go when a folder or a file refuses: a file the user may write is
// saved whatever its folder allows, and what cannot be saved is told, naming who refused and
// why. The permission bits bind every user here, the system's manager too (PermissionsApply).
#include <sys/stat.h>

#include "PermissionsApply.h"
#include "ViewerTestSupport.h"

namespace viewer_test {
namespace {

namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'};
constexpr COLORREF kNewColour = 0x00070809;

class SaveTargets : public ViewerTest {
protected:
    // The bytes the viewer's document stores, saved where nothing refuses.
    Bytes DocumentBytes()
    {
        const std::string reference = m_folder + "/reference.glm";
        EXPECT_TRUE(Doc()->OnSaveDocument(reference.c_str()));
        const Bytes bytes = ReadBytes(reference);
        fs::remove(reference);
        return bytes;
    }
    // The options record with the new colour, as a save with nothing refusing writes it.
    static Bytes SettingsBytes()
    {
        Bytes record;
        Put(record, 5, 4);
        Put(record, kNewColour, 4);
        Put(record, 1, 2);
        for (int i = 0; i < 5; ++i) Put(record, 0, 4);
        return record;
    }
};

TEST_F(SaveTargets, AreJudgedByWhatTheFileHoldsAndWhatTheUserIsTold)
{
    enum class Saved { kDocument, kSettingsAtExit };
    struct Case {
        const char* what;
        Saved saved;
        mode_t folderMode;
        mode_t fileMode;     // 0: no file yet
        const char* reason;  // the last line of what the user is told; null when it is saved
    };
    const Case cases[] = {
        {"a model the user may write, in a folder they may not", Saved::kDocument, 0555, 0644, nullptr},
        {"a model nobody may write", Saved::kDocument, 0755, 0444, "Refused by the file: Permission denied"},
        {"a new model in a folder the user may not write", Saved::kDocument, 0555, 0,
         "Refused by the folder %s: Permission denied"},
        {"settings the user may write, in a folder they may not", Saved::kSettingsAtExit, 0555, 0644, nullptr},
        {"settings nobody may write", Saved::kSettingsAtExit, 0755, 0444, "Refused by the file: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Model()->AddSection(nullptr, -1);
        app->SetBackColour(kNewColour);
        const bool document = c.saved == Saved::kDocument;
        const std::string folder = document ? m_folder + "/models" : m_folder + "/Zelnor/Vistrel";
        const std::string path = document ? folder + "/Mine.glm" : OptionsPath();
        const Bytes expected = document ? DocumentBytes() : SettingsBytes();
        fs::create_directories(folder);
        if (c.fileMode != 0) {
            WriteBytes(path, kOld);
            ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        ui.messages.clear();
        ::testing::internal::CaptureStderr();
        {
            const PermissionsApply bitsBindEveryone;
            if (document)
                EXPECT_EQ(Doc()->OnSaveDocument(path.c_str()) != FALSE, c.reason == nullptr);
            else
                app->ExitInstance();
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);

        if (c.reason == nullptr)
            EXPECT_EQ(ReadBytes(path), expected);
        else if (c.fileMode != 0)
            EXPECT_EQ(ReadBytes(path), kOld);
        else
            EXPECT_FALSE(fs::exists(path));
        std::vector<std::string> told;
        if (c.reason != nullptr) {
            std::string reason = c.reason;
            if (const std::size_t mark = reason.find("%s"); mark != std::string::npos)
                reason.replace(mark, 2, folder);
            told.push_back((document ? "Failed to save document.\n" : "The settings could not be saved.\n") + path +
                           "\n" + reason);
        }
        std::vector<std::string> texts;
        for (const auto& message : ui.messages)
            texts.push_back(message.text);
        EXPECT_EQ(texts, told);
        // The settings are lost at exit only with a word on standard error as well.
        if (!document) {
            EXPECT_EQ(errors, told.empty() ? "" : told[0] + "\n");
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path(), path) << "nothing left beside the file";
        app.reset();
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace viewer_test
