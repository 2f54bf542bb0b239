/*
 * Maps open flags and seek origins to POSIX and owns one descriptor, m_hFile, from Open until
 * Close, Abort or the destructor. Read and Write repeat the system call until the whole count is
 * done, so a short Read means the end of the file. ThrowErrno reports whatever errno holds, so it
 * has to follow the failed call directly.
 */
#include "CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CFileException.h"
#include "RegularFile.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

constexpr UINT kAccessMask = CFile::modeRead | CFile::modeWrite | CFile::modeReadWrite;
constexpr mode_t kCreateMode = 0666;  // narrowed by the umask

int PosixFlags(UINT openFlags)
{
    // Keeps the descriptor from being inherited by a program started through exec.
    int flags = O_CLOEXEC;
    switch (openFlags & kAccessMask) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    // Any other combination of access bits opens read-only.
    default: flags |= O_RDONLY; break;
    }
    if (openFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & CFile::modeNoTruncate)) flags |= O_TRUNC;
    }
    return flags;
}

int PosixWhence(UINT from)
{
    switch (from) {
    case CFile::begin: return SEEK_SET;
    case CFile::current: return SEEK_CUR;
    case CFile::end: return SEEK_END;
    default: throw CFileException(CFileException::badSeek, EINVAL);
    }
}

}  // namespace

CFile::CFile(LPCSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile()
{
    if (m_hFile != hFileNull) ::close(m_hFile);
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    // Closes a file that is still open, ignoring a close error. When opening then fails, the
    // object stays closed but carries the new name.
    Abort();
    m_strFileName = fileName ? fileName : "";
    int fd = fileName ? OpenRegularFile(fileName, PosixFlags(openFlags), kCreateMode) : -1;
    if (fd < 0) {
        // With a null name no system call was made and errno would be stale, so ENOENT stands in.
        int osError = fileName ? errno : ENOENT;
        if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(m_hFile, out + done, count - done);
        // A signal interrupted the call before any byte was transferred, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno();
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    const auto* in = static_cast<const BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_hFile, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno();
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    CheckOpen();
    off_t pos = ::lseek(m_hFile, static_cast<off_t>(offset), PosixWhence(from));
    if (pos < 0) ThrowErrno();
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0) ThrowErrno();
    return static_cast<ULONGLONG>(info.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0) ThrowErrno();
    return static_cast<ULONGLONG>(pos);
}

void CFile::SetLength(ULONGLONG newLength)
{
    CheckOpen();
    if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) ThrowErrno();
}

void CFile::Flush()
{
    CheckOpen();
    // fsync answers EINVAL for descriptors that cannot be synchronised, such as pipes; that does
    // not count as a failure.
    if (::fsync(m_hFile) != 0 && errno != EINVAL) ThrowErrno();
}

void CFile::Close()
{
    if (m_hFile == hFileNull) return;
    int fd = m_hFile;
    // Cleared first, so that after a failed close the destructor does not close the number again,
    // which another file may have received by then.
    m_hFile = hFileNull;
    if (::close(fd) != 0) ThrowErrno();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) ::close(m_hFile);
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const
{
    CString path = GetFilePath();
    // "/a/b.txt" has its last slash at 2, so Mid(3) gives "b.txt". Without a slash, -1 + 1 = 0
    // keeps the whole path.
    return path.Mid(path.ReverseFind('/') + 1);
}

void CFile::ThrowErrno() const { CFileException::ThrowOsError(errno, m_strFileName); }

void CFile::CheckOpen() const
{
    if (m_hFile == hFileNull) throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
}
