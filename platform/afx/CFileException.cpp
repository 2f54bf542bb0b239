/*
 * Sorts POSIX errno values into a small set of causes and words each cause as an English sentence.
 * A failing operation calls ThrowOsError, which maps the number, builds the exception with both
 * codes and the file name, and throws it by value. No text is made at that point: GetErrorMessage
 * picks the format and fills in the name only when a handler asks for it.
 */
#include "CFileException.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// Each text names the file where %s stands.
LPCSTR CauseFormat(int cause)
{
    switch (cause) {
    case CFileException::none: return "No error occurred.";
    case CFileException::fileNotFound: return "%s was not found.";
    case CFileException::badPath: return "%s contains an invalid path.";
    case CFileException::tooManyOpenFiles: return "%s could not be opened because there are too many open files.";
    case CFileException::accessDenied: return "Access to %s was denied.";
    case CFileException::invalidFile: return "An invalid file handle was associated with %s.";
    case CFileException::removeCurrentDir: return "%s could not be removed because it is the current directory.";
    case CFileException::directoryFull: return "%s could not be created because the directory is full.";
    case CFileException::badSeek: return "Seek failed on %s.";
    case CFileException::hardIO: return "A hardware I/O error was reported while accessing %s.";
    case CFileException::sharingViolation: return "A sharing violation occurred while accessing %s.";
    case CFileException::lockViolation: return "A locking violation occurred while accessing %s.";
    case CFileException::diskFull: return "Disk full while accessing %s.";
    case CFileException::endOfFile: return "An attempt was made to access %s past its end.";
    // Takes generic and also a number outside the enum, since m_cause is a plain int that a caller
    // may set freely.
    default: return "An unexpected error occurred while accessing %s.";
    }
}

}  // namespace

// A null name is stored as an empty string, which GetErrorMessage later recognises.
CFileException::CFileException(int cause, LONG osError, LPCSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "")
{
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    CString text;
    // A missing name still gives a whole sentence: fileNotFound reads "an unnamed file was not
    // found." The text for none has no %s, and the surplus argument is then ignored.
    text.Format(CauseFormat(m_cause), m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
    return CopyMessage(text, buffer, maxLength);
}

// Several errno values share a cause, so the mapping cannot be reversed; m_lOsError keeps the
// exact number. EROFS and EEXIST, for example, both become accessDenied.
int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case ESPIPE:
    // EINVAL becomes badSeek whichever call set it, because only the number is known here.
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return generic;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCSTR fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}
