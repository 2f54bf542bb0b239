#include "WriteWholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CMemFile.h"
#include "WriteFileThroughTemporary.h"

namespace {

// Closes the descriptor however the write in place ends, keeping the reason it failed.
class InPlaceDescriptor {
public:
    explicit InPlaceDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~InPlaceDescriptor()
    {
        const int reason = errno;
        if (m_descriptor >= 0) ::close(m_descriptor);
        errno = reason;
    }
    InPlaceDescriptor(const InPlaceDescriptor&) = delete;
    InPlaceDescriptor& operator=(const InPlaceDescriptor&) = delete;
    int Get() const { return m_descriptor; }
    // The close's own failure is the write's: a file system may report a lost write only here.
    bool Close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int m_descriptor;
};

bool WriteAllAt(int descriptor, const std::vector<BYTE>& bytes, bool& anyWritten)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        anyWritten = true;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The new contents go over the old from the start, and only then is the old tail cut off:
// a disk that fills up meets the write inside the old file's own blocks, where it rarely can.
bool WriteInPlace(const CString& target, const std::vector<BYTE>& bytes, WholeFileWriteFailure& failure)
{
    failure.refuser = WholeFileWriteFailure::Refuser::kFile;
    InPlaceDescriptor file(::open(target, O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.Get() < 0) return false;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    bool touched = false;  // once anything is written or cut, the old contents are gone
    if (!WriteAllAt(file.Get(), bytes, touched)) {
        failure.damaged = touched;
        return false;
    }
    touched = touched || static_cast<off_t>(bytes.size()) != info.st_size;
    if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(file.Get()) != 0 || !file.Close()) {
        failure.damaged = touched;
        return false;
    }
    return true;
}

}  // namespace

CString WholeFileWriteFailure::Describe() const
{
    const CString why = std::strerror(reason);
    if (refuser == Refuser::kFolder) return "Refused by the folder " + folder + ": " + why;
    if (damaged) return "The file was written only in part and may be damaged: " + why;
    return "Refused by the file: " + why;
}

bool WriteWholeFile(const CString& path, const std::function<void(CFile&)>& write, WholeFileWriteFailure* failure)
{
    WholeFileWriteFailure local;
    WholeFileWriteFailure& told = failure != nullptr ? *failure : local;
    told = WholeFileWriteFailure();
    TemporaryWriteOutcome outcome;
    if (WriteFileThroughTemporary(path, write, outcome)) return true;
    told.reason = errno;
    told.folder = outcome.folder;
    if (outcome.stop != TemporaryWriteOutcome::Stop::kNoNewFile) {
        told.refuser = outcome.stop == TemporaryWriteOutcome::Stop::kByFolder ? WholeFileWriteFailure::Refuser::kFolder
                                                                              : WholeFileWriteFailure::Refuser::kFile;
        return false;
    }
    CMemFile contents;
    write(contents);
    const std::vector<BYTE> bytes = contents.Detach();
    if (WriteInPlace(outcome.target, bytes, told)) return true;
    told.reason = errno;
    return false;
}
