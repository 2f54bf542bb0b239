#include "CException.h"

#include <cstdio>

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
