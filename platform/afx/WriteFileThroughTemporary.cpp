#include "WriteFileThroughTemporary.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CFile.h"
#include "FileIdentity.h"
#include "OwnedDescriptor.h"
#include "RegularFile.h"

namespace {

// Random letters in a new file's name, and names tried before the folder is taken to refuse.
constexpr int kUniqueLetters = 8;
constexpr int kNameAttempts = 100;
constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
// Until the new file has the target's owner and mode, no one else may open it: a reader let in
// by the target's group bits would keep reading what is written next, whoever owns it after.
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// The file that fills the temporary: errors name the path the caller asked for, which is what
// the user knows, not the temporary's name.
class TemporaryFile : public CFile {
public:
    TemporaryFile(int descriptor, const CString& shownName)
    {
        m_hFile = descriptor;
        m_strFileName = shownName;
    }
};

// A file with no write permission for anyone is read-only, also for the system's manager, whom
// the access check alone would let replace it. A refusal leaves the reason in errno: for what is
// no regular file, one that says what it is.
bool MayReplace(const CString& target, const struct stat& existing)
{
    if (const int reason = NotRegularFileReasonOf(existing.st_mode); reason != 0) {
        errno = reason;
        return false;
    }
    if ((existing.st_mode & kAnyWriteBit) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) == 0;
}

// Closes and removes the file the save made, keeping the reason the save failed for the caller.
void DiscardKeepingReason(CFile& file, int folder, const std::string& temporary)
{
    const int reason = errno;
    file.Abort();
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = reason;
}

TemporaryNameTails RandomTails()
{
    auto random = std::make_shared<std::mt19937>(std::random_device{}());
    return [random] {
        std::uniform_int_distribution<size_t> letter(0, sizeof(kNameLetters) - 2);
        std::string tail;
        for (int i = 0; i < kUniqueLetters; ++i) tail += kNameLetters[letter(*random)];
        return tail;
    };
}

// The longest name the folder holds; a target's name may use it all, which leaves no room for
// the suffix and tail unless the copied part of the name gives way.
size_t LongestNameIn(const CString& folder)
{
    const long longest = ::pathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

// The target's name within its folder.
std::string NameInFolder(const CString& target) { return target.Mid(target.ReverseFind('/') + 1).str(); }

// The new file's name within the target's folder.
std::string TemporaryName(const CString& target, const std::string& tail)
{
    std::string name = NameInFolder(target);
    const std::string added = kSavingSuffix + tail;
    const size_t longest = LongestNameIn(FolderOfPath(target));
    if (name.size() + added.size() > longest) name.resize(longest > added.size() ? longest - added.size() : 0);
    return name + added;
}

// Created exclusively and without following a link, so that whatever is already there under
// the name, a symbolic link above all, is never opened; another tail keeps a planted name from
// blocking the save.
int CreateExclusive(int folder, const CString& target, mode_t mode, const TemporaryNameTails& tails,
                    std::string& created)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(target, tails());
        const int descriptor =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            created = name;
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;  // errno is EEXIST: every name tried was taken
}

// The owner goes first, because a change of owner clears the set-id bits that the mode then
// restores. Only the system's manager may give a file away; anyone else keeps the file as the
// system made it, which for the file's own owner is the same.
bool TakeOver(int descriptor, const struct stat& existing)
{
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
        (void)::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
    }
    return ::fchmod(descriptor, existing.st_mode & kPermissionBits) == 0;
}

// The rename reaches the disk only with the folder. The file is in place by now whatever the
// outcome, so a failure here is not the save's.
void SyncFolder(int folder)
{
    const int descriptor = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    (void)::fsync(descriptor);
    ::close(descriptor);
}

// A folder that takes new names but lets none go (append-only, chattr +a) would keep a new file
// it refuses to rename over the target, and could not have it removed again. A file system that
// does not tell is taken to have no such folder.
bool KeepsEveryName(int folder)
{
    struct statx attributes {};
    return ::statx(folder, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &attributes) == 0 &&
           (attributes.stx_attributes & STATX_ATTR_APPEND) != 0;
}

// Where the folder will not take a new file in the target's place, but the target itself may
// still be written over: it refused to make the new file (its permissions, a disk without a file
// to give, a folder on a read-only disk with the target mounted from another), or to put it over
// the target (a sticky folder and another user's file, a file mounted over another, another disk).
bool WouldNotMake(int reason)
{
    return reason == EACCES || reason == EPERM || reason == EROFS || reason == ENOSPC || reason == EDQUOT;
}
bool WouldNotRename(int reason) { return reason == EACCES || reason == EPERM || reason == EBUSY || reason == EXDEV; }

}  // namespace

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write)
{
    return WriteFileThroughTemporary(path, write, RandomTails());
}

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               const TemporaryNameTails& tails)
{
    TemporaryWriteOutcome outcome;
    return WriteFileThroughTemporary(path, write, tails, outcome);
}

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               TemporaryWriteOutcome& outcome)
{
    return WriteFileThroughTemporary(path, write, RandomTails(), outcome);
}

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               const TemporaryNameTails& tails, TemporaryWriteOutcome& outcome)
{
    using Stop = TemporaryWriteOutcome::Stop;
    const auto stopped = [&outcome](Stop stop) {
        outcome.stop = stop;
        return false;
    };
    outcome.target = path;
    outcome.folder = FolderOfPath(path);
    if (path.IsEmpty()) {
        errno = ENOENT;
        return stopped(Stop::kByFile);
    }
    CString target = path;
    if (!FollowLinks(target)) return stopped(Stop::kByFile);
    outcome.target = target;
    outcome.folder = FolderOfPath(target);
    struct stat existing {};
    const bool exists = ::stat(target, &existing) == 0;
    if (!exists && errno != ENOENT) return stopped(Stop::kByFolder);
    if (exists && !MayReplace(target, existing)) return stopped(Stop::kByFile);
    // What the folder refuses, the target written in place may still take.
    const auto refusedByFolder = [&](bool inPlaceMayFollow) {
        return stopped(exists && inPlaceMayFollow ? Stop::kOnlyInPlace : Stop::kByFolder);
    };

    // Held open while the save lasts: the new file is made, renamed and removed by its own name in
    // it, so that a target whose path comes near the system's limit on a path still leaves room
    // for the new file's longer name.
    const OwnedDescriptor folder(::open(outcome.folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) return stopped(Stop::kByFolder);
    if (KeepsEveryName(folder.Get())) {
        errno = EPERM;  // what its rename and removal would answer
        return refusedByFolder(true);
    }
    std::string temporary;
    const int descriptor =
        CreateExclusive(folder.Get(), target, exists ? kPrivateMode : kNewFileMode, tails, temporary);
    if (descriptor < 0) return refusedByFolder(WouldNotMake(errno));
    TemporaryFile file(descriptor, path);
    if (exists && !TakeOver(descriptor, existing)) {
        DiscardKeepingReason(file, folder.Get(), temporary);
        return stopped(Stop::kByFolder);
    }
    try {
        write(file);
        file.Flush();
        file.Close();
    } catch (...) {
        file.Abort();
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        throw;
    }
    if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), NameInFolder(target).c_str()) != 0) {
        DiscardKeepingReason(file, folder.Get(), temporary);
        return refusedByFolder(WouldNotRename(errno));
    }
    SyncFolder(folder.Get());
    outcome.stop = Stop::kWritten;
    return true;
}
