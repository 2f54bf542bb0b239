#pragma once
// String results of COM methods. The control is built twice from one source:
//   build A (BRENVIX_STRINGS_BSTR=1) hands out a BSTR that the caller owns and frees;
//   build B copies the text with its NUL into a caller buffer that comes without a length.
// A method declares its out-parameter as COM_STRING_OUT and ends with ReturnString (or
// ReplaceString); overloading on the out-type picks the convention, so this library is
// compiled once and only the including target carries the setting.
#include "Bstr.h"
#include "HResult.h"

#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
using COM_STRING_OUT = BSTR*;
#else
using COM_STRING_OUT = char*;
#endif

// A null text counts as the empty string. A null out-parameter gives DISP_E_PARAMNOTOPTIONAL,
// the kernel's answer to every null out-pointer. The texts are names read from model files:
// build A reads them as BstrFromModelText does (TextConversion.h), build B hands the bytes on.

// Build A, new string: *out receives a new BSTR; whatever *out held is overwritten, not freed.
// E_OUTOFMEMORY leaves *out null.
HRESULT ReturnString(const char* text, BSTR* out);
// Build A, reallocating: *out holds null or a BSTR the caller owns, which is freed and
// replaced. E_OUTOFMEMORY leaves *out as it was.
HRESULT ReplaceString(const char* text, BSTR* out);

// Build B: the text and its NUL are copied into out, which the caller sized.
HRESULT ReturnString(const char* text, char* out);
inline HRESULT ReplaceString(const char* text, char* out) { return ReturnString(text, out); }
