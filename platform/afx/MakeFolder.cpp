#include "MakeFolder.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

#include "RegularFile.h"

namespace {

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder that holds path: "/" for a top-level one, "." for a bare name.
std::string ParentOf(const std::string& path)
{
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
        return "/";
    const std::size_t slash = path.find_last_of('/', end);
    if (slash == std::string::npos)
        return ".";
    end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

bool Refuse(FolderRefusal* refusal, const std::string& folder, int reason)
{
    if (refusal != nullptr) {
        refusal->folder = folder.c_str();
        refusal->reason = reason;
    }
    errno = reason;
    return false;
}

}  // namespace

CString FolderRefusal::Describe() const { return folder + ": " + ReasonText(reason); }

bool MakeFolder(const CString& path, FolderRefusal* refusal)
{
    const std::string name = path.GetString();
    if (::mkdir(name.c_str(), 0777) == 0)
        return true;
    const int reason = errno;
    if (IsFolder(name))
        return true;
    // The name is taken by a file (or a link to nothing): that entry is what refuses.
    if (reason == EEXIST)
        return Refuse(refusal, name, ENOTDIR);
    return Refuse(refusal, ParentOf(name), reason);
}
