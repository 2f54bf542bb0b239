/*
 * Turns the cause number of an archive failure into a fixed English sentence, which
 * GetErrorMessage cuts to the caller's buffer through CopyMessage. The file name is kept in the
 * exception but does not appear in the text.
 */
#include "CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

LPCSTR CauseText(int cause)
{
    switch (cause) {
    case CArchiveException::none: return "No error occurred.";
    case CArchiveException::readOnly: return "Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile: return "Unexpected end of file while reading an archive.";
    case CArchiveException::writeOnly: return "Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return "Invalid file format: a stored reference is out of range.";
    case CArchiveException::badClass: return "Invalid file format: an unexpected object class.";
    case CArchiveException::badSchema: return "Invalid file format: an unsupported object version.";
    // Takes genericException as well as any number outside the enumeration.
    default: return "An unexpected error occurred while reading or writing an archive.";
    }
}

}  // namespace

// A null file name is stored as an empty string.
CArchiveException::CArchiveException(int cause, LPCSTR fileName)
    : m_cause(cause), m_strFileName(fileName ? fileName : "")
{
}

BOOL CArchiveException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    return CopyMessage(CauseText(m_cause), buffer, maxLength);
}
