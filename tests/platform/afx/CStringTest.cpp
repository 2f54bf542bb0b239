/*
 * Pins down the string class at its edges: slices and searches with arguments out of range,
 * comparison and case changes, formatting of long results, and direct writes into the buffer. The
 * tests are independent, and each builds its own strings.
 */
#include <gtest/gtest.h>

#include "CString.h"

namespace {

TEST(CString, SlicesClampOutOfRangeArguments)
{
    const CString s("Hello, world");
    struct Case {
        CString got;
        const char* expected;
    };
    // The text has 12 characters. A negative start counts as 0 and leaves the count alone, so
    // Mid(-3, 2) gives "He"; Mid(10, 99) is cut to the two characters left.
    const Case cases[] = {
        {s.Left(5), "Hello"},    {s.Left(-1), ""},         {s.Left(99), "Hello, world"},
        {s.Mid(7), "world"},     {s.Mid(7, 3), "wor"},     {s.Mid(-3, 2), "He"},
        {s.Mid(50), ""},         {s.Mid(10, 99), "ld"},    {s.Right(5), "world"},
        {s.Right(0), ""},        {s.Right(99), "Hello, world"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.expected);
}

TEST(CString, FindAndReverseFind)
{
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 99), -1);
    // A negative start finds nothing; unlike in Mid, it is not moved up to 0.
    EXPECT_EQ(s.Find('.', -1), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(CString().Find(""), 0);
}

TEST(CString, ComparisonConcatenationAndCase)
{
    CString a("abc");
    CString b = a + "DEF" + 'g';
    EXPECT_EQ(b, "abcDEFg");
    EXPECT_EQ("abcDEFg", b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE("abd" > a);
    EXPECT_EQ(b.CompareNoCase("ABCdefG"), 0);
    EXPECT_LT(a.Compare("abd"), 0);
    b.MakeUpper();
    EXPECT_EQ(b, "ABCDEFG");
    b.MakeLower();
    EXPECT_EQ(b, "abcdefg");
    // The right side is built as "-abc" before a changes, which gives "abc-abc".
    a += CString("-") + a;
    EXPECT_EQ(a, "abc-abc");
    EXPECT_EQ(a.GetLength(), 7);
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_STREQ(static_cast<const char*>(CString(static_cast<const char*>(nullptr))), "");
}

TEST(CString, FormatHandlesLongResults)
{
    CString s;
    s.Format("%s=%d;%.3f", "x", 42, 0.5);
    EXPECT_EQ(s, "x=42;0.500");
    CString longText(std::string(5000, 'q'));
    s.Format("[%s]", longText.GetString());
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s.Right(2), "q]");
}

TEST(CString, BufferAccessAndEditing)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    // GetBuffer(10) leaves room for ten characters and a terminator, hence 11. ReleaseBuffer
    // without an argument then takes the length from the terminator, here 2.
    std::snprintf(p, 11, "%s", "xy");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "xy");
    // The first two characters keep "xy", so only positions 2 and 3 need filling.
    p = s.GetBufferSetLength(4);
    p[2] = 'z';
    p[3] = 'w';
    s.ReleaseBuffer(99);  // clamped to the buffer
    EXPECT_EQ(s, "xyzw");
    EXPECT_EQ(s.Replace('z', 'Z'), 1);
    EXPECT_EQ(s.Replace("xy", "--"), 1);
    EXPECT_EQ(s, "--Zw");
    CString t("  pad  ");
    EXPECT_EQ(t.Trim(), "pad");
    EXPECT_EQ(s[2], 'Z');
    EXPECT_THROW(s.GetAt(4), std::out_of_range);
    EXPECT_THROW(s.SetAt(-1, 'x'), std::out_of_range);
}

}  // namespace
