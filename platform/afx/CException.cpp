/*
 * Gives the base exception an empty message, reports errors on stderr and supplies a bounded text
 * copy for derived classes.
 */
#include "CException.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    if (buffer != nullptr && maxLength > 0) buffer[0] = '\0';
    return FALSE;
}

int CException::ReportError(UINT, UINT) const
{
    char text[512];
    if (GetErrorMessage(text, sizeof text)) std::fprintf(stderr, "%s\n", text);
    return 0;
}

BOOL CException::CopyMessage(LPCSTR text, char* buffer, UINT maxLength)
{
    if (buffer == nullptr || maxLength == 0) return FALSE;
    // Keeps one byte for the NUL: with maxLength 4, "abcdef" becomes "abc".
    size_t n = std::min<size_t>(std::strlen(text), maxLength - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return TRUE;
}
