// vistrel-register changes the registry whole or not at all: a run that fails, whether a module
// fails or the hive cannot be written (a file size limit, a folder the user may not write, a
// full disk), leaves the registry's files as they were, and the hive and the system's reason are
// told.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ControlBuilds.h"
#include "RegisterCommand.h"
#include "RegistryHive.h"
#include "SmallDisk.h"
#include "TempRegistry.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBothModules = {kBuildA.path, kBuildB.path};
// `ulimit -f 1`: shorter than the hive of both modules.
constexpr rlim_t kOneBlock = 1024;

// The names in a folder.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The bytes of the classes' hive file; empty when there is none.
std::string ClassesHiveBytes()
{
    std::ifstream in(RegistryHivePath("HKEY_CLASSES_ROOT"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The part when the text holds it, else the whole text, to be shown.
std::string Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos ? part : text;
}

TEST(RegisterCommandTest, AFailedRunLeavesAnEmptyRegistryEmptyAndTellsTheHiveAndTheReason)
{
    const TempRegistry registry;
    const std::string hive = RegistryHivePath("HKEY_CLASSES_ROOT");
    struct Case {
        const char* what;
        std::vector<std::string> modules;
        RegisterConditions conditions;
        mode_t folderMode;
        std::string told;
    };
    const Case cases[] = {
        {"a file size limit shorter than the hive", kBothModules, {kOneBlock, false}, 0755,
         "the registry could not be saved:\n" + hive + "\nRefused by the file: File too large\n"},
        {"a folder the user may not write", kBothModules, {RLIM_INFINITY, true}, 0555,
         "the registry could not be saved:\n" + hive + "\nRefused by the folder " + registry.Folder() +
             ": Permission denied\n"},
        {"a device named as the second module", {kBuildA.path, "/dev/zero"}, {}, 0755,
         "cannot load /dev/zero: Not a regular file: a character device\n"},
    };
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(registry.Folder())) fs::remove_all(entry.path());
        ASSERT_EQ(::chmod(registry.Folder().c_str(), c.folderMode), 0);
        const RegisterRun run = RunRegister(c.modules, c.conditions);
        ::chmod(registry.Folder().c_str(), 0755);
        if (run.status == kBitsCannotBind) {
            skipped.push_back(c.what);
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(Contains(run.output, c.told), c.told);
        EXPECT_EQ(Contains(run.output, "nothing was registered\n"), "nothing was registered\n");
        EXPECT_EQ(Listing(registry.Folder()), std::set<std::string>{}) << "nothing written";
    }
    const RegisterRun run = RunRegister(kBothModules);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const Build& build : {kBuildA, kBuildB}) {
        const std::string done = fs::absolute(build.path).string() + ": DllRegisterServer done\n";
        EXPECT_EQ(Contains(run.output, done), done);
        EXPECT_NE(ClassesHiveBytes().find(build.progId), std::string::npos) << build.progId;
    }
    if (!skipped.empty())
        GTEST_SKIP() << "the permission bits cannot be made to bind the command (no CAP_SETPCAP): " << skipped.front();
}

// A disk that fills while the registry holds an earlier registration: the hive is kept byte for
// byte, with nothing beside it.
TEST(RegisterCommandTest, AFullDiskLeavesTheHiveAsItWasAndIsTold)
{
    const TempRegistry registry;
    const SmallDisk disk(registry.Folder(), "64k");
    if (!disk.Mounted()) GTEST_SKIP() << "no small disk could be mounted here: " << std::strerror(disk.Reason());
    ASSERT_EQ(RunRegister({kBuildA.path}).status, 0);
    const std::string hive = RegistryHivePath("HKEY_CLASSES_ROOT");
    const std::string before = ClassesHiveBytes();
    ASSERT_FALSE(before.empty());
    disk.Fill();

    const RegisterRun run = RunRegister(kBothModules);
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string told = "the registry could not be saved:\n" + hive + "\nNo space left on device\n";
    EXPECT_EQ(Contains(run.output, told), told);
    EXPECT_EQ(ClassesHiveBytes(), before);
    EXPECT_EQ(Listing(registry.Folder()), (std::set<std::string>{"HKEY_CLASSES_ROOT.reg", "filler"}));
}

}  // namespace
