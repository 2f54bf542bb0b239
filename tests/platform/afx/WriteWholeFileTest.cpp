// A whole-file write whose folder refuses a new file: the file the user may write is written
// over in place, and a write in place that breaks off says the file may be damaged. The
// permission bits bind every user here, the system's manager too (PermissionsApply).
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "CFile.h"
#include "PermissionsApply.h"
#include "WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEarlierContents[] = "the old contents, longer than the new";

// A file size limit for the process, lifted again afterwards; a write past it fails with EFBIG
// instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
};

class WriteWholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/afxwholeXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        target = (folder / "model.glm").string();
        std::ofstream(target, std::ios::binary) << kEarlierContents;
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    void TearDown() override
    {
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }
    std::string Contents() const
    {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Save(const std::string& text, WholeFileWriteFailure& failure) const
    {
        const PermissionsApply bitsBindEveryone;
        return WriteWholeFile(target.c_str(), [&text](CFile& file) {
            file.Write(text.data(), static_cast<UINT>(text.size()));
        }, &failure);
    }
    ino_t FileNumber() const
    {
        struct stat info {};
        EXPECT_EQ(::stat(target.c_str(), &info), 0);
        return info.st_ino;
    }

    fs::path folder;
    std::string target;
};

TEST_F(WriteWholeFileTest, AFolderThatRefusesANewFileHasTheFileWrittenInPlace)
{
    const ino_t before = FileNumber();
    for (const std::string& text : {std::string("new"), std::string(100, 'n')}) {
        SCOPED_TRACE(text.size());
        WholeFileWriteFailure failure;
        EXPECT_TRUE(Save(text, failure)) << failure.Describe().GetString();
        EXPECT_EQ(Contents(), text);
        EXPECT_EQ(FileNumber(), before) << "the same file, its mode and links kept";
        EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
    }
}

TEST_F(WriteWholeFileTest, AWriteInPlaceThatBreaksOffSaysTheFileMayBeDamaged)
{
    WholeFileWriteFailure failure;
    {
        const FileSizeLimit limit(8);
        EXPECT_FALSE(Save(std::string(100, 'n'), failure));
    }
    EXPECT_EQ(failure.refuser, WholeFileWriteFailure::Refuser::kFile);
    EXPECT_TRUE(failure.damaged);
    EXPECT_EQ(failure.reason, EFBIG);
    EXPECT_EQ(std::string(failure.Describe().GetString()),
              "The file was written only in part and may be damaged: File too large");
}

}  // namespace
