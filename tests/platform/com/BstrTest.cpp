/*
 * Checks the memory layout and edge cases of the BSTR functions: a byte count sits in the four
 * bytes before the text, and a zero unit follows it. Strings are made by the allocation calls,
 * measured by the length calls or by reading the prefix directly, and freed by the test that made
 * them. Null is tried as source text, as the string itself and as the address of one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Bstr.h"

namespace {

// The string must not be null; memcpy fetches the count without reading the character storage
// through an integer pointer.
std::uint32_t PrefixBytes(BSTR b)
{
    std::uint32_t n;
    std::memcpy(&n, reinterpret_cast<const char*>(b) - 4, 4);
    return n;
}

TEST(Bstr, LengthPrefixHoldsByteCountAndTextIsTerminated)
{
    // The last text is three characters but four units, as U+1F600 takes a surrogate pair: length
    // 4, prefix 8, and 10 bytes compared.
    const char16_t* const texts[] = {u"", u"A", u"3DSection", u"\u00e4\u20ac\U0001F600"};
    for (const char16_t* text : texts) {
        const std::size_t n = std::char_traits<char16_t>::length(text);
        BSTR b = SysAllocString(text);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringLen(b), n);
        EXPECT_EQ(SysStringByteLen(b), 2 * n);
        EXPECT_EQ(PrefixBytes(b), 2 * n);
        EXPECT_EQ(std::memcmp(b, text, 2 * (n + 1)), 0);  // terminator included
        SysFreeString(b);
    }
}

TEST(Bstr, ExplicitLengthKeepsEmbeddedNuls)
{
    const char16_t text[] = {u'a', u'\0', u'b', u'\0', u'c'};
    BSTR b = SysAllocStringLen(text, 5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 5u);
    EXPECT_EQ(SysStringByteLen(b), 10u);
    EXPECT_EQ(b[4], u'c');
    EXPECT_EQ(b[5], u'\0');
    SysFreeString(b);
}

TEST(Bstr, NullTextWithLengthGivesZeroedString)
{
    BSTR b = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(b[i], u'\0');
    SysFreeString(b);
}

TEST(Bstr, NullStringIsEmpty)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, UnrepresentableLengthIsRefused)
{
    // The byte count of 2^31 characters does not fit the 32-bit prefix.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
}

TEST(Bstr, ReallocationReplacesAndFreesTheOldString)
{
    BSTR b = nullptr;
    ASSERT_TRUE(SysReAllocString(&b, u"first"));
    EXPECT_EQ(SysStringLen(b), 5u);
    ASSERT_TRUE(SysReAllocString(&b, b + 1));  // from its own text: copied before the free
    EXPECT_EQ(std::u16string(b), u"irst");
    // A null text here leaves an allocated empty string, whereas SysAllocString gives null for it.
    ASSERT_TRUE(SysReAllocString(&b, nullptr));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 0u);
    SysFreeString(b);
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

}  // namespace
