#include "WriteWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CMemFile.h"
#include "OwnedDescriptor.h"
#include "RegularFile.h"
#include "WriteInPlaceCalls.h"
#include "WriteFileThroughTemporary.h"

namespace {

WriteInPlaceCalls g_calls {&OpenRegularFile, &::fstat, &::pread,     &::pwrite,
                           &::fallocate,     &::fsync, &::ftruncate, &::close};

// Whether a file of that length reaches past the process's file size limit. A write, a
// reservation or a growth past it would end the process (SIGXFSZ, whose handling is the host's
// and is left to it) or, where the signal is ignored, break off part-way: a save that would go
// there is refused before it makes or touches any file.
bool PastTheFileSizeLimit(std::size_t length)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    return length > limit.rlim_cur;
}

// Writes size bytes at offset, however many calls it takes. done counts the bytes written, also
// when a call fails: a failed call has written none of its own.
bool WriteAt(int descriptor, const BYTE* bytes, std::size_t size, off_t offset, std::size_t& done)
{
    done = 0;
    while (done < size) {
        const ssize_t written =
            g_calls.positionedWrite(descriptor, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The whole file as it is now, to its end, whatever its size said.
bool ReadAll(int descriptor, std::size_t size, std::vector<BYTE>& bytes)
{
    bytes.assign(size + 1, 0);  // one more, to meet the end
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t read =
            g_calls.positionedRead(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return false;
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
    }
    bytes.resize(done);
    return true;
}

// The old contents, kept until the new ones are on the disk, and how much of them the write
// may have changed.
struct OldContents {
    std::vector<BYTE> bytes;
    std::size_t overwritten = 0;  // from the start of the file
    bool cut = false;             // the tail past the new length is gone
};

// Makes room for the new length before any old byte is written over: the blocks past the old end
// are reserved (where the file system cannot, the new tail written there alone grows the file,
// touching no old byte), and the new tail goes into them.
bool GrowPastTheOldEnd(int descriptor, const std::vector<BYTE>& bytes, std::size_t oldLength)
{
    const off_t missing = static_cast<off_t>(bytes.size() - oldLength);
    int reserved = 0;
    do {
        reserved = g_calls.reserve(descriptor, 0, static_cast<off_t>(oldLength), missing);
    } while (reserved != 0 && errno == EINTR);
    if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    std::size_t done = 0;
    return WriteAt(descriptor, bytes.data() + oldLength, bytes.size() - oldLength, static_cast<off_t>(oldLength),
                   done);
}

// The old length, and the old bytes wherever the write went, back on the disk.
bool PutBack(int descriptor, const OldContents& old)
{
    const std::size_t changed = old.cut ? old.bytes.size() : old.overwritten;
    std::size_t done = 0;
    return g_calls.resize(descriptor, static_cast<off_t>(old.bytes.size())) == 0 &&
           WriteAt(descriptor, old.bytes.data(), changed, 0, done) && g_calls.sync(descriptor) == 0;
}

// The new contents over the old, on the disk. A failure leaves the reason in errno and the file
// as it was, unless even putting the old contents back failed: then damaged is set.
bool WriteOver(int descriptor, const std::vector<BYTE>& bytes, OldContents& old, bool& damaged)
{
    const std::size_t oldLength = old.bytes.size();
    const std::size_t overlap = std::min(oldLength, bytes.size());
    if (bytes.size() > oldLength && !GrowPastTheOldEnd(descriptor, bytes, oldLength)) {
        const int reason = errno;
        damaged = g_calls.resize(descriptor, static_cast<off_t>(oldLength)) != 0;
        errno = reason;
        return false;
    }
    std::size_t done = 0;
    bool written = WriteAt(descriptor, bytes.data(), overlap, 0, done);
    old.overwritten = done;
    if (written && bytes.size() < oldLength) {
        written = g_calls.resize(descriptor, static_cast<off_t>(bytes.size())) == 0;
        old.cut = written;
    }
    // A sync that fails leaves unknown what of the write reached the disk, the cut included. What
    // the put-back mends is the file as the system holds it, which did go through the cut
    // (old.cut stays set): it puts the old length and every old byte back, and syncs again.
    if (written && g_calls.sync(descriptor) != 0) written = false;
    if (written) return true;
    const int reason = errno;
    damaged = !PutBack(descriptor, old);
    errno = reason;
    return false;
}

// The new contents go over the old from the start, once the file has room for them all, with
// the old contents kept in memory to be put back should the write fail.
bool WriteInPlace(const CString& target, const std::vector<BYTE>& bytes, WholeFileWriteFailure& failure)
{
    failure.refuser = WholeFileWriteFailure::Refuser::kFile;
    // Read as well as written: a file whose old bytes could not be kept is not written over.
    // Closed after the sync: once fsync has answered that the new contents are on the disk, and no
    // write follows it, a close that fails loses nothing of them, so it is not the save's failure.
    const OwnedDescriptor file(g_calls.open(target, O_RDWR | O_NOFOLLOW, 0), g_calls.close);
    if (file.Get() < 0) return false;
    struct stat info {};
    if (g_calls.status(file.Get(), &info) != 0) return false;
    OldContents old;
    if (!ReadAll(file.Get(), static_cast<std::size_t>(info.st_size), old.bytes)) return false;
    // Should the write fail, the old contents are written back: they must fit under the limit
    // as well.
    if (PastTheFileSizeLimit(std::max(bytes.size(), old.bytes.size()))) {
        errno = EFBIG;
        return false;
    }
    return WriteOver(file.Get(), bytes, old, failure.damaged);
}

// No descriptor left to the process or the system, or no memory: the file and its folder refused
// nothing.
bool ShortOfResources(int reason) { return reason == EMFILE || reason == ENFILE || reason == ENOMEM; }

// The contents into the new file, however many writes it takes.
void WriteContents(CFile& file, const std::vector<BYTE>& bytes)
{
    constexpr std::size_t kMostAtOnce = std::numeric_limits<UINT>::max();
    for (std::size_t done = 0; done < bytes.size(); done += kMostAtOnce) {
        file.Write(bytes.data() + done, static_cast<UINT>(std::min(kMostAtOnce, bytes.size() - done)));
    }
}

}  // namespace

WriteInPlaceCalls& CurrentWriteInPlaceCalls() { return g_calls; }

CString WholeFileWriteFailure::Describe() const
{
    const CString why = ReasonText(reason);
    if (refuser == Refuser::kFolder) return "Refused by the folder " + folder + ": " + why;
    if (refuser == Refuser::kResources) return "Not saved for want of resources: " + why;
    if (damaged) return "The file was written only in part and may be damaged: " + why;
    return "Refused by the file: " + why;
}

bool WriteWholeFile(const CString& path, const std::function<void(CFile&)>& write, WholeFileWriteFailure* failure)
{
    WholeFileWriteFailure local;
    WholeFileWriteFailure& told = failure != nullptr ? *failure : local;
    told = WholeFileWriteFailure();
    // Whole in memory first, so that a save too long for the process is refused before any file
    // is made or written.
    CMemFile contents;
    write(contents);
    const std::vector<BYTE> bytes = contents.Detach();
    if (PastTheFileSizeLimit(bytes.size())) {
        told.refuser = WholeFileWriteFailure::Refuser::kFile;
        told.reason = EFBIG;
        errno = EFBIG;
        return false;
    }
    TemporaryWriteOutcome outcome;
    const auto fill = [&bytes](CFile& file) { WriteContents(file, bytes); };
    if (WriteFileThroughTemporary(path, fill, outcome)) return true;
    told.reason = errno;
    told.folder = outcome.folder;
    if (outcome.stop == TemporaryWriteOutcome::Stop::kOnlyInPlace) {
        if (WriteInPlace(outcome.target, bytes, told)) return true;
        told.reason = errno;
    } else {
        told.refuser = outcome.stop == TemporaryWriteOutcome::Stop::kByFolder ? WholeFileWriteFailure::Refuser::kFolder
                                                                              : WholeFileWriteFailure::Refuser::kFile;
    }
    // The process's own shortage is no refusal of the folder's or the file's.
    if (ShortOfResources(told.reason) && !told.damaged) told.refuser = WholeFileWriteFailure::Refuser::kResources;
    errno = told.reason;
    return false;
}
