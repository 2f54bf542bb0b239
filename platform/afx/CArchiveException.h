#pragma once
// Failure of the object stream. Thrown by value; catch as const CException& or
// const CArchiveException&.
#include "CException.h"
#include "CString.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,   // tried to write into an archive opened for loading
        endOfFile,  // the stream ended before the record did
        writeOnly,  // tried to read from an archive opened for storing
        badIndex,   // a reference to a number not assigned, or to the wrong kind of entry
        badClass,   // unknown class, over-long class name, or an object of an unexpected class
        badSchema,  // a non-versionable class stored with another schema
        generic = genericException
    };

    explicit CArchiveException(int cause = none, LPCSTR fileName = nullptr);

    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};
