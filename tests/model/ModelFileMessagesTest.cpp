// What the user is told when a model file cannot be read or saved: the control's own words with
// the file, the reason under them, and each failure told for what it is, a damaged file or one
// that is no model too.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CModel.h"
#include "ModelFileBytes.h"
#include "ModelTestSupport.h"
#include "NotModelFile.h"
#include "PermissionsApply.h"
#include "SmallDisk.h"

namespace {

namespace fs = std::filesystem;
using model_test::Bytes;

class ModelFileMessagesTest : public model_test::ModelFileTestBase {
protected:
    bool LoadFrom(const CString& path)
    {
        CModel model;
        return model.SerializeFile(path, false);
    }

    // A model of one flat section, its first class description and resolution as given.
    Bytes OneSection(const std::string& cls, std::uint32_t resolution)
    {
        model_bytes::ModelFile file;
        file.sections.emplace_back();
        file.sections[0].cls = cls;
        file.sections[0].resolution = resolution;
        return model_bytes::Bytes(file);
    }

    bool SaveTo(const CString& path)
    {
        CModel model;
        model.AddSection(new Section2D, -1);
        return model.SerializeFile(path, true);
    }
};

const Bytes kPicture = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R',
                        0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1F, 0x15, 0xC4, 0x89};

TEST_F(ModelFileMessagesTest, EachFailureIsToldForWhatItIs)
{
    const std::string readOnlyFolder = (folder / "read-only").string();
    const std::string readOnlyFile = (folder / "read-only.glm").string();
    struct Case {
        const char* what;
        std::function<bool()> act;
        std::string told;
    };
    const Case cases[] = {
        {"a missing file", [&] { return LoadFrom(PathOf("missing.glm")); },
         ToldOnRead("missing.glm", "No such file or directory")},
        {"a folder named as the model", [&] { return LoadFrom(PathOf("folder.glm")); },
         ToldOnRead("folder.glm", "Is a directory")},
        {"a picture named as a model", [&] { return LoadFrom(WriteFile("picture.glm", kPicture)); },
         ToldOnRead("picture.glm", CNotModelFileException::kReason)},
        {"a first section of a class this build does not know",
         [&] { return LoadFrom(WriteFile("unknown class.glm", OneSection("C3DSectioX", 10))); },
         ToldOnRead("unknown class.glm", "Invalid file format: an unexpected object class.")},
        {"a resolution of 0", [&] { return LoadFrom(WriteFile("zero.glm", OneSection("Section2D", 0))); },
         ToldOnRead("zero.glm", "A section asks for resolution 0, below the lowest, 1")},
        {"a resolution of -1", [&] { return LoadFrom(WriteFile("negative.glm", OneSection("Section2D", 0xFFFFFFFFu))); },
         ToldOnRead("negative.glm", "A section asks for resolution -1, below the lowest, 1")},
        {"a save the folder refuses",
         [&] {
             const PermissionsApply bitsBindEveryone;
             return SaveTo((readOnlyFolder + "/model.glm").c_str());
         },
         " Could not create file \n" + readOnlyFolder + "/model.glm\nRefused by the folder " + readOnlyFolder +
             ": Permission denied"},
        {"a save the file refuses",
         [&] {
             const PermissionsApply bitsBindEveryone;
             return SaveTo(readOnlyFile.c_str());
         },
         " Could not create file \n" + readOnlyFile + "\nRefused by the file: Permission denied"},
    };
    fs::create_directory(folder / "folder.glm");
    fs::create_directory(readOnlyFolder);
    fs::permissions(readOnlyFolder, fs::perms::owner_read | fs::perms::owner_exec);
    WriteFile("read-only.glm", {1, 2, 3});
    fs::permissions(readOnlyFile, fs::perms::owner_read);
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(c.act()) << c.what;
        EXPECT_EQ(messages, std::vector<std::string>{c.told}) << c.what;
    }
    fs::permissions(readOnlyFolder, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(readOnlyFolder)) << "nothing left in the folder that refused";
    EXPECT_EQ(model_test::ReadBytes(readOnlyFile), (Bytes{1, 2, 3})) << "the file that refused kept";
}

// The first record is judged by its shape: a file that starts as a model whose class this build
// does not know is no picture, whatever its name's bytes; a name no program writes is.
TEST_F(ModelFileMessagesTest, AClassNameIsJudgedByItsShapeNotByWhetherItIsKnown)
{
    struct Case {
        const char* what;
        std::string cls;
        std::string told;
    };
    const std::string unexpectedClass = "Invalid file format: an unexpected object class.";
    const Case cases[] = {
        {"a newer program's class", "C3DSectionOfTomorrow", unexpectedClass},
        {"a name with a space", "C3D Section", CNotModelFileException::kReason},
        {"a name with a control character", std::string("C3DSect\x01on"), CNotModelFileException::kReason},
        {"a name of 64 characters", std::string(64, 'C'), CNotModelFileException::kReason},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(LoadFrom(WriteFile("model.glm", OneSection(c.cls, 10)))) << c.what;
        EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead("model.glm", c.told)}) << c.what;
    }
}

// A save whose temporary is refused its bytes by a full disk, in a folder that takes new files,
// is told as the folder's refusal is: the control's words, the file, the disk's reason; the old
// file is kept byte for byte and nothing is left beside it.
TEST_F(ModelFileMessagesTest, AFullDiskIsToldByTheControlsWordsTheFileAndTheDisksReason)
{
    const SmallDisk disk(folder / "disk", "16k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk could be mounted here: " << std::strerror(disk.Reason());
    const CString path = WriteFile("disk/model.glm", {1, 2, 3});
    disk.Fill();

    EXPECT_FALSE(SaveTo(path));
    EXPECT_EQ(messages, std::vector<std::string>{" Could not create file \n" + std::string(path.GetString()) +
                                                 "\nNo space left on device"});
    EXPECT_EQ(model_test::ReadBytes(path.GetString()), (Bytes{1, 2, 3}));
    for (const auto& entry : fs::directory_iterator(folder / "disk"))
        EXPECT_TRUE(entry.path().filename() == "model.glm" || entry.path().filename() == "filler") << entry.path();
}

// A file too short to hold even the first word of a model record is no model; one that holds it
// and then ends could be a model cut short. Either is told under the control's words and the
// file, as a file the system will not read is.
TEST_F(ModelFileMessagesTest, AFileWithoutTheFirstWordIsNoModelAndOneEndingAfterItIsCutShort)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::string told;
    };
    const std::string endOfFile = "Unexpected end of file while reading an archive.";
    const Case cases[] = {
        {"one byte", {0x01}, CNotModelFileException::kReason},
        {"a section count alone", {0x01, 0x00}, endOfFile},
        {"the mark of a long section count alone", {0xFF, 0xFF}, endOfFile},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(LoadFrom(WriteFile("short.glm", c.bytes))) << c.what;
        EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead("short.glm", c.told)}) << c.what;
    }
}

}  // namespace
