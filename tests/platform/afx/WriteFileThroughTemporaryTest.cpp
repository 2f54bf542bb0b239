// Whole-file writes through a temporary: what the target is before the write (a file with its
// permissions, a read-only file, a symbolic link, a name planted beside it) is what it is after,
// and a failed write leaves the old contents and nothing beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "CFile.h"
#include "RegularFile.h"
#include "WriteFileThroughTemporary.h"

namespace {

// The permission bits a file had each time it was given an owner, in call order.
std::vector<mode_t> g_modesWhenOwned;

}  // namespace

// Stands in for the system's fchown in this program, so that a test sees who could open the
// new file before it had its owner; the call itself goes on to the system unchanged.
extern "C" int fchown(int descriptor, uid_t owner, gid_t group)
{
    struct stat info {};
    if (::fstat(descriptor, &info) == 0) g_modesWhenOwned.push_back(info.st_mode & 07777);
    return static_cast<int>(::syscall(SYS_fchown, descriptor, owner, group));
}

namespace {

namespace fs = std::filesystem;

constexpr char kOld[] = "the old contents, longer than the new";
constexpr char kNew[] = "new";
constexpr mode_t kTestUmask = 022;

class WriteFileThroughTemporaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/afxsaveXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        m_umask = ::umask(kTestUmask);
    }
    void TearDown() override
    {
        ::umask(m_umask);
        fs::remove_all(folder);
    }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    void WriteOld(const std::string& name, mode_t mode) const
    {
        std::ofstream(folder / name, std::ios::binary) << kOld;
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }

    std::string Contents(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    mode_t ModeOf(const std::string& name) const
    {
        struct stat info {};
        EXPECT_EQ(::stat(PathOf(name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    }

    bool IsLink(const std::string& name) const { return fs::is_symlink(fs::symlink_status(folder / name)); }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            names.insert(entry.path().lexically_relative(folder).string());
        }
        return names;
    }

    // Writes kNew into the file that name names; counts the calls of the writer.
    bool Save(const std::string& name, int* calls = nullptr) const
    {
        return WriteFileThroughTemporary(PathOf(name).c_str(), [calls](CFile& file) {
            if (calls != nullptr) ++*calls;
            file.Write(kNew, sizeof(kNew) - 1);
        });
    }

    fs::path folder;

private:
    mode_t m_umask = 0;
};

TEST_F(WriteFileThroughTemporaryTest, AReplacedFileKeepsItsPermissionsAndANewOneTakesTheUmasks)
{
    struct Case {
        const char* what;
        mode_t before;  // 0: no file yet
        mode_t after;
    };
    const Case cases[] = {
        {"a private file", 0600, 0600},
        {"a file its group may write", 0664, 0664},
        {"a file only its owner may read and write, others read", 0604, 0604},
        {"a new file", 0, 0666 & ~kTestUmask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder / "model.glm");
        if (c.before != 0) WriteOld("model.glm", c.before);
        ASSERT_TRUE(Save("model.glm"));
        EXPECT_EQ(Contents("model.glm"), kNew);
        EXPECT_EQ(ModeOf("model.glm"), c.after);
        EXPECT_EQ(Names(), std::set<std::string>{"model.glm"});
    }
}

// A file that nobody may write is read-only for every user, the system's manager too.
TEST_F(WriteFileThroughTemporaryTest, AReadOnlyFileIsRefusedAndLeftAsItWas)
{
    for (const mode_t mode : {0444, 0400}) {
        SCOPED_TRACE(mode);
        WriteOld("model.glm", mode);
        int calls = 0;
        errno = 0;
        EXPECT_FALSE(Save("model.glm", &calls));
        EXPECT_EQ(errno, EACCES) << "the reason the user is told";
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Contents("model.glm"), kOld);
        EXPECT_EQ(ModeOf("model.glm"), mode);
        EXPECT_EQ(Names(), std::set<std::string>{"model.glm"});
        fs::remove(folder / "model.glm");
    }
}

TEST_F(WriteFileThroughTemporaryTest, AFolderOrAPipeIsNoFileToReplace)
{
    fs::create_directory(folder / "folder.glm");
    ASSERT_EQ(::mkfifo(PathOf("pipe.glm").c_str(), 0666), 0);
    struct Case {
        const char* name;
        int reason;  // errno, the reason the user is told
    };
    for (const Case& c : {Case{"folder.glm", EISDIR}, Case{"pipe.glm", kNamedPipe}}) {
        int calls = 0;
        errno = 0;
        EXPECT_FALSE(Save(c.name, &calls)) << c.name;
        EXPECT_EQ(errno, c.reason) << c.name;
        EXPECT_EQ(calls, 0) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "folder.glm"));
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.glm"));
    EXPECT_EQ(Names(), (std::set<std::string>{"folder.glm", "pipe.glm"}));
}

// The link stays a link; its target, in another folder, takes the new contents and keeps its
// permissions, and the temporary was made beside the target.
TEST_F(WriteFileThroughTemporaryTest, ASaveThroughASymbolicLinkWritesItsTarget)
{
    struct Case {
        const char* what;
        const char* link;  // what the link holds
    };
    const Case cases[] = {
        {"a relative link", "models/real.glm"},
        {"a link to a link", "chain.glm"},
        {"an absolute link", nullptr},
    };
    fs::create_directory(folder / "models");
    fs::create_symlink("models/real.glm", folder / "chain.glm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOld("models/real.glm", 0640);
        fs::remove(folder / "link.glm");
        fs::create_symlink(c.link != nullptr ? fs::path(c.link) : folder / "models" / "real.glm", folder / "link.glm");
        ASSERT_TRUE(Save("link.glm"));
        EXPECT_TRUE(IsLink("link.glm"));
        EXPECT_EQ(fs::read_symlink(folder / "link.glm"), c.link != nullptr ? fs::path(c.link) : folder / "models" / "real.glm");
        EXPECT_EQ(Contents("models/real.glm"), kNew);
        EXPECT_EQ(ModeOf("models/real.glm"), 0640u);
        EXPECT_EQ(Names(), (std::set<std::string>{"chain.glm", "link.glm", "models", "models/real.glm"}));
    }
}

TEST_F(WriteFileThroughTemporaryTest, ALinkToNoFileYetCreatesItsTargetAndALoopIsRefused)
{
    fs::create_symlink("new.glm", folder / "link.glm");
    ASSERT_TRUE(Save("link.glm"));
    EXPECT_TRUE(IsLink("link.glm"));
    EXPECT_EQ(Contents("new.glm"), kNew);

    fs::create_symlink("loop-b.glm", folder / "loop-a.glm");
    fs::create_symlink("loop-a.glm", folder / "loop-b.glm");
    EXPECT_FALSE(Save("loop-a.glm"));
    EXPECT_EQ(Names(), (std::set<std::string>{"link.glm", "new.glm", "loop-a.glm", "loop-b.glm"}));
}

// Tails handed out in turn; the last one again once they run out.
struct ScriptedTails {
    std::vector<std::string> tails;
    int calls = 0;

    TemporaryNameTails Source()
    {
        return [this] { return tails[static_cast<size_t>(std::min<int>(calls++, static_cast<int>(tails.size()) - 1))]; };
    }
};

// Something planted under exactly the name the next temporary takes is neither followed nor
// overwritten: the save passes on to the next name.
TEST_F(WriteFileThroughTemporaryTest, ALinkPlantedBesideTheTargetIsNotFollowed)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& planted, const fs::path& victim)> plant;
        fs::file_type kind;
    };
    const Case cases[] = {
        {"a link to another file", [](const fs::path& planted, const fs::path& victim) { fs::create_symlink(victim, planted); },
         fs::file_type::symlink},
        {"a link to nothing yet", [](const fs::path& planted, const fs::path& victim) {
             fs::create_symlink(victim.string() + ".new", planted);
         },
         fs::file_type::symlink},
        {"a file of its own", [](const fs::path& planted, const fs::path&) { std::ofstream(planted) << kOld; },
         fs::file_type::regular},
    };
    const std::string planted = std::string("model.glm") + kSavingSuffix + "planted1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        WriteOld("model.glm", 0600);
        WriteOld("victim", 0644);
        c.plant(folder / planted, folder / "victim");
        const std::set<std::string> before = Names();
        ScriptedTails tails{{"planted1", "free0001"}};
        ASSERT_TRUE(WriteFileThroughTemporary(PathOf("model.glm").c_str(),
                                              [](CFile& file) { file.Write(kNew, sizeof(kNew) - 1); }, tails.Source()));
        EXPECT_EQ(tails.calls, 2);
        EXPECT_EQ(Contents("victim"), kOld);
        EXPECT_EQ(fs::symlink_status(folder / planted).type(), c.kind);
        if (c.kind == fs::file_type::regular) {
            EXPECT_EQ(Contents(planted), kOld);
        }
        EXPECT_FALSE(IsLink("model.glm"));
        EXPECT_EQ(Contents("model.glm"), kNew);
        EXPECT_EQ(ModeOf("model.glm"), 0600u);
        EXPECT_EQ(Names(), before);
    }
}

// When every name tried is taken, the save gives up without writing anything anywhere.
TEST_F(WriteFileThroughTemporaryTest, ASaveWhoseEveryTemporaryNameIsTakenIsRefused)
{
    WriteOld("model.glm", 0600);
    WriteOld("victim", 0644);
    const std::string planted = std::string("model.glm") + kSavingSuffix + "planted1";
    fs::create_symlink(folder / "victim", folder / planted);
    ScriptedTails tails{{"planted1"}};
    int calls = 0;
    errno = 0;
    EXPECT_FALSE(WriteFileThroughTemporary(PathOf("model.glm").c_str(), [&calls](CFile&) { ++calls; }, tails.Source()));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(tails.calls, 1);
    EXPECT_EQ(Contents("model.glm"), kOld);
    EXPECT_EQ(Contents("victim"), kOld);
    EXPECT_EQ(Names(), (std::set<std::string>{"model.glm", "victim", planted}));
}

// A name as long as a folder allows leaves no room for the temporary's suffix: the temporary
// takes a shortened copy of it, and the save works for a new and a replaced file alike.
TEST_F(WriteFileThroughTemporaryTest, ATargetWithTheLongestNameAFolderHoldsIsSaved)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    const std::string name = std::string(static_cast<size_t>(longest) - 4, 'n') + ".glm";
    for (const char* what : {"a new file", "a replaced file"}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Save(name));
        EXPECT_EQ(Contents(name), kNew);
        EXPECT_EQ(Names(), std::set<std::string>{name});
        if (std::string(what) == "a new file") WriteOld(name, 0640);
    }
    EXPECT_EQ(ModeOf(name), 0640u);
}

// The new file is its maker's alone until it has the target's owner, and has the target's mode
// before anything is written into it.
TEST_F(WriteFileThroughTemporaryTest, TheNewFileIsPrivateUntilItHasTheTargetsOwnerAndMode)
{
    for (const mode_t mode : {0640, 0664, 0604}) {
        SCOPED_TRACE(mode);
        WriteOld("model.glm", mode);
        g_modesWhenOwned.clear();
        mode_t modeWhenWritten = 0;
        ASSERT_TRUE(WriteFileThroughTemporary(PathOf("model.glm").c_str(), [&modeWhenWritten](CFile& file) {
            struct stat info {};
            ASSERT_EQ(::fstat(file.m_hFile, &info), 0);
            modeWhenWritten = info.st_mode & 07777;
            file.Write(kNew, sizeof(kNew) - 1);
        }));
        ASSERT_FALSE(g_modesWhenOwned.empty());
        for (const mode_t owned : g_modesWhenOwned) EXPECT_EQ(owned, 0600u);
        EXPECT_EQ(modeWhenWritten, mode);
        EXPECT_EQ(ModeOf("model.glm"), mode);
        fs::remove(folder / "model.glm");
    }
}

TEST_F(WriteFileThroughTemporaryTest, AFailedWriteLeavesTheOldFileAndNothingBeside)
{
    for (const char* name : {"model.glm", "link.glm"}) {
        SCOPED_TRACE(name);
        WriteOld("model.glm", 0600);
        if (std::string(name) == "link.glm") fs::create_symlink("model.glm", folder / "link.glm");
        const auto breaking = [](CFile& file) {
            file.Write(kNew, sizeof(kNew) - 1);
            throw std::runtime_error("the record broke off");
        };
        EXPECT_THROW(WriteFileThroughTemporary(PathOf(name).c_str(), breaking), std::runtime_error);
        EXPECT_EQ(Contents("model.glm"), kOld);
        EXPECT_EQ(ModeOf("model.glm"), 0600u);
        std::set<std::string> expected{"model.glm"};
        if (std::string(name) == "link.glm") expected.insert("link.glm");
        EXPECT_EQ(Names(), expected);
        fs::remove(folder / "link.glm");
    }
    errno = 0;
    EXPECT_FALSE(WriteFileThroughTemporary("", [](CFile&) {}));
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_FALSE(Save("no folder/model.glm"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
