// The recent-file list: newest first, no duplicates, the oldest dropped when full, and the menu
// texts with their mnemonics.
#include <gtest/gtest.h>

#include "CRecentFileList.h"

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
    CRecentFileList list(10);
    for (int i = 10; i >= 1; --i)
        list.Add(("/models/part" + std::to_string(i) + ".glm").c_str());
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {{0, "&1 part1.glm"}, {1, "&2 part2.glm"}, {8, "&9 part9.glm"}, {9, "1&0 part10.glm"}};
    for (const Case& c : cases)
        EXPECT_EQ(list.GetMenuText(c.index).str(), c.text) << c.index;
    EXPECT_EQ(list.GetMenuText(10).str(), "");
}
