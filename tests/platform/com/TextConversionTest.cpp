#include <gtest/gtest.h>

#include "TextConversion.h"

namespace {

struct RoundTrip {
    std::string utf8;
    std::u16string utf16;
};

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
    const std::u16string loneLow = {u'x', 0xDE00};
    const std::u16string reversed = {0xDE00, 0xD83D};
    EXPECT_EQ(Utf8FromUtf16(loneHigh), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8FromUtf16(loneLow), "x\xEF\xBF\xBD");
    EXPECT_EQ(Utf8FromUtf16(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextConversion, BstrCarriesTextBothWays)
{
    BSTR b = BstrFromString("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"Gr\u00fc\u00dfe \U0001F600");
    EXPECT_EQ(StringFromBstr(b), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    SysFreeString(b);

    EXPECT_EQ(BstrFromString(nullptr), nullptr);
    EXPECT_EQ(StringFromBstr(nullptr), "");
}

TEST(TextConversion, StringFromBstrUsesTheLengthNotTheTerminator)
{
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR b = SysAllocStringLen(text, 3);
    EXPECT_EQ(StringFromBstr(b), std::string("a\0b", 3));
    SysFreeString(b);
}

}  // namespace
