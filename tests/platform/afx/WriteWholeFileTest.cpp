// A whole-file write whose folder refuses a new file: the file the user may write is written
// over in place, with room made before any old byte goes and the old bytes put back when the
// write fails anyway; only a file that could not be put back is said to be damaged. The
// permission bits bind every user here, the system's manager too (PermissionsApply).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CFile.h"
#include "FileSizeLimit.h"
#include "PermissionsApply.h"
#include "SmallDisk.h"
#include "WriteInPlaceCalls.h"
#include "WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEarlierContents[] = "the old contents, longer than the new";

// A disk that takes a budget of bytes and then refuses a write with ENOSPC; one that recovers
// takes every write after that refusal (room freed meanwhile), one that does not refuses them all.
struct FakeDisk {
    std::size_t budget = SIZE_MAX;
    bool recovers = true;
    bool refused = false;
};
FakeDisk g_disk;

ssize_t WriteWithinTheBudget(int descriptor, const void* bytes, std::size_t size, off_t offset)
{
    if (g_disk.refused && g_disk.recovers) return ::pwrite(descriptor, bytes, size, offset);
    if (g_disk.budget == 0) {
        g_disk.refused = true;
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::pwrite(descriptor, bytes, std::min(size, g_disk.budget), offset);
    if (written > 0) g_disk.budget -= static_cast<std::size_t>(written);
    return written;
}

int NoReservation(int, int, off_t, off_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

// The calls a write in place makes, replaced for one scope.
class ReplacedCalls {
public:
    explicit ReplacedCalls(WriteInPlaceCalls calls) : m_previous(CurrentWriteInPlaceCalls())
    {
        CurrentWriteInPlaceCalls() = calls;
    }
    ~ReplacedCalls() { CurrentWriteInPlaceCalls() = m_previous; }
    ReplacedCalls(const ReplacedCalls&) = delete;
    ReplacedCalls& operator=(const ReplacedCalls&) = delete;

private:
    WriteInPlaceCalls m_previous;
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
    const fs::path otherName = folder / "other name.glm";
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    fs::create_hard_link(target, otherName);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const ino_t before = FileNumber();
    for (const std::string& text : {std::string("new"), std::string(100, 'n')}) {
        SCOPED_TRACE(text.size());
        WholeFileWriteFailure failure;
        EXPECT_TRUE(Save(text, failure)) << failure.Describe().GetString();
        EXPECT_EQ(Contents(), text);
        std::ifstream other(otherName, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), text) << "hard links stay joined";
        EXPECT_EQ(FileNumber(), before) << "the same file, its mode and links kept";
        EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
    }
}

// Each in-place write judged by the file's bytes afterwards: saved whole, or refused with the
// file as it was, or, only where the old bytes could not be put back, said to be damaged.
TEST_F(WriteWholeFileTest, AWriteInPlaceSavesWholeOrLeavesTheFileAsItWas)
{
    const std::string old = kEarlierContents;
    struct Case {
        const char* what;
        std::string text;
        rlim_t sizeLimit;        // 0: none
        bool reserves;           // the file system has fallocate
        std::size_t diskBudget;  // bytes the disk takes before it refuses one write
        bool diskRecovers;
        int reason;              // 0: saved
        bool damaged;
    };
    constexpr std::size_t kAny = SIZE_MAX;
    const std::string longer(100, 'n');
    const Case cases[] = {
        {"shorter", "new", 0, true, kAny, true, 0, false},
        {"as long", std::string(old.size(), 'n'), 0, true, kAny, true, 0, false},
        {"longer", longer, 0, true, kAny, true, 0, false},
        {"longer, without fallocate", longer, 0, false, kAny, true, 0, false},
        {"empty", "", 0, true, kAny, true, 0, false},
        {"longer, no room for the new length", longer, old.size(), true, kAny, true, EFBIG, false},
        {"longer, no room, without fallocate: the growth breaks off", longer, old.size() + 10, false, kAny, true,
         EFBIG, false},
        {"shorter, the write breaks off part-way", std::string(30, 'n'), 8, true, kAny, true, EFBIG, false},
        {"longer, the write over the old bytes breaks off once the room is made", longer, 0, true,
         longer.size() - old.size() + 10, true, ENOSPC, false},
        {"the write breaks off and so does putting the old bytes back", longer, 0, true,
         longer.size() - old.size() + 10, false, ENOSPC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        g_disk = FakeDisk {c.diskBudget, c.diskRecovers, false};
        WholeFileWriteFailure failure;
        bool saved = false;
        {
            const ReplacedCalls calls({&WriteWithinTheBudget, c.reserves ? &::fallocate : &NoReservation});
            const FileSizeLimit limit(c.sizeLimit != 0 ? c.sizeLimit : RLIM_INFINITY);
            saved = Save(c.text, failure);
        }
        const std::string held = Contents();
        EXPECT_EQ(saved, c.reason == 0) << failure.Describe().GetString();
        if (c.reason == 0) {
            EXPECT_EQ(held, c.text);
            continue;
        }
        EXPECT_EQ(failure.refuser, WholeFileWriteFailure::Refuser::kFile);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.damaged, c.damaged);
        const std::string why = std::strerror(c.reason);
        if (c.damaged) {
            EXPECT_NE(held, old);
            EXPECT_EQ(std::string(failure.Describe().GetString()),
                      "The file was written only in part and may be damaged: " + why);
        } else {
            EXPECT_EQ(held, old) << "the file as it was, its length too";
            EXPECT_EQ(std::string(failure.Describe().GetString()), "Refused by the file: " + why);
        }
    }
}

// A real full disk: a save that fits in the file's own room is written, a longer one is refused
// with the disk's own reason and the file kept byte for byte.
TEST_F(WriteWholeFileTest, AFullDiskRefusesALongerSaveAndKeepsTheFile)
{
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const SmallDisk disk(folder / "disk", "16k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk could be mounted here: " << std::strerror(disk.Reason());
    target = (folder / "disk" / "model.glm").string();
    const std::string old = kEarlierContents;
    std::ofstream(target, std::ios::binary) << old;
    disk.Fill();
    ASSERT_EQ(::chmod((folder / "disk").c_str(), 0555), 0);

    WholeFileWriteFailure failure;
    EXPECT_FALSE(Save(std::string(8192, 'n'), failure));
    EXPECT_EQ(Contents(), old);
    EXPECT_FALSE(failure.damaged);
    EXPECT_EQ(std::string(failure.Describe().GetString()), "Refused by the file: No space left on device");

    EXPECT_TRUE(Save("new", failure)) << failure.Describe().GetString();
    EXPECT_EQ(Contents(), "new");
    ::chmod((folder / "disk").c_str(), 0755);
}
}  // namespace
