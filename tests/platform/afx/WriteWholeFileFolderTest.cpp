// A save of a file the user may write, whatever its folder allows, each case made for real and
// saved in a child process, with a deadline, as the user the case names: where the folder will
// not take a new file in the file's place, the file itself is written; a refused save leaves the
// file and its folder as they were; what is no regular file is told as what it is; and a
// shortage of the process's own is not told as the folder's refusal. A case this machine does not
// allow (no mount, no append-only folder, no other user to become) is skipped with its reason.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "CFile.h"
#include "ChildWithDeadline.h"
#include "SmallDisk.h"
#include "WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kModelBefore[] = "the model as it was";
constexpr char kModelSaved[] = "the model as saved, longer than it was";
constexpr std::chrono::seconds kSaveDeadline{30};
// The child's status when it could not become the saver the case asks for.
constexpr int kNoSuchSaver = 77;
constexpr uid_t kOtherOwner = 65534;
constexpr uid_t kSaver = 1000;
// How far below the system's limit on a path the target's path ends: less than the new file's
// added ".saving." and eight letters.
constexpr std::size_t kShortOfThePathLimit = 4;

// One file mounted over another for as long as the object lives, as a container mounts one.
class FileMountedOver {
public:
    FileMountedOver(const fs::path& file, const fs::path& over) : m_over(over)
    {
        m_mounted = ::mount(file.c_str(), over.c_str(), nullptr, MS_BIND, nullptr) == 0;
        m_reason = errno;
    }
    ~FileMountedOver()
    {
        if (m_mounted) ::umount2(m_over.c_str(), MNT_DETACH);
    }
    FileMountedOver(const FileMountedOver&) = delete;
    FileMountedOver& operator=(const FileMountedOver&) = delete;
    bool Mounted() const { return m_mounted; }
    int Reason() const { return m_reason; }

private:
    fs::path m_over;
    bool m_mounted = false;
    int m_reason = 0;
};

// What a case makes before the save, and what the save is judged by.
struct Situation {
    std::optional<SmallDisk> disk;
    std::optional<FileMountedOver> mounted;  // taken away before the disk it may lie on
    std::string target;                      // the path saved
    std::vector<fs::path> names;             // every name of the target's file
    fs::path folder;                         // whose listing the save leaves as it was
    std::function<bool()> beforeTheSave;     // in the child: its user and limits; false: not taken
    std::string skip;                        // why this machine cannot make the case
};

struct SaveCase {
    const char* what;
    void (*make)(const fs::path& base, Situation& made);
    const char* told;  // empty: saved; "{folder}" stands for the situation's folder
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.what; }

void WriteModel(const fs::path& file, mode_t mode)
{
    std::ofstream(file, std::ios::binary) << kModelBefore;
    ASSERT_EQ(::chmod(file.c_str(), mode), 0) << file;
}

// Where only the system's manager may make the case.
bool NeedsTheManager(Situation& made)
{
    if (::geteuid() == 0) return true;
    made.skip = "only the system's manager may mount, change owners or become another user";
    return false;
}

bool DiskMounted(Situation& made, const fs::path& where, const char* size, const std::string& moreOptions = {})
{
    if (!NeedsTheManager(made)) return false;
    made.disk.emplace(where, size, moreOptions);
    if (made.disk->Mounted()) return true;
    made.skip = std::string("no small disk could be mounted here: ") + std::strerror(made.disk->Reason());
    return false;
}

bool FileMounted(Situation& made, const fs::path& file, const fs::path& over)
{
    made.mounted.emplace(file, over);
    if (made.mounted->Mounted()) return true;
    made.skip = std::string("no file could be mounted over another here: ") + std::strerror(made.mounted->Reason());
    return false;
}

void MakeTarget(Situation& made, const fs::path& file, std::vector<fs::path> otherNames = {})
{
    made.target = file.string();
    made.folder = file.parent_path();
    made.names = {file};
    made.names.insert(made.names.end(), otherNames.begin(), otherNames.end());
}

// A folder that takes new names and lets none go (chattr +a).
bool MadeAppendOnly(Situation& made, const fs::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_APPEND_FL, ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    if (!set) made.skip = std::string("no folder could be made append-only here: ") + std::strerror(reason);
    return set;
}

// The child becomes another user, who must still reach the folder.
std::function<bool()> AsAnotherUser(uid_t user, const fs::path& folder)
{
    return [user, folder] {
        return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 &&
               ::setresuid(user, user, user) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
    };
}

void MakeMountedOverAnother(const fs::path& base, Situation& made)
{
    if (!NeedsTheManager(made)) return;
    WriteModel(base / "mounted.glm", 0644);
    std::ofstream(base / "model.glm") << "the file it is mounted over";
    if (!FileMounted(made, base / "mounted.glm", base / "model.glm")) return;
    MakeTarget(made, base / "model.glm", {base / "mounted.glm"});
}

void MakeMountedIntoAReadOnlyDisk(const fs::path& base, Situation& made)
{
    if (!DiskMounted(made, base / "disk", "64k")) return;
    WriteModel(base / "mounted.glm", 0644);
    std::ofstream(base / "disk" / "model.glm") << "the file it is mounted over";
    if (!FileMounted(made, base / "mounted.glm", base / "disk" / "model.glm")) return;
    if (!made.disk->MakeReadOnly()) {
        made.skip = std::string("no disk could be made read-only here: ") + std::strerror(made.disk->Reason());
        return;
    }
    MakeTarget(made, base / "disk" / "model.glm", {base / "mounted.glm"});
}

void MakeOnAReadOnlyDisk(const fs::path& base, Situation& made)
{
    if (!DiskMounted(made, base / "disk", "64k")) return;
    WriteModel(base / "disk" / "model.glm", 0644);
    if (!made.disk->MakeReadOnly()) {
        made.skip = std::string("no disk could be made read-only here: ") + std::strerror(made.disk->Reason());
        return;
    }
    MakeTarget(made, base / "disk" / "model.glm");
}

void MakeInAnAppendOnlyFolder(const fs::path& base, Situation& made)
{
    if (!DiskMounted(made, base / "disk", "64k")) return;
    fs::create_directory(base / "disk" / "log");
    WriteModel(base / "disk" / "log" / "model.glm", 0644);
    if (MadeAppendOnly(made, base / "disk" / "log")) MakeTarget(made, base / "disk" / "log" / "model.glm");
}

void MakeNewInAnAppendOnlyFolder(const fs::path& base, Situation& made)
{
    if (!DiskMounted(made, base / "disk", "64k")) return;
    fs::create_directory(base / "disk" / "log");
    if (!MadeAppendOnly(made, base / "disk" / "log")) return;
    MakeTarget(made, base / "disk" / "log" / "model.glm");
    made.names.clear();
}

void MakeOnADiskWithoutAFileToGive(const fs::path& base, Situation& made)
{
    if (!DiskMounted(made, base / "disk", "1m", "nr_inodes=16")) return;
    WriteModel(base / "disk" / "model.glm", 0644);
    for (int filler = 0;; ++filler) {
        const fs::path name = base / "disk" / ("filler" + std::to_string(filler));
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
            ::close(descriptor);
            continue;
        }
        if (errno != ENOSPC) made.skip = std::string("the disk's files could not be used up: ") + std::strerror(errno);
        break;
    }
    MakeTarget(made, base / "disk" / "model.glm");
}

void MakeDeepBelowThePathLimit(const fs::path& base, Situation& made)
{
    constexpr std::size_t kFolderName = 200;
    const std::string name = "model.glm";  // short: the new file's name is not shortened
    const std::size_t length = PATH_MAX - 1 - kShortOfThePathLimit;
    fs::path deep = base;
    // Each folder with the slash before it; the last takes what is left.
    std::size_t left = length - base.string().size() - 1 - name.size();
    for (; left > kFolderName + 2; left -= kFolderName + 1) deep /= std::string(kFolderName, 'd');
    deep /= std::string(left - 1, 'd');
    fs::create_directories(deep);
    ASSERT_EQ((deep / name).string().size(), length);
    WriteModel(deep / name, 0644);
    MakeTarget(made, deep / name);
}

void MakeOthersFileInAStickyFolder(const fs::path& base, Situation& made, mode_t mode)
{
    if (!NeedsTheManager(made)) return;
    fs::create_directory(base / "shared");
    ASSERT_EQ(::chmod((base / "shared").c_str(), 01777), 0);
    WriteModel(base / "shared" / "model.glm", mode);
    ASSERT_EQ(::chown((base / "shared" / "model.glm").c_str(), kOtherOwner, kOtherOwner), 0);
    MakeTarget(made, base / "shared" / "model.glm");
    made.beforeTheSave = AsAnotherUser(kSaver, made.folder);
}

void MakeOthersFileEveryoneMayWrite(const fs::path& base, Situation& made)
{
    MakeOthersFileInAStickyFolder(base, made, 0666);
}

void MakeOthersFileEveryoneMayRead(const fs::path& base, Situation& made)
{
    MakeOthersFileInAStickyFolder(base, made, 0644);
}

// The sanitizers check memory (the object of a virtual call, say) by writing it into a pipe of
// their own, which a process without a descriptor left cannot make: they would report every
// such check in the save as a fault of the code.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer);
#else
    false;
#endif

void MakeWithoutADescriptorLeft(const fs::path& base, Situation& made)
{
    WriteModel(base / "model.glm", 0644);
    MakeTarget(made, base / "model.glm");
    if (kSanitized) made.skip = "the sanitizers need descriptors of their own to check the save's memory";
    made.beforeTheSave = [] {
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowestFree < 0) return false;
        ::close(lowestFree);
        rlimit limit {};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    };
}

void MakeNamedPipe(const fs::path& base, Situation& made)
{
    ASSERT_EQ(::mkfifo((base / "model.glm").c_str(), 0666), 0);
    MakeTarget(made, base / "model.glm");
}

void MakeSocket(const fs::path& base, Situation& made)
{
    const std::string path = (base / "model.glm").string();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        made.skip = "the folder's path is too long for a socket's";
        return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listening);
    MakeTarget(made, path);
}

// A device of the system's: a save that took it for a missing file would make one in its place.
void MakeDevice(Situation& made, const char* device)
{
    struct stat info {};
    if (::stat(device, &info) != 0 || !S_ISCHR(info.st_mode)) {
        made.skip = std::string(device) + " is no character device here";
        return;
    }
    made.target = device;
    made.names = {device};
}

void MakeNullDevice(const fs::path&, Situation& made) { MakeDevice(made, "/dev/null"); }

void MakeFullDevice(const fs::path&, Situation& made) { MakeDevice(made, "/dev/full"); }

const SaveCase kSaveCases[] = {
    {"a file mounted over another", &MakeMountedOverAnother, ""},
    {"a file mounted from a writable disk into a read-only one", &MakeMountedIntoAReadOnlyDisk, ""},
    {"a file on a read-only disk", &MakeOnAReadOnlyDisk, "Refused by the file: Read-only file system"},
    {"a file in an append-only folder", &MakeInAnAppendOnlyFolder, ""},
    {"a new file in an append-only folder", &MakeNewInAnAppendOnlyFolder,
     "Refused by the folder {folder}: Operation not permitted"},
    {"a disk with room but no file left to give", &MakeOnADiskWithoutAFileToGive, ""},
    {"a path a few characters short of the system's limit", &MakeDeepBelowThePathLimit, ""},
    {"another user's file everyone may write, in a sticky folder", &MakeOthersFileEveryoneMayWrite, ""},
    {"another user's file everyone may read, in a sticky folder", &MakeOthersFileEveryoneMayRead,
     "Refused by the file: Permission denied"},
    {"no descriptor left to the process", &MakeWithoutADescriptorLeft,
     "Not saved for want of resources: Too many open files"},
    {"a named pipe", &MakeNamedPipe, "Refused by the file: Not a regular file: a named pipe"},
    {"a socket", &MakeSocket, "Refused by the file: Not a regular file: a socket"},
    {"/dev/null", &MakeNullDevice, "Refused by the file: Not a regular file: a character device"},
    {"/dev/full", &MakeFullDevice, "Refused by the file: Not a regular file: a character device"},
};

// What a name holds, as far as a save may change it.
struct FileState {
    fs::file_type type = fs::file_type::none;
    uid_t owner = 0;
    mode_t mode = 0;
    std::string bytes;  // of a regular file
};

FileState StateOf(const fs::path& name)
{
    FileState state;
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return state;
    state.type = fs::status(name).type();
    state.owner = info.st_uid;
    state.mode = info.st_mode & 07777;
    if (state.type == fs::file_type::regular) {
        std::ifstream in(name, std::ios::binary);
        state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return state;
}

std::map<std::string, fs::file_type> ListingOf(const fs::path& folder)
{
    std::map<std::string, fs::file_type> listing;
    if (folder.empty()) return listing;
    for (const auto& entry : fs::directory_iterator(folder))
        listing[entry.path().filename().string()] = entry.symlink_status().type();
    return listing;
}

struct ChildSave {
    bool ended = false;  // within the deadline, by itself
    int status = -1;
    std::string told;
};

// The save made in a child process, which ends with 0 when it saved and tells why it did not.
ChildSave SaveInAChild(const Situation& made)
{
    const ChildWithDeadline::Outcome run = ChildWithDeadline::Run(
        [&made](std::string& told) {
            if (made.beforeTheSave && !made.beforeTheSave()) return kNoSuchSaver;
            WholeFileWriteFailure failure;
            if (WriteWholeFile(made.target.c_str(), [](CFile& file) {
                    file.Write(kModelSaved, sizeof kModelSaved - 1);
                }, &failure))
                return 0;
            told = failure.Describe().str();
            return 1;
        },
        kSaveDeadline);
    return {run.exitCode.has_value(), run.exitCode.value_or(-1), run.said};
}

std::string Told(const SaveCase& c, const Situation& made)
{
    std::string told = c.told;
    const std::string folder = "{folder}";
    if (const auto at = told.find(folder); at != std::string::npos)
        told.replace(at, folder.size(), made.folder.string());
    return told;
}

class WriteWholeFileFolderTest : public testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "afxfolderXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        ASSERT_EQ(::chmod(base.c_str(), 0755), 0) << "another user saves below it";
    }
    void TearDown() override
    {
        made.mounted.reset();
        made.disk.reset();
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    fs::path base;
    Situation made;
};

TEST_P(WriteWholeFileFolderTest, AFileTheUserMayWriteIsSavedAndARefusedSaveLeavesAllAsItWas)
{
    const SaveCase& c = GetParam();
    c.make(base, made);
    if (HasFatalFailure()) return;
    if (!made.skip.empty()) GTEST_SKIP() << made.skip;
    std::vector<FileState> before;
    for (const fs::path& name : made.names) before.push_back(StateOf(name));
    const auto listing = ListingOf(made.folder);

    const ChildSave save = SaveInAChild(made);
    if (save.status == kNoSuchSaver)
        GTEST_SKIP() << "the saver could not be made: user " << kSaver << " out of reach of " << made.folder
                     << ", or no limit on descriptors";
    ASSERT_TRUE(save.ended) << "the save did not end within " << kSaveDeadline.count() << " s";
    const bool saved = std::string(c.told).empty();
    EXPECT_EQ(save.status, saved ? 0 : 1);
    EXPECT_EQ(save.told, Told(c, made));

    for (std::size_t i = 0; i < made.names.size(); ++i) {
        SCOPED_TRACE(made.names[i]);
        const FileState after = StateOf(made.names[i]);
        EXPECT_EQ(after.type, before[i].type);
        EXPECT_EQ(after.owner, before[i].owner);
        EXPECT_EQ(after.mode, before[i].mode);
        EXPECT_EQ(after.bytes, saved ? std::string(kModelSaved) : before[i].bytes);
    }
    EXPECT_EQ(ListingOf(made.folder), listing) << "nothing left beside the file, nothing taken";
}

std::string CaseName(const testing::TestParamInfo<SaveCase>& info)
{
    std::string name;
    for (const char* at = info.param.what; *at != '\0'; ++at) {
        if (std::isalnum(static_cast<unsigned char>(*at)) != 0) name += *at;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteWholeFileFolderTest, testing::ValuesIn(kSaveCases), CaseName);

}  // namespace
