// A whole-file write whose folder refuses a new file: the file the user may write is written
// over in place, with room made before any old byte goes and the old bytes put back when the
// write fails anyway; only a file that could not be put back is said to be damaged. A save that
// would reach past the process's file size limit is refused before any byte is written. The
// permission bits bind every user here, the system's manager too (PermissionsApply).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CFile.h"
#include "DiskBudget.h"
#include "FileSizeLimit.h"
#include "PermissionsApply.h"
#include "ReplacedWriteInPlaceCalls.h"
#include "SmallDisk.h"
#include "WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEarlierContents[] = "the old contents, longer than the new";

// What a reservation of the missing length meets.
enum class Reservation { kMade, kUnsupported, kNoRoom };
Reservation g_reservation = Reservation::kMade;

int ReserveAsTheFileSystemDoes(int descriptor, int mode, off_t offset, off_t length)
{
    if (g_reservation == Reservation::kMade) return ::fallocate(descriptor, mode, offset, length);
    errno = g_reservation == Reservation::kUnsupported ? EOPNOTSUPP : ENOSPC;
    return -1;
}

// A sync, a cut to a length or a close that reports an input/output error at its nth call; one
// that recovers does so that once only, one that does not at every call after it as well.
enum class Faulty { kNone, kSync, kResize, kClose };
struct Fault {
    Faulty call = Faulty::kNone;
    int at = 0;
    bool recovers = true;
};
Fault g_fault;
int g_faultyCallsMade = 0;

bool FailsNow(Faulty call)
{
    if (g_fault.call != call) return false;
    ++g_faultyCallsMade;
    if (g_faultyCallsMade < g_fault.at || (g_faultyCallsMade > g_fault.at && g_fault.recovers)) return false;
    errno = EIO;
    return true;
}

int SyncUnlessFaulty(int descriptor) { return FailsNow(Faulty::kSync) ? -1 : ::fsync(descriptor); }

int ResizeUnlessFaulty(int descriptor, off_t length)
{
    return FailsNow(Faulty::kResize) ? -1 : ::ftruncate(descriptor, length);
}

// The descriptor is closed either way, as the system closes it whatever close answers.
int CloseUnlessFaulty(int descriptor)
{
    const int closed = ::close(descriptor);
    return FailsNow(Faulty::kClose) ? -1 : closed;
}

// The real calls of a write in place, with those the table's cases fail put in their place.
WriteInPlaceCalls FaultyCalls()
{
    WriteInPlaceCalls calls = CurrentWriteInPlaceCalls();
    calls.positionedWrite = &WriteWithinTheDiskBudget;
    calls.reserve = &ReserveAsTheFileSystemDoes;
    calls.sync = &SyncUnlessFaulty;
    calls.resize = &ResizeUnlessFaulty;
    calls.close = &CloseUnlessFaulty;
    return calls;
}

class WriteWholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "afxwholeXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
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
    enum class Holds { kNew, kOld, kNeither };
    struct Case {
        const char* what;
        std::string text;
        Reservation reservation;
        std::size_t diskBudget;  // bytes the disk takes before it refuses one write
        bool diskRecovers;
        Fault fault;
        Holds holds;
        int reason;  // 0: saved
        bool damaged;
    };
    constexpr std::size_t kAny = SIZE_MAX;
    constexpr Fault kNoFault {};
    const std::string longer(100, 'n');
    const std::size_t growth = longer.size() - old.size();
    const Case cases[] = {
        {"shorter", "new", Reservation::kMade, kAny, true, kNoFault, Holds::kNew, 0, false},
        {"as long", std::string(old.size(), 'n'), Reservation::kMade, kAny, true, kNoFault, Holds::kNew, 0, false},
        {"longer", longer, Reservation::kMade, kAny, true, kNoFault, Holds::kNew, 0, false},
        {"longer, without fallocate", longer, Reservation::kUnsupported, kAny, true, kNoFault, Holds::kNew, 0, false},
        {"empty", "", Reservation::kMade, kAny, true, kNoFault, Holds::kNew, 0, false},
        {"longer, no room for the new length", longer, Reservation::kNoRoom, kAny, true, kNoFault, Holds::kOld, ENOSPC,
         false},
        {"longer, no room, without fallocate: the growth breaks off", longer, Reservation::kUnsupported, 10, true,
         kNoFault, Holds::kOld, ENOSPC, false},
        {"the growth breaks off and so does the cut back to the old length", longer, Reservation::kUnsupported, 10,
         true, {Faulty::kResize, 1, false}, Holds::kNeither, ENOSPC, true},
        {"shorter, the write breaks off part-way", std::string(30, 'n'), Reservation::kMade, 8, true, kNoFault,
         Holds::kOld, ENOSPC, false},
        {"longer, the write over the old bytes breaks off once the room is made", longer, Reservation::kMade,
         growth + 10, true, kNoFault, Holds::kOld, ENOSPC, false},
        {"the write breaks off and so does putting the old bytes back", longer, Reservation::kMade, growth + 10, false,
         kNoFault, Holds::kNeither, ENOSPC, true},
        {"longer, the sync after the whole write fails", longer, Reservation::kMade, kAny, true,
         {Faulty::kSync, 1, true}, Holds::kOld, EIO, false},
        {"shorter, the sync after the shrink fails: the whole old file goes back", "new", Reservation::kMade, kAny,
         true, {Faulty::kSync, 1, true}, Holds::kOld, EIO, false},
        {"shorter, the shrink fails", "new", Reservation::kMade, kAny, true, {Faulty::kResize, 1, true}, Holds::kOld,
         EIO, false},
        {"the shrink fails and so does putting the old length back", "new", Reservation::kMade, kAny, true,
         {Faulty::kResize, 1, false}, Holds::kNeither, EIO, true},
        {"the sync fails and so does the put-back's", longer, Reservation::kMade, kAny, true,
         {Faulty::kSync, 1, false}, Holds::kOld, EIO, true},
        {"the close after the whole write and its sync fails: the save stands", longer, Reservation::kMade, kAny, true,
         {Faulty::kClose, 1, true}, Holds::kNew, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        TheDiskBudget() = DiskBudget {c.diskBudget, c.diskRecovers, false};
        g_reservation = c.reservation;
        g_fault = c.fault;
        g_faultyCallsMade = 0;
        WholeFileWriteFailure failure;
        bool saved = false;
        {
            const ReplacedWriteInPlaceCalls calls(FaultyCalls());
            saved = Save(c.text, failure);
        }
        const std::string held = Contents();
        switch (c.holds) {
        case Holds::kNew: EXPECT_EQ(held, c.text); break;
        case Holds::kOld: EXPECT_EQ(held, old) << "the file as it was, its length too"; break;
        case Holds::kNeither:
            EXPECT_NE(held, old);
            EXPECT_NE(held, c.text);
            break;
        }
        EXPECT_EQ(saved, c.reason == 0) << failure.Describe().GetString();
        if (c.reason == 0) continue;
        EXPECT_EQ(failure.refuser, WholeFileWriteFailure::Refuser::kFile);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.damaged, c.damaged);
        const std::string why = std::strerror(c.reason);
        EXPECT_EQ(std::string(failure.Describe().GetString()),
                  c.damaged ? "The file was written only in part and may be damaged: " + why
                            : "Refused by the file: " + why);
    }
}

// Bytes that differ from place to place, so that a file holding some of each shows.
std::string Pattern(std::size_t length, char first)
{
    std::string bytes(length, first);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(first + i % 23);
    return bytes;
}

// A save under a file size limit, in a child whose limit ends it should a write, a reservation or
// a cut reach past it, as it would end a host: one that would reach past is refused before any
// file is made or written, the old contents it may have to put back counted too, and the child
// goes on; one that fits is written. The file is judged byte for byte, and the folder for files
// left beside it.
TEST_F(WriteWholeFileTest, ASaveUnderAFileSizeLimitIsWrittenWholeOrRefusedBeforeAnyByte)
{
    constexpr rlim_t kLimit = 500;
    struct Case {
        const char* what;
        bool folderTakesNewFiles;
        std::size_t oldLength;
        std::size_t newLength;
        bool saved;
    };
    const Case cases[] = {
        {"a folder refusing new files, shorter over longer, both past the limit", false, 4202, 870, false},
        {"a folder refusing new files, shorter within the limit over longer past it", false, 4202, 300, false},
        {"a folder refusing new files, longer past the limit over shorter", false, 300, 870, false},
        {"a folder refusing new files, all within the limit", false, 300, kLimit, true},
        {"an ordinary folder, longer past the limit over shorter", true, 300, 870, false},
        {"an ordinary folder, shorter past the limit over longer", true, 4202, 870, false},
        {"an ordinary folder, within the limit over a file past it", true, 4202, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        const std::string old = Pattern(c.oldLength, 'a');
        const std::string text = Pattern(c.newLength, 'A');
        std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
        ASSERT_EQ(::chmod(folder.c_str(), c.folderTakesNewFiles ? 0755 : 0555), 0);
        EXPECT_EXIT(
            {
                WholeFileWriteFailure failure;
                bool saved = false;
                int reason = 0;
                {
                    const FileSizeLimit limit(kLimit, FileSizeLimit::Past::kEndsTheProcess);
                    saved = Save(text, failure);
                    reason = errno;
                }
                std::fprintf(stderr, "[%s; errno %s]\n", saved ? "saved" : failure.Describe().GetString(),
                             saved ? "-" : std::strerror(reason));
                ::_exit(0);
            },
            testing::ExitedWithCode(0),
            c.saved ? "\\[saved; errno -\\]" : "\\[Refused by the file: File too large; errno File too large\\]");
        EXPECT_EQ(Contents(), c.saved ? text : old);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no file beside it";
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
