#pragma once
// Base of the platform's exceptions. Kernel code throws exceptions either by value or as
// heap objects by pointer; a handler of the pointer form calls Delete(). The platform's own
// CFileException and CArchiveException are thrown by value: never Delete() one caught by
// reference.
#include "CObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    ~CException() override = default;

    // Copies the text of the error, at most maxLength-1 characters and a NUL.
    virtual BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;
    virtual int ReportError(UINT type = 0, UINT messageId = 0) const;
    void Delete() { delete this; }

protected:
    // Copies text as GetErrorMessage promises: at most maxLength-1 characters and a NUL.
    static BOOL CopyMessage(LPCSTR text, char* buffer, UINT maxLength);
};
