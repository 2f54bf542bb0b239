// Two paths name the same file by what they reach, not by how they are spelt: a file under any of
// its names, and where there is no file yet, the place a save through either would create it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileIdentity.h"

namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/afxsameXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::create_directories(folder / "sub");
        std::ofstream(folder / "model.glm") << "model";
        std::ofstream(folder / "other.glm") << "model";
        fs::create_symlink(folder / "model.glm", folder / "link.glm");
        fs::create_hard_link(folder / "model.glm", folder / "hard.glm");
        fs::create_symlink("missing.glm", folder / "dangling.glm");
        fs::create_symlink("sub", folder / "folderlink");
    }
    void TearDown() override { fs::remove_all(folder); }

    CString At(const std::string& relative) const { return CString((folder.string() + "/" + relative).c_str()); }

    fs::path folder;
};

TEST_F(FileIdentityTest, PathsNameTheSameFileByWhatTheyReach)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"model.glm", "model.glm", true},
        {"model.glm", "sub/../model.glm", true},
        {"model.glm", ".//model.glm", true},
        {"model.glm", "link.glm", true},
        {"model.glm", "hard.glm", true},
        {"model.glm", "other.glm", false},  // the same contents, another file
        {"model.glm", "missing.glm", false},
        {"missing.glm", "sub/../missing.glm", true},
        {"missing.glm", "dangling.glm", true},  // a save through the link creates missing.glm
        {"missing.glm", "sub/missing.glm", false},
        {"sub/missing.glm", "folderlink/missing.glm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ(IsSameFile(At(c.a), At(c.b)), c.same);
        EXPECT_EQ(IsSameFile(At(c.b), At(c.a)), c.same);
    }
    EXPECT_FALSE(IsSameFile("", ""));
}

TEST_F(FileIdentityTest, ARelativePathIsTakenFromTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder / "sub");
    EXPECT_TRUE(IsSameFile("../model.glm", At("model.glm")));
    EXPECT_TRUE(IsSameFile("new.glm", At("sub/new.glm")));
    fs::current_path(previous);
}

}  // namespace
