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
// the access check alone would let replace it. A refusal leaves the reason in errno.
bool MayReplace(const CString& target, const struct stat& existing)
{
    if (!S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if ((existing.st_mode & kAnyWriteBit) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) == 0;
}

// Closes and removes the file the save made, keeping the reason the save failed for the caller.
void DiscardKeepingReason(CFile& file, const CString& temporary)
{
    const int reason = errno;
    file.Abort();
    ::unlink(temporary);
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

CString TemporaryName(const CString& target, const std::string& tail)
{
    const CString folder = FolderOfPath(target);
    const int slash = target.ReverseFind('/');
    std::string name = target.Mid(slash + 1).str();
    const std::string added = kSavingSuffix + tail;
    const size_t longest = LongestNameIn(folder);
    if (name.size() + added.size() > longest) name.resize(longest > added.size() ? longest - added.size() : 0);
    return slash < 0 ? CString(name + added) : target.Left(slash + 1) + CString(name + added);
}

// Created exclusively and without following a link, so that whatever is already there under
// the name, a symbolic link above all, is never opened; another tail keeps a planted name from
// blocking the save.
int CreateExclusive(const CString& target, mode_t mode, const TemporaryNameTails& tails, CString& created)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const CString name = TemporaryName(target, tails());
        const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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
void SyncFolder(const CString& folder)
{
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    (void)::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write)
{
    return WriteFileThroughTemporary(path, write, RandomTails());
}

bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               const TemporaryNameTails& tails)
{
    if (path.IsEmpty()) {
        errno = ENOENT;
        return false;
    }
    CString target = path;
    if (!FollowLinks(target)) return false;
    struct stat existing {};
    const bool exists = ::stat(target, &existing) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !MayReplace(target, existing)) return false;

    CString temporary;
    const int descriptor = CreateExclusive(target, exists ? kPrivateMode : kNewFileMode, tails, temporary);
    if (descriptor < 0) return false;
    TemporaryFile file(descriptor, path);
    if (exists && !TakeOver(descriptor, existing)) {
        DiscardKeepingReason(file, temporary);
        return false;
    }
    try {
        write(file);
        file.Flush();
        file.Close();
    } catch (...) {
        file.Abort();
        ::unlink(temporary);
        throw;
    }
    if (::rename(temporary, target) != 0) {
        DiscardKeepingReason(file, temporary);
        return false;
    }
    SyncFolder(FolderOfPath(target));
    return true;
}
