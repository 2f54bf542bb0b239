#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Registry.h"
#include "RegistryHive.h"
#include "TempRegistry.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    TempRegistry m_registry;

    HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 disposition),
                  ERROR_SUCCESS);
        return key;
    }

    static void SetText(HKEY key, const char* name, const char* text)
    {
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
    }

    static std::string ReadText(HKEY root, const char* path, const char* name, LONG* rcOut = nullptr)
    {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
        if (rc == ERROR_SUCCESS) {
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
    EXPECT_EQ(hive.find("NAME"), std::string::npos) << hive;
}

TEST_F(RegistryTest, MissingKeyAndMissingValueAreNotFound)
{
    LONG rc = 0;
    ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "InstallDir", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Something"));
    ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Something", "InstallDir", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, SmallBufferGivesMoreDataAndTheSizeWithItsNul)
{
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    SetText(key, "", "abcdef");
    char small[4];
    DWORD size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    DWORD type = 0;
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
    const BYTE bytes[3] = {0x00, 0xAB, 0xFF};
    ASSERT_EQ(RegSetValueEx(key, "Bytes", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    RegCloseKey(key);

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
    EXPECT_NE(HiveText("HKEY_CLASSES_ROOT").find("\"Status\"=dword:00020191"), std::string::npos);
}

TEST_F(RegistryTest, TextWithQuotesAndBackslashesRoundTrips)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Q");
    SetText(key, "Path \"odd\"", "C:\\dir\\\"x\"");
    RegCloseKey(key);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Q", "path \"ODD\""), "C:\\dir\\\"x\"");
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesWrites)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO", 0, KEY_READ, &key), ERROR_SUCCESS);
    const char text[] = "x";
    EXPECT_EQ(RegSetValueEx(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteKeyRefusesAKeyWithSubkeysAndDeleteTreeTakesAll)
{
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{Q}"));
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "CLSID\\{P}"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "clsid\\{p}\\inprocserver32"), ERROR_SUCCESS);
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32"));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Clsid\\{P}"), ERROR_SUCCESS);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}\\InprocServer32", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{Q}", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A key whose name only starts like the deleted one stays.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{P}2"));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\{P}"), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{P}2", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratesDirectSubkeysOnly)
{
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "T\\b\\deep"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "T\\A"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "T", 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[64];
    ASSERT_EQ(RegEnumKey(key, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "A");
    ASSERT_EQ(RegEnumKey(key, 1, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "b");
    EXPECT_EQ(RegEnumKey(key, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, UnreadableHiveReadsAsBrokenAndIsNotOverwritten)
{
    {
        std::ofstream out(m_registry.Folder() + "/HKEY_LOCAL_MACHINE.reg");
        out << "not a hive\n";
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(HiveText("HKEY_LOCAL_MACHINE"), "not a hive\n");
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
    EXPECT_EQ(files, 1);
}

TEST(RegistryHiveTextTest, ParsesWhatItFormats)
{
    RegistryHive hive("HKEY_CLASSES_ROOT");
    RegistryKey& key = hive.CreateKey("CLSID\\{1}\\InprocServer32");
    key.values.push_back({"", REG_SZ, {'/', 'l', 'i', 'b'}});
    key.values.push_back({"ThreadingModel", REG_SZ, {'A'}});
    const std::optional<RegistryHive> back = RegistryHive::Parse("HKEY_CLASSES_ROOT", hive.Format());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Format(), hive.Format());
    ASSERT_EQ(back->Keys().size(), 3u);  // the two keys above it are listed too
    EXPECT_EQ(back->Keys()[0].path, "CLSID");
}

TEST(RegistryHiveTextTest, RefusesMalformedText)
{
    const char* const bad[] = {
        "",
        "Windows Registry Editor Version 5.00\n\"v\"=\"orphan\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_OTHER\\K]\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=dword:12\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\K]\n\"v\"=\"unterminated\n",
    };
    for (const char* text : bad) EXPECT_FALSE(RegistryHive::Parse("HKEY_CLASSES_ROOT", text)) << text;
}

}  // namespace
