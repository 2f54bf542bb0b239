// The per-user options file: its place, its 30 bytes, and what a load accepts.
#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderWatch.h"
#include "LockedFolderWithoutRoom.h"

#include "UserFolder.h"
#include "UserOptionsFile.h"
#include "ViewerTestSupport.h"

namespace viewer_test {
namespace {

// The colour option 1 has before anything sets it, and the one a refused load puts back. In the
// file it is stored low byte first, as CC FF CC 00.
constexpr DWORD kDefault = 0x00CCFFCC;

// A record as the file holds it: version, option 1, flag, options 4, 3, 7, 6, 5.
Bytes Record(unsigned long version, unsigned long option1, unsigned flag, std::array<unsigned long, 5> rest)
{
    // Fields follow one another without padding: 4 + 4 + 2 + 5 * 4 = 30 bytes. The two-byte flag
    // puts the five later options at offsets 10, 14, 18, 22 and 26, not on multiples of four.
    Bytes b;
    Put(b, version, 4);
    Put(b, option1, 4);
    Put(b, flag, 2);
    // The array is in file order, so its second value is option 3 and its last is option 5.
    for (unsigned long v : rest) Put(b, v, 4);
    return b;
}

using OptionsFile = ConfigFolderTest;

TEST_F(OptionsFile, LivesInTheMakersFolderUnderTheConfigurationFolder)
{
    UserOptionsFile file;
    file.SetName("Vistrel");
    // No save has run yet the folder must exist afterwards, so naming the file or asking for its
    // path has to create it.
    EXPECT_EQ(std::string(file.GetOptionsPath().GetString()), OptionsPath());
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "/Zelnor/Vistrel"));
}

TEST_F(OptionsFile, AFreshSaveWritesVersionColourFlagAndFiveZeroOptions)
{
    UserOptionsFile file;
    file.SetName("Vistrel");
    EXPECT_FALSE(file.Load());  // no file yet
    EXPECT_EQ(file.GetOption(1), kDefault);
    file.SetOption(1, 0x00336699);
    ASSERT_TRUE(file.Save());
    // 0x00336699 appears as 99 66 33 00 at offset 4. The flag is 1 although nothing set it, so 1
    // is its starting value.
    const Bytes expected = {0x05, 0x00, 0x00, 0x00, 0x99, 0x66, 0x33, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(ReadBytes(OptionsPath()), expected);
}

TEST_F(OptionsFile, EachOptionIsStoredAtItsOffset)
{
    struct Case {
        int id;
        std::size_t offset;
    };
    // The ids are listed in file order, which is not numeric: option 7 sits at 18, before options
    // 6 and 5.
    const Case cases[] = {{1, 4}, {4, 10}, {3, 14}, {7, 18}, {6, 22}, {5, 26}};
    UserOptionsFile file;
    file.SetName("Vistrel");
    // Each value carries its own id in the low byte, so two options written in each other's place
    // cannot go unnoticed: option 7 is 0xA0B0C007 and must turn up at offset 18.
    for (const Case& c : cases) file.SetOption(c.id, 0xA0B0C000u + static_cast<DWORD>(c.id));
    ASSERT_TRUE(file.Save());
    const Bytes bytes = ReadBytes(OptionsPath());
    ASSERT_EQ(bytes.size(), 30u);
    for (const Case& c : cases) {
        // The top byte is widened before its shift, because 0xA0 << 24 does not fit in an int. The
        // lower three bytes fit as they are.
        const unsigned long value = bytes[c.offset] | bytes[c.offset + 1] << 8 | bytes[c.offset + 2] << 16 |
                                    static_cast<unsigned long>(bytes[c.offset + 3]) << 24;
        EXPECT_EQ(value, 0xA0B0C000u + static_cast<unsigned long>(c.id)) << "option " << c.id;
    }
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[9], 0);
}

TEST_F(OptionsFile, OptionTwoDoesNotExist)
{
    UserOptionsFile file;
    file.SetName("Vistrel");
    file.SetOption(2, 0x1234);
    EXPECT_EQ(file.GetOption(2), 0u);
    // The ignored write to option 2 must not spill into a neighbour, so the other six are checked
    // for their starting values.
    for (int id : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(file.GetOption(id), id == 1 ? kDefault : 0u) << id;
}

TEST_F(OptionsFile, AStoredRecordLoadsEveryOptionAndTheFlagAsZeroOrOne)
{
    struct Case {
        unsigned storedFlag;
        WORD flag;
    };
    // Any nonzero stored flag must read back as 1, so 7 is loaded as 1 while 0 stays 0.
    for (const Case c : {Case{7, 1}, Case{0, 0}}) {
        // The values are in file order 4, 3, 7, 6, 5, which makes option n load as n * 10 whatever
        // its offset.
        WriteBytes(OptionsPath(), Record(5, 0x00010203, c.storedFlag, {40, 30, 70, 60, 50}));
        UserOptionsFile file;
        file.SetName("Vistrel");
        ASSERT_TRUE(file.Load());
        EXPECT_EQ(file.GetOption(1), 0x00010203u);
        for (int id : {3, 4, 5, 6, 7}) EXPECT_EQ(file.GetOption(id), static_cast<DWORD>(id * 10)) << id;
        EXPECT_EQ(file.GetFlag(), c.flag);
    }
}

TEST_F(OptionsFile, AnOldOrShortFileIsRefusedAndTheOptionsStay)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes full = Record(5, 0x00112233, 1, {4, 3, 7, 6, 5});
    // The 10-byte cut ends exactly after the flag, on a field boundary, and the 29-byte cut lacks
    // only the last byte of option 5. Both must count as short.
    const Case cases[] = {{"version 4", Record(4, 0x00112233, 1, {4, 3, 7, 6, 5})},
                          {"10 bytes", Bytes(full.begin(), full.begin() + 10)},
                          {"29 bytes", Bytes(full.begin(), full.begin() + 29)}};
    for (const Case& c : cases) {
        WriteBytes(OptionsPath(), c.bytes);
        UserOptionsFile file;
        file.SetName("Vistrel");
        // Values set before the load show what a refusal touches. Options 3 and 5 keep theirs,
        // while option 1 takes neither 0x00445566 nor the file's 0x00112233 but goes back to the
        // default.
        file.SetOption(1, 0x00445566);
        file.SetOption(3, 99);
        file.SetOption(5, 98);
        EXPECT_FALSE(file.Load()) << c.what;
        EXPECT_EQ(file.GetOption(1), kDefault) << c.what;
        EXPECT_EQ(file.GetOption(3), 99u) << c.what;
        EXPECT_EQ(file.GetOption(4), 0u) << c.what;
        EXPECT_EQ(file.GetOption(5), 98u) << c.what;
        EXPECT_EQ(file.GetFlag(), 1) << c.what;
    }
}

TEST_F(OptionsFile, SavingOverAnExistingFileRewritesTheWholeRecord)
{
    // The file is not loaded first, so its ones must not be merged in: the saved record comes from
    // the object's own options alone.
    WriteBytes(OptionsPath(), Record(5, 0x00FFFFFF, 1, {1, 1, 1, 1, 1}));
    UserOptionsFile file;
    file.SetName("Vistrel");
    file.SetOption(1, 0x000A0B0C);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(OptionsPath()), Record(5, 0x000A0B0C, 1, {0, 0, 0, 0, 0}));
}

// The new record is written beside the old file and takes its name in one step: the file is
// never cut short in place, so a reader, or a viewer stopped while saving, finds a whole record.
TEST_F(OptionsFile, SavingReplacesTheFileWholeAndNeverTruncatesItInPlace)
{
    const Bytes old = Record(5, 0x00FFFFFF, 1, {1, 1, 1, 1, 1});
    WriteBytes(OptionsPath(), old);
    // An open descriptor stays with the file it was opened on. After a replacement by rename it
    // still reads the old bytes, whereas a rewrite in place would show through it.
    const int reader = ::open(OptionsPath().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Created after the old file is written, so that the counts cover the save alone.
    FolderWatch watch(m_folder + "/Zelnor/Vistrel");
    ASSERT_TRUE(watch.Watching());

    UserOptionsFile file;
    file.SetName("Vistrel");
    file.SetOption(1, 0x000A0B0C);
    ASSERT_TRUE(file.Save());

    const FolderWatch::Counts counts = watch.For("Vistrel.opt");
    EXPECT_EQ(counts.replaced, 1);
    EXPECT_EQ(counts.writtenInPlace, 0);
    // The buffer is larger than the 30-byte record, so a file that had grown would also fail the
    // comparison.
    Bytes held(64);
    const ssize_t length = ::pread(reader, held.data(), held.size(), 0);
    ::close(reader);
    // A failed pread returns -1, which would become a huge size if cast directly.
    held.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    EXPECT_EQ(held, old);  // the reader's file was not touched
    EXPECT_EQ(ReadBytes(OptionsPath()), Record(5, 0x000A0B0C, 1, {0, 0, 0, 0, 0}));
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/Zelnor/Vistrel"))
        EXPECT_EQ(entry.path().filename(), "Vistrel.opt");  // no temporary left behind
}

// A file that may not be written stays as it is and the save fails, even for the system's
// manager: a read-only file is the user's word.
TEST_F(OptionsFile, AReadOnlyFileIsNotSavedOver)
{
    const Bytes old = Record(5, 0x00FFFFFF, 1, {1, 1, 1, 1, 1});
    WriteBytes(OptionsPath(), old);
    ::chmod(OptionsPath().c_str(), 0444);
    UserOptionsFile file;
    file.SetName("Vistrel");
    file.SetOption(1, 0x000A0B0C);
    // Replacing a file by rename needs write permission on its folder, not on the file, so mode
    // 0444 does not stop it by itself. The save has to refuse on the file's own mode.
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(ReadBytes(OptionsPath()), old);
    ::chmod(OptionsPath().c_str(), 0644);
}

// The file written in place, its folder refusing a new file: without room for the 30 bytes, or
// over a longer file than the room, the save is refused with the reason and the file keeps its
// old bytes and length.
TEST_F(OptionsFile, ASaveInPlaceWithoutRoomLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        Bytes old;
        rlim_t sizeLimit;
    };
    // A limit of 10 lets the old bytes be rewritten but not extended to 30. A limit of 8 is below
    // the old length of 64 as well, so a file once cut short could not be written back to its full
    // length.
    const Case cases[] = {
        {"no room for the longer record", Bytes(10, 0x5A), 10},
        {"no room over a longer file", Bytes(64, 0x5A), 8},
    };
    const std::string folder = m_folder + "/Zelnor/Vistrel";
    UserOptionsFile file;
    file.SetName("Vistrel");
    file.SetOption(1, 0x000A0B0C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(OptionsPath(), c.old);
        // Starts as true, so the expectation below can pass only if Save itself reports the
        // failure.
        bool saved = true;
        {
            // The inner block ends the restriction before the file is checked and before the next
            // case writes its 64 bytes.
            const LockedFolderWithoutRoom locked(folder, c.sizeLimit);
            saved = file.Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(OptionsPath()), c.old);
        EXPECT_EQ(std::string(file.GetSaveFailure().GetString()),
                  OptionsPath() + "\nRefused by the file: " + std::strerror(EFBIG));
    }
}

TEST_F(OptionsFile, WithoutAConfigurationFolderNothingIsReadOrWritten)
{
    // No folder can be created below a regular file. The variable is set before the object is
    // named, so the path is worked out from it.
    setenv("XDG_CONFIG_HOME", (m_folder + "/file").c_str(), 1);
    WriteBytes(m_folder + "/file", {1});  // a file where the folder should be
    UserOptionsFile file;
    file.SetName("Vistrel");
    EXPECT_TRUE(file.GetOptionsPath().IsEmpty());
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.GetOption(1), kDefault);
}

TEST(CreatePath, MakesEveryMissingLevel)
{
    // The process id keeps test runs at the same time apart, and the removal clears what an
    // earlier run with the same id may have left.
    const std::string base = (std::filesystem::temp_directory_path() / ("vistrel_path_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(base);
    EXPECT_TRUE(CreatePath(CString((base + "/a/b/c").c_str())));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b/c"));
    EXPECT_TRUE(CreatePath(CString((base + "/a/b/c").c_str())));  // already there
    // A regular file stands where the middle level should be, so the last level cannot be made and
    // the call must say so.
    WriteBytes(base + "/f", {1});
    EXPECT_FALSE(CreatePath(CString((base + "/f/g").c_str())));
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace viewer_test
