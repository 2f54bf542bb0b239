// The recent-file list: newest first, no duplicates, the oldest dropped when full, and the menu
// texts with their mnemonics and as much of each file's folder as tells it apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "CRecentFileList.h"
#include "RecentFileName.h"
#include "Utf8Text.h"
#include "WorkingFolder.h"

namespace {

std::vector<std::string> Entries(const CRecentFileList& list)
{
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetCount(); ++i)
        paths.push_back(list[i].str());
    return paths;
}

}  // namespace

TEST(RecentFileList, KeepsTheNewestFirstWithoutDuplicates)
{
    struct Case {
        const char* name;
        std::vector<const char*> added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {"/m/a.glm"}, {"/m/a.glm"}},
        {"newest first", {"/m/a.glm", "/m/b.glm", "/m/c.glm"}, {"/m/c.glm", "/m/b.glm", "/m/a.glm"}},
        {"again moves to the top", {"/m/a.glm", "/m/b.glm", "/m/c.glm", "/m/a.glm"},
         {"/m/a.glm", "/m/c.glm", "/m/b.glm"}},
        {"the top again changes nothing", {"/m/a.glm", "/m/b.glm", "/m/b.glm"}, {"/m/b.glm", "/m/a.glm"}},
        {"case tells files apart", {"/m/a.glm", "/m/A.glm"}, {"/m/A.glm", "/m/a.glm"}},
        {"empty names are not files", {"/m/a.glm", ""}, {"/m/a.glm"}},
    };
    for (const Case& c : cases) {
        CRecentFileList list(10);
        for (const char* path : c.added)
            list.Add(path);
        EXPECT_EQ(Entries(list), c.expected) << c.name;
    }
}

TEST(RecentFileList, OfTenDropsTheOldestOnTheEleventh)
{
    CRecentFileList list(10);
    EXPECT_EQ(list.GetSize(), 10);
    for (int i = 1; i <= 11; ++i)
        list.Add(("/m/f" + std::to_string(i) + ".glm").c_str());
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list[0].str(), "/m/f11.glm");
    EXPECT_EQ(list[9].str(), "/m/f2.glm");  // f1 went

    // A listed file added again keeps all ten and moves up; nothing drops.
    list.Add("/m/f5.glm");
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list[0].str(), "/m/f5.glm");
    EXPECT_EQ(list[1].str(), "/m/f11.glm");
    EXPECT_EQ(list[9].str(), "/m/f2.glm");
}

TEST(RecentFileList, RemovesByIndexAndIgnoresIndicesOutside)
{
    CRecentFileList list(10);
    for (const char* path : {"/m/a.glm", "/m/b.glm", "/m/c.glm"})
        list.Add(path);
    list.Remove(1);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/m/c.glm", "/m/a.glm"}));
    list.Remove(-1);
    list.Remove(2);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(RecentFileList, MenuTextsNumberTheFileNames)
{
    const std::string here = std::filesystem::current_path().string();
    CRecentFileList list(10);
    for (int i = 10; i >= 1; --i)
        list.Add((here + "/part" + std::to_string(i) + ".glm").c_str());
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {{0, "&1 part1.glm"}, {1, "&2 part2.glm"}, {8, "&9 part9.glm"}, {9, "1&0 part10.glm"}};
    for (const Case& c : cases)
        EXPECT_EQ(list.GetMenuText(c.index).str(), c.text) << c.index;
    EXPECT_EQ(list.GetMenuText(10).str(), "");
}

// Two files of one name in different folders read differently, a file in the working folder
// by its name alone, and no entry is wider than the limit, however long its path or name.
TEST(RecentFileList, MenuTextsShowTheFolderThatTellsFilesApart)
{
    const std::string here = std::filesystem::current_path().string();
    const std::string longName(134, 'n');
    CRecentFileList list(10);
    for (const std::string& path : std::vector<std::string>{"/srv/" + longName + ".glm", "/home/ann/b/Model.glm",
                                                            "/home/ann/a/Model.glm", here + "/Model.glm"})
        list.Add(path.c_str());
    EXPECT_EQ(list.GetMenuText(0).str(), "&1 Model.glm");
    EXPECT_EQ(list.GetMenuText(1).str(), "&2 /home/ann/a/Model.glm");
    EXPECT_EQ(list.GetMenuText(2).str(), "&3 /home/ann/b/Model.glm");
    const std::string longest = list.GetMenuText(3).str();
    EXPECT_EQ(longest.size(), 3 + CRecentFileList::kMenuNameLimit) << longest;
    EXPECT_EQ(longest.substr(0, 7), "&4 .../") << longest;
    EXPECT_EQ(longest.substr(longest.size() - 8), "nnnn.glm") << longest;
}

// The entry's name after its number, as the menu shows it.
std::string ShownName(const CRecentFileList& list, int index)
{
    const std::string text = list.GetMenuText(index).str();
    return text.substr(text.find(' ') + 1);
}

// Two files of one name whose paths are too long to show whole, and which part only in folders
// that the plain shortening would leave out: each keeps the folder where it parts from the
// other, and the two read differently, within the limit.
TEST(RecentFileList, EntriesThatWouldReadAlikeKeepTheFolderWhereTheyPart)
{
    struct Case {
        const char* what;
        std::string paths[2];
        const char* parting[2];  // a folder each must show
    };
    const std::string longStart = "a-rather-long-top-folder";
    const std::string longFolder = "customer-with-a-long-description-of-the-project";
    const Case cases[] = {
        {"one folder differs",
         {"/home/annabel/projects/customer-one/2026/release/Model.glm",
          "/home/annabel/projects/customer-two/2026/release/Model.glm"},
         {"customer-one", "customer-two"}},
        {"one path has a folder more",
         {"/home/annabel/projects/extra/2026/spring/release/Model.glm",
          "/home/annabel/projects/2026/spring/release/Model.glm"},
         {"extra", "projects"}},
        {"the folders differ next to the start",
         {"/srv/one/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/Model.glm", "/srv/two/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/Model.glm"},
         {"one", "two"}},
        {"the start gives way to the parting folder",
         {"/" + longStart + "/customer-one/x/Model.glm", "/" + longStart + "/customer-two/x/Model.glm"},
         {"customer-one/x/", "customer-two/x/"}},
        {"a folder too long to show whole differs at its end",
         {"/srv/" + longFolder + "-2026/Model.glm", "/srv/" + longFolder + "-2027/Model.glm"},
         {"-2026/", "-2027/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecentFileList list(10);
        list.Add(c.paths[1].c_str());
        list.Add(c.paths[0].c_str());
        const std::string names[2] = {ShownName(list, 0), ShownName(list, 1)};
        EXPECT_NE(names[0], names[1]);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(names[i].find(c.parting[i]), std::string::npos) << names[i];
            EXPECT_LE(names[i].size(), CRecentFileList::kMenuNameLimit) << names[i];
            EXPECT_NE(names[i].find("Model.glm"), std::string::npos) << names[i];
        }
    }
}

// A menu takes "&" as the mark of a mnemonic; a file's own "&" is doubled to show as written.
TEST(RecentFileList, AnAmpersandInAFileNameIsShownAsWritten)
{
    const std::string here = std::filesystem::current_path().string();
    CRecentFileList list(10);
    list.Add("/m/R&D model.glm");
    list.Add((here + "/A&&B.glm").c_str());
    EXPECT_EQ(list.GetMenuText(0).str(), "&1 A&&&&B.glm");
    EXPECT_EQ(list.GetMenuText(1).str(), "&2 /m/R&&D model.glm");
}

// The shortening counts characters as Utf8Text shows them: a byte that starts no well-formed
// sequence is a character of its own, however it would read in UTF-8.
TEST(RecentFileName, CountsCharactersAsTheyAreShown)
{
    struct Case {
        const char* what;
        std::string name;
    };
    const Case cases[] = {
        {"lone Latin-1 bytes", std::string(60, '\xB0') + ".glm"},
        {"Latin-1 letters", std::string(60, '\xE9') + ".glm"},
        {"a sequence cut short", std::string(30, '\xE2') + std::string(30, '\x82') + ".glm"},
        {"UTF-8 with lone bytes between", "\xC3\xA4\xB0\xC3\xB6\xE9" + std::string(40, '\xC3') + ".glm"},
    };
    constexpr std::size_t kLimit = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = RecentFileName("/w/" + c.name, "/w", kLimit);
        EXPECT_EQ(static_cast<std::size_t>(Utf8Text(shown).size()), kLimit);
        EXPECT_EQ(shown.substr(shown.size() - 4), ".glm");
        EXPECT_EQ(shown.compare(0, 3, c.name, 0, 3), 0) << "the name's start stays as it was";
    }
}

TEST(RecentFileName, ShortensInTheMiddleToTheLimit)
{
    struct Case {
        const char* what;
        std::string path;
        const char* working;
        std::size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"in the working folder", "/w/Model.glm", "/w", 40, "Model.glm"},
        {"working folder given with a slash", "/w/Model.glm", "/w/", 40, "Model.glm"},
        {"in the root, working there", "/Model.glm", "/", 40, "Model.glm"},
        {"below the working folder", "/w/sub/Model.glm", "/w", 40, "/w/sub/Model.glm"},
        {"a folder that only starts alike", "/work/Model.glm", "/w", 40, "/work/Model.glm"},
        {"exactly the limit", "/a/bb/Model.glm", "/w", 15, "/a/bb/Model.glm"},
        {"the first folder and the nearest stay", "/home/annabel/projects/2024/spring/Model.glm", "/w", 32,
         "/home/.../2024/spring/Model.glm"},
        {"fewest folders elided", "/home/annabel/projects/2024/spring/Model.glm", "/w", 40,
         "/home/.../projects/2024/spring/Model.glm"},
        {"the name and the first folder", "/home/annabel/projects/2024/spring/Model.glm", "/w", 19,
         "/home/.../Model.glm"},
        {"only the name fits", "/home/annabel/projects/2024/spring/Model.glm", "/w", 18, ".../Model.glm"},
        {"a long name in the working folder", "/w/abcdefghijklmnopqrstuvwxyz.glm", "/w", 15, "abcdef...yz.glm"},
        {"a long name elsewhere", "/x/y/abcdefghijklmnopqrstuvwxyz.glm", "/w", 15, ".../abcd....glm"},
        {"characters are not cut through", "/w/\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F.glm", "/w", 9,
         "\xC3\xA4\xC3\xB6\xC3\xBC...glm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecentFileName(c.path, c.working, c.limit), c.shown) << c.what;
}
