#pragma once
// Conversions between the kernel's 8-bit text and the UTF-16 text of the automation boundary.
// 8-bit text is read as UTF-8; a byte that does not start a well-formed UTF-8 sequence is taken
// as a Latin-1 character, because names in older model files are 8-bit Windows text and should
// arrive readable rather than as replacement characters. UTF-16 text is written as UTF-8; an
// unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

#include "Bstr.h"

std::u16string Utf16FromUtf8(std::string_view text);
// The bytes of the character that starts at text[pos] as Utf16FromUtf8 reads it: a well-formed
// sequence's length, else 1 for a byte taken as Latin-1; 0 at or past the end. Code that counts
// or cuts shown text goes by this, so that it counts what is shown.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos);
std::string Utf8FromUtf16(std::u16string_view text);

// A new BSTR holding text; null for null text or when memory runs out.
BSTR BstrFromString(const char* text);
// The whole string as UTF-8 (embedded NULs included); empty for a null BSTR.
std::string StringFromBstr(BSTR bstr);
