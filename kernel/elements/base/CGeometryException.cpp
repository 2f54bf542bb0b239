/*
 * Fills and compares geometric failures; the constructors that take a text end in SetMessage,
 * which cuts it to an array inside the exception.
 */
#include "CGeometryException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGeometryException, CException)

CGeometryException::CGeometryException(LPCSTR message) { SetMessage(message); }

CGeometryException::CGeometryException(LPCSTR message, LPCSTR className, LPCSTR methodName)
    : CGeometryException(codeNone, message, className, methodName)
{
}

CGeometryException::CGeometryException(int code, LPCSTR message, LPCSTR className, LPCSTR methodName)
    : m_code(code), m_className(className), m_methodName(methodName)
{
    SetMessage(message);
}

void CGeometryException::SetMessage(LPCSTR message)
{
    // A text of 300 characters gives n = 255, so the terminator lands on index 255, the last
    // element.
    const size_t n = message == nullptr ? 0 : strnlen(message, kMaxMessage);
    if (n > 0) std::memcpy(m_message, message, n);
    m_message[n] = '\0';
}

BOOL CGeometryException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    CopyMessage(m_message, buffer, maxLength);
    return TRUE;
}

bool CGeometryException::IsSameAs(const CGeometryException* other) const
{
    // The optional number is left out too: failures that differ only in m_value count as the same.
    return other != nullptr && m_code == other->m_code && m_className == other->m_className &&
           m_methodName == other->m_methodName && m_note == other->m_note;
}
