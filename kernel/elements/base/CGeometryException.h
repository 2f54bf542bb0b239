#pragma once
// The kernel's exception for geometric failures: a code, the message, the class and the
// operation that threw, a note and optionally one number that belongs to the failure.
//
// Thrown by value and caught by reference (`catch (const CGeometryException&)`); handlers that
// mark an element to blame rethrow with `throw;`, which keeps a derived exception intact.
#include "CException.h"
#include "CString.h"

class CGeometryException : public CException {
    DECLARE_DYNAMIC(CGeometryException)
public:
    static constexpr int kMaxMessage = 255;

    // Codes that callers test for; 0 means none given.
    enum Code : int {
        codeNone = 0,
        codeZeroLengthJointArc = 1,
        codePointOutsideGeodesic = 2,
        codeUnknownModelSchema = 4,
    };
    enum ValueKind : int { noValue = 0, hasValue = 1 };

    explicit CGeometryException(LPCSTR message);
    CGeometryException(LPCSTR message, LPCSTR className, LPCSTR methodName);
    CGeometryException(int code, LPCSTR message, LPCSTR className, LPCSTR methodName);
    CGeometryException(const CGeometryException&) = default;
    CGeometryException& operator=(const CGeometryException&) = default;
    ~CGeometryException() override = default;

    // Keeps the first kMaxMessage characters (a null text gives an empty message).
    void SetMessage(LPCSTR message);
    // Copies at most maxLength-1 characters and a NUL; a zero length writes nothing. The help
    // context is left untouched. Always TRUE: every geometric failure has a text.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
    // Same failure: equal codes and byte-wise equal class, method and note texts; messages
    // are not compared.
    virtual bool IsSameAs(const CGeometryException* other) const;

    void SetValue(double value)
    {
        m_valueKind = hasValue;
        m_value = value;
    }

    int GetCode() const { return m_code; }
    LPCSTR GetMessage() const { return m_message; }

    int m_code = codeNone;
    char m_message[kMaxMessage + 1] = {};
    CString m_className;
    CString m_methodName;
    CString m_note;
    int m_valueKind = noValue;
    double m_value = 0.0;
};
