/*
 * Checks how the install folder is found: the InstallDir value under a product key built from
 * module name and version, or else the folder of the module file. The fixture's StoreInstallDir
 * writes that key, and GetInstallFolderOf and OpenProductKey then read it back. Each test gets its
 * own fixture, and with it its own TempRegistry.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "InstallFolder.h"
#include "TempRegistry.h"

namespace {

// Its folder with the trailing slash, "/opt/zelnor/lib/", is the fallback answer expected below.
constexpr const char* kModule = "/opt/zelnor/lib/libBrenvixNet.so";

class InstallFolderTest : public ::testing::Test {
protected:
    // A null value creates the key and leaves InstallDir unset. The return type must be void
    // because ASSERT_EQ returns from the function on failure.
    static void StoreInstallDir(const char* key, const char* value)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        if (value != nullptr) {
            // The size given for REG_SZ data counts the closing null, hence the + 1.
            ASSERT_EQ(RegSetValueEx(k, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                    static_cast<DWORD>(std::strlen(value) + 1)),
                      ERROR_SUCCESS);
        }
        RegCloseKey(k);
    }

    TempRegistry m_registry;
};

TEST_F(InstallFolderTest, ProductKeyNameCarriesModuleAndVersion)
{
    EXPECT_STREQ(GetVersionString(), "1.2");
    EXPECT_STREQ(FormatProductKeyName("BrenvixNet"), "SOFTWARE\\Zelnor\\BrenvixNet\\1.2");
    EXPECT_STREQ(FormatProductKeyName("Brenvix"), "SOFTWARE\\Zelnor\\Brenvix\\1.2");
}

TEST_F(InstallFolderTest, StoredFolderOrTheModuleFolder)
{
    struct Case {
        const char* stored;  // null: the key exists without the value
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/zelnor/", "/srv/zelnor/"},
        {"/srv", "/srv"},                    // four characters are enough
        {"C:\\", "/opt/zelnor/lib/"},        // three are not
        {"", "/opt/zelnor/lib/"},
        {nullptr, "/opt/zelnor/lib/"},
    };
    const CString key = FormatProductKeyName("BrenvixNet");
    for (const Case& c : cases) {
        // The cases share one key, and the null case writes no value, so without this it would
        // read what the case before it had stored.
        RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE");
        StoreInstallDir(key, c.stored);
        EXPECT_STREQ(GetInstallFolderOf(key, kModule), c.folder) << (c.stored ? c.stored : "(no value)");
    }
}

TEST_F(InstallFolderTest, NoProductKeyGivesTheModuleFolder)
{
    EXPECT_STREQ(GetInstallFolderOf(FormatProductKeyName("Brenvix"), kModule), "/opt/zelnor/lib/");
}

TEST_F(InstallFolderTest, KeyOfTheOtherBuildIsNotRead)
{
    StoreInstallDir(FormatProductKeyName("Brenvix"), "/srv/brenvix/");
    EXPECT_STREQ(GetInstallFolderOf(FormatProductKeyName("BrenvixNet"), kModule), "/opt/zelnor/lib/");
}

TEST_F(InstallFolderTest, ProductKeyOpensForReadingOnlyWhenAsked)
{
    const CString key = FormatProductKeyName("BrenvixNet");
    EXPECT_EQ(OpenProductKey(key, true), nullptr);
    StoreInstallDir(key, "/srv/x/");
    HKEY readOnly = OpenProductKey(key, true);
    ASSERT_NE(readOnly, nullptr);
    const char text[] = "/y/";
    // The key exists by now, so the refusal comes from the read-only handle; the same write
    // through the full handle below succeeds.
    EXPECT_EQ(RegSetValueEx(readOnly, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);
    HKEY full = OpenProductKey(key, false);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(RegSetValueEx(full, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    RegCloseKey(full);
}

}  // namespace
