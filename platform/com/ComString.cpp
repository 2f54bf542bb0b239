/*
 * Hands text out either as a newly allocated BSTR or as bytes in the caller's buffer.
 */
#include "ComString.h"

#include <cstring>

#include "TextConversion.h"

namespace {

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

HRESULT ReturnString(const char* text, BSTR* out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *out = BstrFromModelText(TextOrEmpty(text));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReplaceString(const char* text, BSTR* out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    // The copy is made before the old string is freed, which is what keeps *out valid when
    // allocation fails.
    BSTR copy = BstrFromModelText(TextOrEmpty(text));
    if (copy == nullptr) return E_OUTOFMEMORY;
    SysFreeString(*out);
    *out = copy;
    return S_OK;
}

HRESULT ReturnString(const char* text, char* out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    const char* source = TextOrEmpty(text);
    // The + 1 takes the NUL along: "abc" writes four bytes, a null text one.
    std::memcpy(out, source, std::strlen(source) + 1);
    return S_OK;
}
