/*
 * Checks the conversions between UTF-8 bytes, UTF-16 text and BSTRs, above all for input that is
 * not well formed. Utf16FromUtf8 reads ill-formed bytes as Latin-1, while BstrFromString turns
 * each such byte into the lone low surrogate 0xDC00 plus the byte, so that StringFromBstr can give
 * back the same bytes. Utf8FromUtf16 undoes that mapping too and writes U+FFFD for other unpaired
 * surrogates.
 */
#include <gtest/gtest.h>

#include "TextConversion.h"

namespace {

struct RoundTrip {
    std::string utf8;
    std::u16string utf16;
};

// The last row joins code points at the edges of the UTF-8 lengths, such as 0x7F and 0x80, or
// 0x7FF and 0x800. The row with a NUL inside needs explicit lengths, or both strings would end at
// it.
const RoundTrip kRoundTrips[] = {
    {"", u""},
    {"Component0", u"Component0"},
    {"\xC3\xA4", u"\u00e4"},
    {"\xE2\x82\xAC", u"\u20ac"},
    {"\xF0\x9F\x98\x80", u"\U0001F600"},
    {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u007f\u0080\u07ff\u0800\uffff\U0010FFFF"},
};

TEST(TextConversion, WellFormedTextRoundTrips)
{
    for (const RoundTrip& c : kRoundTrips) {
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(TextConversion, IllFormedBytesAreReadAsLatin1)
{
    // Each byte becomes the character of the same number: the overlong C0 AF gives U+00C0 U+00AF
    // and never a slash.
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"Schnitt \xE4", u"Schnitt \u00e4"},        // a Windows-1252 name
        {"\xC3", u"\u00c3"},                        // truncated sequence
        {"\xC3(", u"\u00c3("},                      // continuation missing
        {"\xC0\xAF", u"\u00c0\u00af"},              // overlong
        {"\xED\xA0\x80", u"\u00ed\u00a0\u0080"},    // encoded surrogate
        {"\xF4\x90\x80\x80", u"\u00f4\u0090\u0080\u0080"},  // beyond U+10FFFF
        {"\x80" "A", u"\u0080A"},                   // stray continuation
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
}

TEST(TextConversion, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::u16string loneHigh = {0xD83D, u'x'};
    // 0xDE00 lies above 0xDCFF, the highest unit that stands for a byte, so it can only be
    // replaced.
    const std::u16string loneLow = {u'x', 0xDE00};
    // Low before high is no pair, so each unit gets a replacement of its own.
    const std::u16string reversed = {0xDE00, 0xD83D};
    EXPECT_EQ(Utf8FromUtf16(loneHigh), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8FromUtf16(loneLow), "x\xEF\xBF\xBD");
    EXPECT_EQ(Utf8FromUtf16(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// One spelling of a name on each side of the boundary.
struct NameSpelling {
    const char* what;
    std::string bytes;
    std::u16string utf16;
};

// A file's name is bytes: whatever they are, they come back from the BSTR as they went in, and
// well-formed UTF-8 among them is read as the characters it encodes.
TEST(TextConversion, ANameComesBackFromItsBstrByteForByte)
{
    // Some literals are split, as in the one with 0x80 before b, because a hex escape would
    // otherwise take the b as another digit.
    const NameSpelling cases[] = {
        {"plain ASCII", "Models/Cube.glm", u"Models/Cube.glm"},
        {"a Latin-1 name", "caf\xE9.glm", u"caf\xDCE9.glm"},
        {"a lone continuation byte", "a\x80" "b", u"a\xDC80" "b"},
        {"a truncated sequence", "\xE2\x82", u"\xDCE2\xDC82"},
        {"a sequence cut by ASCII", "\xC3/", u"\xDCC3/"},
        {"an overlong '/'", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"an encoded surrogate", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"bytes that are never UTF-8", "\xFE\xFF", u"\xDCFE\xDCFF"},
        {"UTF-8 past U+FFFF", "\xF0\x9F\x98\x80 Gr\xC3\xBC\xC3\x9F" "e", u"\U0001F600 Gr\u00fc\u00dfe"},
        {"UTF-8 past U+FFFF, then a stray byte", "\xF0\x9F\x98\x80\xE9", u"\U0001F600\xDCE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BSTR b = BstrFromString(c.bytes.c_str());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::u16string(b, SysStringLen(b)), c.utf16);
        EXPECT_EQ(StringFromBstr(b), c.bytes);
        SysFreeString(b);
    }
}

// A host's unpaired surrogate: one that stands for a byte from 0x80 is that byte, and its name
// reads back as the same text; any other is U+FFFD, never a byte of ASCII (no NUL, no '/').
TEST(TextConversion, AHostsUnpairedSurrogateIsItsByteOrAReplacementCharacter)
{
    // Pairs have to be recognised first: D83D DCE9 is U+1F4E9, written F0 9F 93 A9, though DCE9
    // alone would be the byte E9.
    const NameSpelling cases[] = {
        {"the byte 0xE9", "caf\xE9", u"caf\xDCE9"},
        {"the bytes 0x80 and 0xFF", "\x80\xFF", u"\xDC80\xDCFF"},
        {"a high surrogate", "\xEF\xBF\xBD.glm", u"\xD83D.glm"},
        {"a pair, though its low half could stand for a byte", "\xF0\x9F\x93\xA9", u"\xD83D\xDCE9"},
        {"what would be a NUL", "a\xEF\xBF\xBD" "b", u"a\xDC00" "b"},
        {"what would be a '/'", "..\xEF\xBF\xBD" "etc", u"..\xDC2F" "etc"},
        {"a low surrogate past the escaped bytes", "\xEF\xBF\xBD", u"\xDD00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.bytes);
    }
    // The units become the bytes E9 80, a sequence cut short, so both are escaped again on the way
    // back.
    const std::u16string escaped = u"caf\xDCE9\xDC80";
    BSTR again = BstrFromString(Utf8FromUtf16(escaped).c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::u16string(again, SysStringLen(again)), escaped) << "the host's text reads back the same";
    SysFreeString(again);
}

TEST(TextConversion, BstrCarriesTextBothWays)
{
    BSTR b = BstrFromString("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"Gr\u00fc\u00dfe \U0001F600");
    EXPECT_EQ(StringFromBstr(b), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    SysFreeString(b);

    // A null BSTR counts as empty text, so reading one is not an error.
    EXPECT_EQ(BstrFromString(nullptr), nullptr);
    EXPECT_EQ(StringFromBstr(nullptr), "");
}

TEST(TextConversion, StringFromBstrUsesTheLengthNotTheTerminator)
{
    // Reading up to the first NUL would return only the a.
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR b = SysAllocStringLen(text, 3);
    EXPECT_EQ(StringFromBstr(b), std::string("a\0b", 3));
    SysFreeString(b);
}

}  // namespace
