#include "WriteFileThroughTemporary.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CFile.h"

namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int kMaxLinkHops = 40;
// Random letters in a new file's name, and names tried before the folder is taken to refuse.
constexpr int kUniqueLetters = 8;
constexpr int kNameAttempts = 100;
constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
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

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    if (slash < 0) return ".";
    return slash == 0 ? CString("/") : path.Left(slash);
}

bool ReadLink(const CString& path, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path, buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Replaces path by the file it names once every symbolic link at its end is followed; a link
// that points nowhere yet gives the path of the file the save creates. False when the links
// go round or cannot be read.
bool FollowLinks(CString& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target;
        if (!ReadLink(path, target)) return false;
        path = !target.empty() && target[0] == '/' ? CString(target) : FolderOf(path) + "/" + CString(target);
    }
    return false;
}

// A file with no write permission for anyone is read-only, also for the system's manager, whom
// the access check alone would let replace it.
bool MayReplace(const CString& target, const struct stat& existing)
{
    if (!S_ISREG(existing.st_mode)) return false;
    if ((existing.st_mode & kAnyWriteBit) == 0) return false;
    return ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) == 0;
}

// Created exclusively, so that whatever is already there under the name, a symbolic link
// above all, is never opened; the random tail keeps a planted name from blocking the save.
int CreateExclusive(const CString& target, mode_t mode, CString& created)
{
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<size_t> letter(0, sizeof(kNameLetters) - 2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        CString name = target + kSavingSuffix + ".";
        for (int i = 0; i < kUniqueLetters; ++i) name += kNameLetters[letter(random)];
        const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            created = name;
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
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
    if (path.IsEmpty()) return false;
    CString target = path;
    if (!FollowLinks(target)) return false;
    struct stat existing {};
    const bool exists = ::stat(target, &existing) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !MayReplace(target, existing)) return false;

    CString temporary;
    const int descriptor = CreateExclusive(target, exists ? existing.st_mode & kPermissionBits : kNewFileMode, temporary);
    if (descriptor < 0) return false;
    TemporaryFile file(descriptor, path);
    if (exists && !TakeOver(descriptor, existing)) {
        file.Abort();
        ::unlink(temporary);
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
        ::unlink(temporary);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
