#include "FileIdentity.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int kMaxLinkHops = 40;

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

// Where the file path names is, or would be made: its folders' links and ".." resolved as far
// as they exist, the rest as written. Empty when that cannot be worked out.
std::filesystem::path PlaceOf(CString path)
{
    if (!FollowLinks(path)) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.str(), error);
    if (error) return {};
    std::filesystem::path place = std::filesystem::weakly_canonical(absolute, error);
    return error ? std::filesystem::path() : place;
}

}  // namespace

CString FolderOfPath(const CString& path)
{
    const int slash = path.ReverseFind('/');
    if (slash < 0) return ".";
    return slash == 0 ? CString("/") : path.Left(slash);
}

bool FollowLinks(CString& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target;
        if (!ReadLink(path, target)) return false;
        path = !target.empty() && target[0] == '/' ? CString(target) : FolderOfPath(path) + "/" + CString(target);
    }
    errno = ELOOP;
    return false;
}

bool IsSameFile(const CString& a, const CString& b)
{
    if (a.IsEmpty() || b.IsEmpty()) return false;
    struct stat first {};
    struct stat second {};
    const bool firstExists = ::stat(a, &first) == 0;
    const bool secondExists = ::stat(b, &second) == 0;
    if (firstExists != secondExists) return false;
    if (firstExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const std::filesystem::path place = PlaceOf(a);
    return !place.empty() && place == PlaceOf(b);
}
