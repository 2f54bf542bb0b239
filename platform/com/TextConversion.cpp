/*
 * Text is converted one character at a time. On the way in, Utf16From asks DecodeUtf8 for the
 * sequence at its position and hands a byte that starts none to the function its caller passed;
 * that function is the whole difference between Utf16FromUtf8 and Utf16FromBytes. On the way out,
 * Utf8FromUtf16 undoes what EscapedByte did, so EscapedByte, IsEscapedByte and Utf8FromUtf16 must
 * agree on the range. The BSTR functions wrap these conversions.
 */
#include "TextConversion.h"

#include <limits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence that lead starts, 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could start nothing but overlong forms of ASCII, and
    // 0xF5 and up because they would encode values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the sequence at text[pos]; returns its length, or 0 when it is not well formed
// (truncated, overlong, a surrogate or beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t n = SequenceLength(lead);
    // Must come before the loop, which reads text[pos + i] unchecked.
    if (n == 0 || pos + n > text.size()) return 0;
    constexpr unsigned char kLeadMasks[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    cp = lead & kLeadMasks[n];
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) return 0;
        // Each continuation byte adds six bits: for C3 A9, cp starts as 0x03, is shifted to 0xC0
        // and becomes 0xE9 with the low bits 0x29.
        cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The lead byte does not rule these out: E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives
    // 0x110000.
    if (cp < kMinForLength[n] || cp > kMaxCodePoint) return 0;
    // ED B2 80 would decode to U+DC80, the unit EscapedByte makes for a stray 0x80, and would come
    // back as one byte instead of three.
    if (cp >= kSurrogateFirst && cp <= kSurrogateLast) return 0;
    return n;
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < kSupplementaryFirst) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The remaining 20 bits are split in two halves: U+1F600 leaves 0xF600, whose upper part 0x3D
    // gives D83D and lower part 0x200 gives DE00.
    cp -= kSupplementaryFirst;
    out.push_back(static_cast<char16_t>(kSurrogateFirst + (cp >> 10)));
    out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (cp & 0x3FF)));
}

// Does not check for surrogates: Utf8FromUtf16 has to sort them out before it calls.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < kSupplementaryFirst) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t c) { return c >= kSurrogateFirst && c < kLowSurrogateFirst; }
bool IsLowSurrogate(char32_t c) { return c >= kLowSurrogateFirst && c <= kSurrogateLast; }

char16_t LatinOneCharacter(unsigned char byte) { return byte; }

// Only bytes from 0x80 can be stray: ASCII is always well formed, so no escape stands for it.
char16_t EscapedByte(unsigned char byte) { return static_cast<char16_t>(kLowSurrogateFirst + byte); }

bool IsEscapedByte(char32_t c) { return c >= kLowSurrogateFirst + 0x80 && c <= kLowSurrogateFirst + 0xFF; }

// text read as UTF-8, each byte that does not start a well-formed sequence given by stray.
std::u16string Utf16From(std::string_view text, char16_t (*stray)(unsigned char))
{
    std::u16string out;
    // Enough for any input: a stray byte gives one unit, and even a four-byte sequence gives just
    // two.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(text, pos, cp);
        if (n == 0) {
            out.push_back(stray(static_cast<unsigned char>(text[pos])));
            // One byte is skipped, not the length the lead promised, so that what follows is still
            // read: in E2 82 41 the first two bytes are stray and the 'A' survives.
            ++pos;
        } else {
            AppendUtf16(out, cp);
            pos += n;
        }
    }
    return out;
}

BSTR BstrOf(const std::u16string& wide)
{
    // SysAllocStringLen takes a UINT; a longer size would be cut by the cast.
    if (wide.size() > std::numeric_limits<UINT>::max()) return nullptr;
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return 0;
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, pos, cp);
    return n == 0 ? 1 : n;
}

std::u16string Utf16FromUtf8(std::string_view text) { return Utf16From(text, LatinOneCharacter); }

// Utf16FromUtf8 leaves no unpaired surrogate, so the way out finds no escape to undo: a stray E9
// becomes U+00E9 and then C3 A9.
std::string Utf8FromModelText(std::string_view text) { return Utf8FromUtf16(Utf16FromUtf8(text)); }

std::u16string Utf16FromBytes(std::string_view bytes) { return Utf16From(bytes, EscapedByte); }

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Both halves are consumed here, so that the low one is not taken for an escaped byte
            // on the next turn: D83D DC80 is U+1F480, not a stray 0x80.
            const char32_t low = text[++i];
            AppendUtf8(out, kSupplementaryFirst + ((c - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        } else if (IsEscapedByte(c)) {
            out.push_back(static_cast<char>(c - kLowSurrogateFirst));
        } else if (c >= kSurrogateFirst && c <= kSurrogateLast) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

BSTR BstrFromString(const char* text)
{
    if (text == nullptr) return nullptr;
    return BstrOf(Utf16FromBytes(text));
}

BSTR BstrFromModelText(const char* text)
{
    if (text == nullptr) return nullptr;
    return BstrOf(Utf16FromUtf8(text));
}

std::string StringFromBstr(BSTR bstr)
{
    // The length comes from the BSTR and not from a terminator, which is what keeps embedded NULs.
    return Utf8FromUtf16(std::u16string_view(bstr == nullptr ? u"" : bstr, SysStringLen(bstr)));
}
