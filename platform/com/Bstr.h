#pragma once
// Counted UTF-16 strings of the automation boundary. A BSTR points at the first character;
// the four bytes before it hold the length in bytes (without the terminator), and a NUL
// character follows the text, so a BSTR also reads as a terminated string unless the text
// holds NULs of its own. A null BSTR is the empty string.
#include "AfxTypes.h"

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A copy of the NUL-terminated text; null for null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// A string of length characters copied from text (NULs included); with null text the
// characters are zero. Null when memory runs out or the length cannot be represented.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Replaces *bstr by a copy of text and frees the old string. On failure *bstr is unchanged
// and the result is FALSE.
BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);
