#pragma once
// Conversions between the kernel's 8-bit text and the UTF-16 text of the automation boundary.
// Well-formed UTF-8 is always read as the characters it encodes. The two ways in differ only in
// what becomes of a byte that does not start a well-formed sequence:
// - Text read from a model file to be shown (a section's name) takes it as a Latin-1
//   character, because names in older model files are 8-bit Windows text and should arrive
//   readable rather than as replacement characters.
// - Everything else that crosses the boundary, above all a file's name, must come back as the
//   same bytes: on Linux a name is bytes and need not be UTF-8. Such a byte 0xXY becomes the
//   unpaired low surrogate U+DCXY (0x80 to 0xFF, so U+DC80 to U+DCFF), which no well-formed
//   text holds, and turns back into the byte on the way out.
// The way out writes UTF-16 as UTF-8, except that an unpaired U+DC80 to U+DCFF becomes its byte
// again. Any other unpaired surrogate (a high one, or a low one that would stand for an ASCII
// byte) becomes U+FFFD: it names no byte, and as ASCII it could add a '/' or a NUL that the
// text does not show. So any bytes come back out unchanged. A host's text comes out as the
// bytes it names and reads back the same, unless its escaped bytes happen to spell UTF-8
// (U+DCC3 U+DCA9 reads back as U+00E9) or it held another unpaired surrogate (U+FFFD).
#include <string>
#include <string_view>

#include "Bstr.h"

// Text read from a model file, to be shown: a stray byte is its Latin-1 character.
std::u16string Utf16FromUtf8(std::string_view text);
// The bytes of the character that starts at text[pos] as Utf16FromUtf8 reads it: a well-formed
// sequence's length, else 1 for a byte taken as Latin-1; 0 at or past the end. Code that counts
// or cuts shown text goes by this, so that it counts what is shown.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos);
// Bytes that must come back as they are (a file's name): a stray byte is U+DC80 to U+DCFF.
std::u16string Utf16FromBytes(std::string_view bytes);
std::string Utf8FromUtf16(std::u16string_view text);
// Text read from a model file as the UTF-8 of what it shows (a stray byte as its Latin-1
// character), for a message that also carries a file's name: the message crosses the boundary
// byte for byte, and a name's stray byte would otherwise arrive as U+DC80 to U+DCFF.
std::string Utf8FromModelText(std::string_view text);

// A new BSTR holding text as Utf16FromBytes reads it; null for null text or when memory runs
// out. The conversion a host uses for a path, and the control for the paths and messages it
// answers with.
BSTR BstrFromString(const char* text);
// A new BSTR holding text read from a model file, as Utf16FromUtf8 reads it; null as above.
BSTR BstrFromModelText(const char* text);
// The whole string as Utf8FromUtf16 writes it (embedded NULs included); empty for a null BSTR.
std::string StringFromBstr(BSTR bstr);
