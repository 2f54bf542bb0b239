#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kNotRegularFileText[] = "Not a regular file";

const char* KindName(int reason)
{
    switch (reason) {
    case kNamedPipe: return "a named pipe";
    case kCharacterDevice: return "a character device";
    case kBlockDevice: return "a block device";
    case kSocket: return "a socket";
    default: return nullptr;
    }
}

// Closes a descriptor that is not kept, leaving the reason it was refused in errno.
int Refuse(int descriptor, int reason)
{
    ::close(descriptor);
    errno = reason;
    return -1;
}

}  // namespace

int NotRegularFileReasonOf(mode_t mode)
{
    if (S_ISREG(mode)) return 0;
    if (S_ISDIR(mode)) return EISDIR;
    if (S_ISFIFO(mode)) return kNamedPipe;
    if (S_ISCHR(mode)) return kCharacterDevice;
    if (S_ISBLK(mode)) return kBlockDevice;
    if (S_ISSOCK(mode)) return kSocket;
    return kNotRegularFile;
}

CString ReasonText(int reason)
{
    if (reason < kNotRegularFile) return std::strerror(reason);
    const char* kind = KindName(reason);
    return kind == nullptr ? CString(kNotRegularFileText) : CString(kNotRegularFileText) + ": " + kind;
}

int OpenRegularFile(const char* path, int flags, mode_t createMode)
{
    // A pipe opened for writing without a reader is refused by the system (ENXIO) rather than
    // waited on; it is told as what it is below all the same, where the kind can be learnt.
    const int descriptor = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, createMode);
    if (descriptor < 0) {
        const int reason = errno;
        struct stat named {};
        const int kind = reason == ENXIO && ::stat(path, &named) == 0 ? NotRegularFileReasonOf(named.st_mode) : 0;
        errno = kind != 0 ? kind : reason;
        return -1;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) return Refuse(descriptor, errno);
    if (const int reason = NotRegularFileReasonOf(opened.st_mode); reason != 0) return Refuse(descriptor, reason);
    const int status = ::fcntl(descriptor, F_GETFL);
    if (status < 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) return Refuse(descriptor, errno);
    return descriptor;
}

bool OpensAsRegularFile(const char* path)
{
    const int descriptor = OpenRegularFile(path, O_RDONLY);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}
