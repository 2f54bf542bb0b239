/*
 * Checks registry functions that keep the keys of each root in a text file named after that root.
 * The fixture points them at a temporary folder, and its helpers create keys, write and read text
 * values through the calls, or read the raw hive file, so that a test can compare what callers see
 * with what lies on the disk. Other tests damage, replace or lock the hive file and check the
 * error code and that the old content stays. The last ones hand text straight to the hive's parser
 * and formatter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildWithDeadline.h"
#include "FolderWatch.h"
#include "LockedFolderWithoutRoom.h"
#include "NotRegularFiles.h"
#include "Registry.h"
#include "RegistryHive.h"
#include "TempRegistry.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each has a TempRegistry of its
    // own.
    TempRegistry m_registry;

    // Creates the key, or opens it if it exists, with full access; the caller must close the
    // handle. A failure is recorded without ending the test, and the handle may then be null.
    HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 disposition),
                  ERROR_SUCCESS);
        return key;
    }

    // The size passed includes the closing NUL. A failed ASSERT leaves only this helper, and the
    // test that called it goes on.
    static void SetText(HKEY key, const char* name, const char* text)
    {
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
    }

    // Opens the key, reads the value and closes the key again. Every failure gives empty text, so
    // a caller that must tell a missing value from an empty one passes rcOut, which receives the
    // code of the open or, if that succeeded, of the query.
    static std::string ReadText(HKEY root, const char* path, const char* name, LONG* rcOut = nullptr)
    {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
        if (rc == ERROR_SUCCESS) {
            // Room for 259 characters and the NUL; a longer text fails the query and comes back
            // empty.
            char buffer[260] = {};
            DWORD size = sizeof buffer;
            DWORD type = 0;
            rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
            RegCloseKey(key);
            if (rcOut != nullptr) *rcOut = rc;
            return rc == ERROR_SUCCESS ? std::string(buffer) : std::string();
        }
        if (rcOut != nullptr) *rcOut = rc;
        return {};
    }

    // Reads the hive file itself, past the registry calls. If there is no such file the stream
    // yields nothing and the result is empty.
    std::string HiveText(const char* root) const
    {
        std::ifstream in(m_registry.Folder() + "/" + root + ".reg");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(RegistryTest, RootFolderComesFromTheVariable)
{
    EXPECT_EQ(RegistryRootFolder(), m_registry.Folder());
    EXPECT_EQ(RegistryHivePath("HKEY_CLASSES_ROOT"), m_registry.Folder() + "/HKEY_CLASSES_ROOT.reg");
}

TEST_F(RegistryTest, TextValueReadsBackUnderAnyCaseOfKeyAndValueName)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zelnor\\BrenvixNet\\1.2");
    SetText(key, "InstallDir", "/opt/zelnor/");
    RegCloseKey(key);

    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "software\\ZELNOR\\brenvixnet\\1.2", "installdir"), "/opt/zelnor/");
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zelnor\\BrenvixNet\\1.2", "INSTALLDIR"), "/opt/zelnor/");
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew)
{
    DWORD disposition = 0;
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{A}", &disposition));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The same path in lower case must lead to the key made above, not to a second one.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "clsid\\{a}", &disposition));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
}

TEST_F(RegistryTest, SecondWriteOfAValueUnderOtherCaseReplacesIt)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    SetText(key, "Name", "first");
    SetText(key, "NAME", "second");
    RegCloseKey(key);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\Test", "name"), "second");
    // One value line in the hive, spelled as first written.
    const std::string hive = HiveText("HKEY_CURRENT_USER");
    EXPECT_NE(hive.find("\"Name\"=\"second\""), std::string::npos) << hive;
    // The search covers the whole file, which works because neither the header, the root's name
    // nor the key's path holds these four letters in upper case.
    EXPECT_EQ(hive.find("NAME"), std::string::npos) << hive;
}

TEST_F(RegistryTest, MissingKeyAndMissingValueAreNotFound)
{
    LONG rc = 0;
    // Here the key itself is absent; further down the key exists and only the value is absent.
    // Both give the same code, so that code alone does not tell a caller which of the two is
    // missing.
    ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "InstallDir", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Something"));
    ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Something", "InstallDir", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, SmallBufferGivesMoreDataAndTheSizeWithItsNul)
{
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    // An empty name means the key's default value. The first query below reaches it with a null
    // name, the second with an empty one.
    SetText(key, "", "abcdef");
    char small[4];
    DWORD size = sizeof small;
    // Six letters and the NUL need 7 bytes and the buffer has 4, so the call fails but still
    // reports the 7 that a second try would need.
    EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    DWORD type = 0;
    // With no buffer the call only reports type and size and succeeds, whatever size was passed
    // in; a caller can ask this way before it allocates.
    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 7u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DwordAndBinaryValuesSurviveTheFile)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{X}\\MiscStatus\\1");
    const DWORD status = 0x20191;
    ASSERT_EQ(RegSetValueEx(key, "Status", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&status), sizeof status),
              ERROR_SUCCESS);
    // A zero byte comes first and 0xFF last, so data handled as text would be cut off or changed.
    const BYTE bytes[3] = {0x00, 0xAB, 0xFF};
    ASSERT_EQ(RegSetValueEx(key, "Bytes", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    RegCloseKey(key);

    // A handle opened anew, so the values are looked up again and not through the one that wrote
    // them.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{X}\\MiscStatus\\1", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD read = 0;
    DWORD size = sizeof read;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "status", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, 0x20191u);
    BYTE back[3] = {};
    size = sizeof back;
    EXPECT_EQ(RegQueryValueEx(key, "BYTES", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::memcmp(back, bytes, sizeof bytes), 0);
    RegCloseKey(key);
    // The file spells a DWORD as eight hex digits, filled up with zeros: 0x20191 becomes 00020191.
    EXPECT_NE(HiveText("HKEY_CLASSES_ROOT").find("\"Status\"=dword:00020191"), std::string::npos);
}

TEST_F(RegistryTest, TextWithQuotesAndBackslashesRoundTrips)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Q");
    // The text has a backslash directly before a quote. Both need an escape of their own, or the
    // reader would take the quote for the end of the text or lose the backslash.
    SetText(key, "Path \"odd\"", "C:\\dir\\\"x\"");
    RegCloseKey(key);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Q", "path \"ODD\""), "C:\\dir\\\"x\"");
}

// Every control character in a value's name or text is spelled as an escape, so the hive keeps
// one line per value and reads back what was written; a backslash before a letter stays itself.
TEST_F(RegistryTest, ControlCharactersInValueNamesAndTextsRoundTrip)
{
    const std::string texts[] = {
        "/opt/new\nline/libBrenvix.so", "tab\there", "carriage\rreturn", "bell\x07 and \x1f and \x7f",
        "\"quoted\" and C:\\dir\\", "not an escape: \\n \\t \\x41", "\n\t\r",
    };
    HKEY key = Create(HKEY_CLASSES_ROOT, "Odd");
    // Each text serves as the value's name and as its data, so the escapes are tested on both
    // sides of the equals sign.
    for (const std::string& text : texts) SetText(key, text.c_str(), text.c_str());
    RegCloseKey(key);
    for (const std::string& text : texts) EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "Odd", text.c_str()), text);

    const std::string hive = HiveText("HKEY_CLASSES_ROOT");
    // Three newlines belong to the header, the blank line after it and the key's line, and one to
    // each value: seven texts make ten. A newline written raw inside a name or text would raise
    // the count.
    EXPECT_EQ(std::count(hive.begin(), hive.end(), '\n'), 3 + static_cast<long>(std::size(texts))) << hive;
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and count
    // as a control character.
    EXPECT_EQ(std::count_if(hive.begin(), hive.end(), [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }), 0);
    EXPECT_NE(hive.find(R"("tab\there")"), std::string::npos) << hive;
    EXPECT_NE(hive.find(R"("bell\x07 and \x1f and \x7f")"), std::string::npos) << hive;
    // A backslash in the text is doubled in the file, which keeps a backslash followed by n apart
    // from an escaped newline.
    EXPECT_NE(hive.find(R"("not an escape: \\n \\t \\x41")"), std::string::npos) << hive;
}

// A key's name is printable: one holding a control character is refused before the hive is
// touched, and every other key stays readable.
TEST_F(RegistryTest, AKeyNamedWithAControlCharacterIsRefused)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32");
    SetText(key, "", "/opt/a.so");
    RegCloseKey(key);
    const std::string before = HiveText("HKEY_CLASSES_ROOT");
    // The bad character sits in a lower part of the path or in the first one. 0x7F is listed
    // because a test for codes below 0x20 would let it through.
    for (const char* name : {"CLSID\\{B}\\Servers\\/opt/new\nline.so", "tab\tkey", "CLSID\\{B}\\\x7f"}) {
        EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER)
            << name;
        // In the first round the variable still holds the handle closed above, so null shows that
        // the refused call cleared it.
        EXPECT_EQ(key, nullptr);
    }
    EXPECT_EQ(HiveText("HKEY_CLASSES_ROOT"), before);
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", ""), "/opt/a.so");
}

// A hive whose text would not read back as itself is not written, and the hive on the disk stays.
TEST_F(RegistryTest, AHiveThatWouldNotReadBackIsNeverWritten)
{
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "Kept"));
    const std::string before = HiveText("HKEY_CLASSES_ROOT");
    // The second name would be written as two well-formed key lines, Broken and Other. Such a file
    // parses without error but holds other keys than the hive in memory, so parsing alone is not
    // enough of a check; the result has to match as well.
    for (const char* name : {"Broken\nkey", "Broken]\n[HKEY_CLASSES_ROOT\\Other"}) {
        // Loaded again for each name, so the first bad key is not still there when the second is
        // tried.
        std::optional<RegistryHive> hive = LoadRegistryHive("HKEY_CLASSES_ROOT");
        ASSERT_TRUE(hive);
        // RegCreateKeyEx refuses such names by itself; adding the key to the hive directly gets
        // past that and reaches the check made when saving.
        hive->CreateKey(name);
        EXPECT_FALSE(SaveRegistryHive(*hive)) << name;
        EXPECT_EQ(HiveText("HKEY_CLASSES_ROOT"), before);
    }
}

// The hive is written as a model is: a link planted where the old saver put its temporary leads
// nowhere, a hive that is a link stays one, and the hive keeps its permissions.
TEST_F(RegistryTest, TheHiveIsSavedThroughTheSaverOfModels)
{
    namespace fs = std::filesystem;
    const fs::path folder = m_registry.Folder();
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "untouched";
    // The link's name carries this process's id, and a save that wrote through it would overwrite
    // the victim's text.
    fs::create_symlink(victim, folder / ("HKEY_CLASSES_ROOT.reg.tmp." + std::to_string(::getpid())));
    fs::create_directory(folder / "real");
    // The header line alone is a valid hive without keys, so the Create below can load it.
    std::ofstream(folder / "real" / "HKEY_CURRENT_USER.reg") << "Windows Registry Editor Version 5.00\n";
    // Narrower than a new file gets under a common umask, so a save that forgot to carry the
    // permissions over would show.
    fs::permissions(folder / "real" / "HKEY_CURRENT_USER.reg", fs::perms::owner_read | fs::perms::owner_write);
    // The link's target is relative and is therefore resolved from the link's own folder, not from
    // the working directory.
    fs::create_symlink("real/HKEY_CURRENT_USER.reg", folder / "HKEY_CURRENT_USER.reg");

    RegCloseKey(Create(HKEY_CLASSES_ROOT, "A"));
    RegCloseKey(Create(HKEY_CURRENT_USER, "B"));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
    // A save that renamed its new file over the link would leave a regular file here, and the real
    // hive would keep its old content.
    EXPECT_TRUE(fs::is_symlink(folder / "HKEY_CURRENT_USER.reg"));
    EXPECT_NE(HiveText("HKEY_CURRENT_USER").find("[HKEY_CURRENT_USER\\B]"), std::string::npos);
    EXPECT_EQ(fs::status(folder / "real" / "HKEY_CURRENT_USER.reg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A hive written in place, its folder refusing a new file: without room for the longer hive, or
// over a longer file than the room, the save is refused with the reason and the hive on the disk
// keeps its old bytes and length.
TEST_F(RegistryTest, AHiveSavedInPlaceWithoutRoomIsLeftAsItWas)
{
    const std::string header = "Windows Registry Editor Version 5.00\n";
    struct Case {
        const char* what;
        std::string old;
        // The most bytes a file may have during the save; a write beyond that fails with EFBIG,
        // which the expected message names.
        rlim_t sizeLimit;
    };
    // In the first row the limit equals the old file's 37 bytes, so any longer hive fails. In the
    // second the old file has over 300 bytes and the limit is 8: once cut, it could not be written
    // back under that limit, so the save has to refuse before it touches the file.
    const Case cases[] = {
        {"no room for the longer hive", header, header.size()},
        {"no room over a longer file", header + "\n[HKEY_CURRENT_USER\\" + std::string(300, 'L') + "]\n", 8},
    };
    const std::string path = RegistryHivePath("HKEY_CURRENT_USER");
    // Built from text and not from the disk, so both rows try to save the same new hive over
    // different old files.
    std::optional<RegistryHive> hive = RegistryHive::Parse("HKEY_CURRENT_USER", header);
    ASSERT_TRUE(hive);
    hive->CreateKey("Software\\New");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.old;
        bool saved = true;
        {
            // Lock and limit end with this block; the next row has to write its old file of over
            // 300 bytes without them.
            const LockedFolderWithoutRoom locked(m_registry.Folder(), c.sizeLimit);
            saved = SaveRegistryHive(*hive);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(HiveText("HKEY_CURRENT_USER"), c.old);
        EXPECT_EQ(LastRegistrySaveFailure(), path + "\nRefused by the file: " + std::strerror(EFBIG));
    }
}

// A key's values replaced together: the old values and subkeys go, the key's neighbours stay,
// and the hive is replaced once, so nobody ever reads it with only some of the new values.
TEST_F(RegistryTest, ReplacingAKeysTextsWritesTheHiveOnce)
{
    // One value that must vanish, one whose text must change and, below, a subkey that must go
    // along with the old key.
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\App\\List");
    SetText(key, "Old", "gone");
    SetText(key, "Two", "old two");
    RegCloseKey(key);
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\App\\List\\Below"));
    key = Create(HKEY_CURRENT_USER, "Software\\App\\Neighbour");
    SetText(key, "Kept", "yes");
    RegCloseKey(key);

    // Started after the writes above, so the counts belong to the single call that follows.
    FolderWatch watch(m_registry.Folder());
    ASSERT_TRUE(watch.Watching());
    // The explicit length keeps all 7 characters of the last text, the NUL inside it included;
    // without it the string would already end at the NUL and the cut would go untested.
    const std::vector<RegistryTextValue> texts = {{"One", "1"}, {"Two", "2"}, {"Three", std::string("3\0after", 7)}};
    // The key is named in lower case, yet the existing one must be replaced and not joined by a
    // second.
    ASSERT_EQ(RegReplaceKeyTexts(HKEY_CURRENT_USER, "software\\app\\list", texts), ERROR_SUCCESS);
    const FolderWatch::Counts counts = watch.For("HKEY_CURRENT_USER.reg");
    EXPECT_EQ(counts.replaced, 1);
    // A write into the existing file could be read half done, so the new content has to arrive as
    // a whole file.
    EXPECT_EQ(counts.writtenInPlace, 0);

    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\App\\List", "One"), "1");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\App\\List", "Two"), "2");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\App\\List", "Three"), "3");  // ends at its NUL
    LONG rc = ERROR_SUCCESS;
    ReadText(HKEY_CURRENT_USER, "Software\\App\\List", "Old", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    ReadText(HKEY_CURRENT_USER, "Software\\App\\List\\Below", "", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\App\\Neighbour", "Kept"), "yes");
    const std::string hive = HiveText("HKEY_CURRENT_USER");
    EXPECT_LT(hive.find("\"One\""), hive.find("\"Two\"")) << hive;  // in the order given
    EXPECT_LT(hive.find("\"Two\""), hive.find("\"Three\"")) << hive;

    // No texts: the key goes, its neighbours stay.
    ASSERT_EQ(RegReplaceKeyTexts(HKEY_CURRENT_USER, "Software\\App\\List", {}), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\App\\List", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Software\\App\\Neighbour", "Kept"), "yes");
}

TEST_F(RegistryTest, ReplacingAKeysTextsRefusesWhatItMayNotWrite)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\RO"));
    HKEY readOnly = nullptr;
    // The handle is opened for reading on the parent, and its rights must also hold for the key
    // named below it.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    const std::vector<RegistryTextValue> texts = {{"v", "x"}};
    EXPECT_EQ(RegReplaceKeyTexts(readOnly, "RO", texts), ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);
    // An empty path names no key below the root, so there is nothing the call may replace.
    EXPECT_EQ(RegReplaceKeyTexts(HKEY_CURRENT_USER, "", texts), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegReplaceKeyTexts(HKEY_CURRENT_USER, "Software\\Bad\nName", texts), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegReplaceKeyTexts(nullptr, "Software\\RO", texts), ERROR_INVALID_HANDLE);
    {
        // Key, path and handle are all in order here, so the call gets as far as the save and
        // fails there.
        const TempRegistry::WriteBlock block("HKEY_CURRENT_USER");
        EXPECT_EQ(RegReplaceKeyTexts(HKEY_CURRENT_USER, "Software\\RO", texts), ERROR_CANTWRITE);
    }
    LONG rc = ERROR_SUCCESS;
    // None of the refused calls may have left the value behind, not even the one that failed at
    // the save.
    ReadText(HKEY_CURRENT_USER, "Software\\RO", "v", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesWrites)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO"));
    HKEY key = nullptr;
    // The key was created with full access a moment ago; the rights belong to the handle, so this
    // one still refuses the write.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO", 0, KEY_READ, &key), ERROR_SUCCESS);
    const char text[] = "x";
    EXPECT_EQ(RegSetValueEx(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteKeyRefusesAKeyWithSubkeysAndDeleteTreeTakesAll)
{
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{Q}"));
    // InprocServer32 still lies below the key, so the plain delete is refused; the next call
    // removes that subkey, named in lower case.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "CLSID\\{P}"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "clsid\\{p}\\inprocserver32"), ERROR_SUCCESS);
    // Puts the subkey back, so that the tree delete has something below the key to take along.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32"));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Clsid\\{P}"), ERROR_SUCCESS);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The neighbour under the same parent must survive the tree delete.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{Q}", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A key whose name only starts like the deleted one stays.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}"));
    // This path begins with the whole path of the deleted key. A tree delete that compared
    // beginnings without the backslash after them would take it too.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}2"));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\{P}"), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}2", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratesDirectSubkeysOnly)
{
    // Made in the order b, A, but listed as A, b, so the order is not that of creation. The key
    // deep lies one level further down and must not appear.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "T\\b\\deep"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "T\\A"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "T", 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[64];
    ASSERT_EQ(RegEnumKey(key, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "A");
    ASSERT_EQ(RegEnumKey(key, 1, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "b");
    // Two subkeys have the indexes 0 and 1; the code for index 2 is what ends a caller's loop.
    EXPECT_EQ(RegEnumKey(key, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

// A hive file that is damaged, or whose name leads to something other than a regular file (a
// pipe nobody writes, a device, a folder, a socket), reads as broken at once, is left as it is
// and is told by its path and why. Each row runs in a child with a deadline: an ordinary open of
// the pipe would wait for good.
TEST_F(RegistryTest, AHiveThatCannotBeReadReadsAsBrokenIsToldAndIsLeftAsItIs)
{
    const std::string path = RegistryHivePath("HKEY_LOCAL_MACHINE");
    // The odd files live in a subfolder, and the hive's name becomes a link to one of them in each
    // row.
    const std::filesystem::path others = std::filesystem::path(m_registry.Folder()) / "others";
    std::filesystem::create_directory(others);
    const NotRegularFiles notRegular(others);
    struct Case {
        const char* what;
        std::string linkedTo;  // empty: the damaged text is the hive file itself
        std::string reason;
    };
    std::vector<Case> cases = {{"a damaged hive", "", "The file does not read as a registry hive."}};
    for (const NotRegularFiles::Kind& kind : notRegular.Kinds()) cases.push_back({kind.what, kind.path, kind.reason});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file or link of the row before. Removing a link leaves its target alone,
        // and a name that does not exist is no error.
        std::filesystem::remove(path);
        if (c.linkedTo.empty())
            std::ofstream(path) << "not a hive\n";
        else
            std::filesystem::create_symlink(c.linkedTo, path);
        // This body runs in the child, where a failed EXPECT would not reach the parent's result;
        // the exit code and the text in said carry the outcome back.
        const ChildWithDeadline::Outcome outcome = ChildWithDeadline::Run([](std::string& said) {
            HKEY key = nullptr;
            const LONG opened = RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key);
            // Creating is tried as well because it would write: a broken hive must not be replaced
            // by a fresh one.
            const LONG created = RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                &key, nullptr);
            said = LastRegistrySaveFailure();
            return opened == ERROR_BADDB && created == ERROR_BADDB ? 0 : 1;
        });
        EXPECT_EQ(outcome.exitCode, 0) << "both calls answer ERROR_BADDB; else still waiting at the deadline";
        EXPECT_EQ(outcome.said, path + "\n" + c.reason);
        if (c.linkedTo.empty())
            EXPECT_EQ(HiveText("HKEY_LOCAL_MACHINE"), "not a hive\n");
        else
            EXPECT_EQ(std::filesystem::read_symlink(path), c.linkedTo);
    }
    // The pipe at the far end of the link is still a pipe, so nothing was written over it.
    EXPECT_EQ(std::filesystem::status(notRegular.Pipe()).type(), std::filesystem::file_type::fifo);
}

TEST_F(RegistryTest, WritingLeavesNoTemporaryFileBehind)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "A\\B");
    SetText(key, "", "x");
    RegCloseKey(key);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_registry.Folder())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "HKEY_CLASSES_ROOT.reg");
    }
    // Roots that were not written to get no file, so the one hive is all there is.
    EXPECT_EQ(files, 1);
}

TEST(RegistryHiveTextTest, ParsesWhatItFormats)
{
    RegistryHive hive("HKEY_CLASSES_ROOT");
    RegistryKey& key = hive.CreateKey("CLSID\\{1}\\InprocServer32");
    // Inside a hive a text is held without its closing NUL, although the size reported to callers
    // counts one.
    key.values.push_back({"", REG_SZ, {'/', 'l', 'i', 'b'}});
    key.values.push_back({"ThreadingModel", REG_SZ, {'A'}});
    const std::optional<RegistryHive> back = RegistryHive::Parse("HKEY_CLASSES_ROOT", hive.Format());
    ASSERT_TRUE(back);
    // Comparing the two texts covers every key, value and type at once.
    EXPECT_EQ(back->Format(), hive.Format());
    ASSERT_EQ(back->Keys().size(), 3u);  // the two keys above it are listed too
    EXPECT_EQ(back->Keys()[0].path, "CLSID");
}

// What the writer spelled before control characters were escaped reads as it did: a raw tab
// inside quotes, "\\" and "\"" escapes.
TEST(RegistryHiveTextTest, HivesWrittenBeforeControlCharactersWereEscapedStillRead)
{
    const std::optional<RegistryHive> hive = RegistryHive::Parse("HKEY_CLASSES_ROOT",
        "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\K]\n"
        "\"Path \\\"odd\\\"\"=\"C:\\\\dir\\\\new\"\n\"Tab\"=\"a\tb\"\n");
    ASSERT_TRUE(hive);
    const std::vector<RegistryValue>& values = hive->Keys().at(0).values;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, "Path \"odd\"");
    // Each doubled backslash is read as one, so the n of new stays a letter and does not turn into
    // a newline.
    EXPECT_EQ(std::string(values[0].data.begin(), values[0].data.end()), "C:\\dir\\new");
    EXPECT_EQ(std::string(values[1].data.begin(), values[1].data.end()), "a\tb");
}

TEST(RegistryHiveTextTest, RefusesMalformedText)
{
    // In turn: no header, a value before any key, a key of another root, a dword with two digits
    // in place of eight, a text without its closing quote, an escape with one digit, one with
    // letters that are not hex, and input that ends inside an escape, where the parser must not
    // read on past the end.
    const char* const bad[] = {
        "",
        "Windows Registry Editor Version 5.00\n\"v\"=\"orphan\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_OTHER\\K]\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=dword:12\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=\"unterminated\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=\"short \\x4\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=\"not hex \\xzz\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=\"cut off \\x",
    };
    for (const char* text : bad) EXPECT_FALSE(RegistryHive::Parse("HKEY_CLASSES_ROOT", text)) << text;
}

}  // namespace
