/*
 * Checks the path helpers: splitting a path into its parts, unifying its separators and turning
 * 8.3 short names back into long ones. ParseShortName makes a wildcard pattern of a short
 * component, FindLongName picks the Nth entry a finder returns for it, and ExpandLongPath repeats
 * this from the root downwards. The finder is passed in as a function, so most expansion tests use
 * the fixed listing of FakeFinder, and the last test runs FindInFolder on real files.
 */
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PathUtilities.h"

namespace {

TEST(ParseShortNameTest, ShortNamesBecomeWildcardPatterns)
{
    struct Case {
        const char* component;
        int n;
        const char* after;
    };
    // The result is the number after "~", or -1 for a component that is no short name and stays as
    // it was. In "ABCDEF~2.TXT" the "~2" gives 2 and is replaced by "*", with the extension kept.
    const Case cases[] = {
        {"README.TXT", -1, "README.TXT"},
        {"ABCDEF~2.TXT", 2, "ABCDEF*.TXT"},
        {"PROGRA~1", 1, "PROGRA*"},
        {"DOCUME~12", 12, "DOCUME*"},
        {"ABCDEFG~", -1, "ABCDEFG~"},          // "~" is the last character
        {"ABCD~XY.TXT", -1, "ABCD~XY.TXT"},    // no number after "~"
        {"ABC~1.T", -1, "ABC~1.T"},            // 7 characters
        {"ABCDEFGH~1.TXT", -1, "ABCDEFGH~1.TXT"},  // 14 characters
        {"ABCDEFGH.T~1", -1, "ABCDEFGH.T~1"},  // "~" only in the extension
    };
    for (const Case& c : cases) {
        // A copy, because ParseShortName rewrites its argument in place.
        CString component = c.component;
        EXPECT_EQ(ParseShortName(component), c.n) << c.component;
        EXPECT_STREQ(component, c.after) << c.component;
    }
}

TEST(PathPartsTest, FileTitleNameAndFolder)
{
    struct Case {
        const char* path;
        const char* title;
        const char* name;
        const char* folder;
    };
    // The title ends at the last dot of the file name and is empty for a name without a dot. A dot
    // in a folder, as in "dir.d/file", does not count.
    const Case cases[] = {
        {"a/b\\c.glm", "c", "c.glm", "a/b"},
        {"model.v2.glm", "model.v2", "model.v2.glm", ""},
        {"/opt/zelnor/README", "", "README", "/opt/zelnor"},
        {"dir.d/file", "", "file", "dir.d"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetFileTitle(c.path), c.title) << c.path;
        EXPECT_STREQ(GetFileNamePart(c.path), c.name) << c.path;
        EXPECT_STREQ(GetFolderPart(c.path), c.folder) << c.path;
    }
}

TEST(PathPartsTest, SplitAtTheFirstSeparator)
{
    CString head;
    CString tail;
    // The result is the index of the separator, which itself goes into neither half. Without a
    // separator it is the length of the text, and the tail is emptied even if it held something
    // before.
    EXPECT_EQ(SplitAtBackslash("usr/lib\\x", head, tail), 3);
    EXPECT_STREQ(head, "usr");
    EXPECT_STREQ(tail, "lib\\x");
    EXPECT_EQ(SplitAtBackslash("plain", head, tail), 5);
    EXPECT_STREQ(head, "plain");
    EXPECT_STREQ(tail, "");
}

TEST(PathPartsTest, NormaliseSlashesGivesTheFirstReplaced)
{
    CString path = "C:/a\\b\\c";
    // Index 4 is the first backslash; the slash already at index 2 is not counted. With nothing to
    // replace the result is -1.
    EXPECT_EQ(NormaliseSlashes(path), 4);
    EXPECT_STREQ(path, "C:/a/b/c");
    CString clean = "/a/b";
    EXPECT_EQ(NormaliseSlashes(clean), -1);
    CString empty;
    EXPECT_EQ(NormaliseSlashes(empty), -1);
}

// A file system of a few folders, by folder path.
std::vector<std::string> FakeFinder(const std::string& folder, const std::string& pattern)
{
    // The keys end with a slash, so a folder is found only when it is passed in that form.
    static const std::map<std::string, std::vector<std::string>> listing = {
        {"C:/", {"Program Files", "Program Files (x86)", "Windows"}},
        {"C:/Program Files/", {"Zelnor"}},
    };
    const auto it = listing.find(folder);
    std::vector<std::string> found;
    if (it == listing.end()) return found;
    for (const std::string& name : it->second) {
        // Ignoring case is what lets the pattern "PROGRA*" match "Program Files".
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) found.push_back(name);
    }
    return found;
}

TEST(ExpandLongPathTest, ShortComponentsBecomeTheirLongNames)
{
    struct Case {
        const char* path;
        std::string expanded;
    };
    // The second case goes in two steps: "PROGRA*" in "C:/" gives "Program Files", then "ZELNOR*"
    // in "C:/Program Files/" gives "Zelnor". The separators come out as slashes.
    const Case cases[] = {
        {"C:/PROGRA~1/Models", "C:/Program Files/Models"},
        {"C:\\PROGRA~1\\ZELNOR~1\\a.glm", "C:/Program Files/Zelnor/a.glm"},
        {"C:/PROGRA~1/ZELNOR~1.X/a.glm", "/a.glm"},  // no match empties what was built so far
        {"C:/PROGRA~2/Models", "C:/PROGRA~2/Models"},                // N above 1 ends the work
        {"relative/path", "relative/path"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandLongPath(c.path, FakeFinder).str(), c.expanded) << c.path;
}

TEST(ExpandLongPathTest, MoreThanAHundredComponentsGiveTheMarker)
{
    std::string deep;
    // 101 folders and the file make 102 components, which gives the one-character marker instead
    // of a path. The second half has exactly 100, which still passes unchanged.
    for (int i = 0; i < 101; ++i) deep += "d/";
    deep += "f";
    EXPECT_EQ(ExpandLongPath(deep.c_str(), FakeFinder).str(), std::string(1, kExpandLongPathOverflow));
    std::string hundred;
    for (int i = 0; i < 99; ++i) hundred += "d/";
    hundred += "f";
    EXPECT_EQ(ExpandLongPath(hundred.c_str(), FakeFinder).str(), hundred);
}

TEST(FindLongNameTest, NthMatchOrEmptyOrThePattern)
{
    // Matches are counted from 1 in the finder's order. A number past the last match gives an
    // empty string, while 0 gives back the pattern itself without the folder.
    EXPECT_STREQ(FindLongName("C:/", "PROGRA*", 1, FakeFinder), "C:/Program Files");
    EXPECT_STREQ(FindLongName("C:/", "PROGRA*", 2, FakeFinder), "C:/Program Files (x86)");
    EXPECT_STREQ(FindLongName("C:/", "PROGRA*", 3, FakeFinder), "");
    EXPECT_STREQ(FindLongName("C:/", "PROGRA*", 0, FakeFinder), "PROGRA*");
    EXPECT_STREQ(FindLongName("C:/", "", 1, FakeFinder), "");
}

TEST(FindLongNameTest, FileSystemFinderIgnoresCaseAndSkipsDots)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vistrel-find-test";
    // Removes what an interrupted run may have left, since the count of three entries below would
    // otherwise be wrong.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Program Files");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // search.
    std::ofstream(dir / "progress.txt") << "x";
    std::ofstream(dir / "other") << "x";
    const std::vector<std::string> found = FindInFolder(dir.string(), "PROGR*");
    EXPECT_EQ(found, (std::vector<std::string>{"Program Files", "progress.txt"}));
    EXPECT_TRUE(FindInFolder(dir.string(), "*").size() == 3u);
    std::filesystem::remove_all(dir);
}

}  // namespace
