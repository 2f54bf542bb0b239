/*
 * Exercises an exception that carries a code, a bounded message, the class and method it came
 * from, a note and an optional number. The tests build instances directly and read the fields
 * back, copy the message into small buffers to pin down truncation, and run IsSameAs over a table
 * of near-identical exceptions. The last ones check its place under CException, both through the
 * runtime class record and by a real throw and catch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CGeometryException.h"

TEST(CGeometryExceptionTest, ConstructorsFillTheFields)
{
    CGeometryException plain("Invalid arc");
    EXPECT_EQ(plain.m_code, 0);
    EXPECT_STREQ(plain.GetMessage(), "Invalid arc");
    EXPECT_TRUE(plain.m_className.IsEmpty());
    EXPECT_TRUE(plain.m_methodName.IsEmpty());
    EXPECT_TRUE(plain.m_note.IsEmpty());
    EXPECT_EQ(plain.m_valueKind, 0);
    EXPECT_EQ(plain.m_value, 0.0);

    CGeometryException named("Attempted projection on a zero length arc", "CMArc",
                             "Dist(C2DPoint&,C2DPoint*,bool)");
    EXPECT_EQ(named.m_code, 0);
    EXPECT_STREQ(named.m_className, "CMArc");
    EXPECT_STREQ(named.m_methodName, "Dist(C2DPoint&,C2DPoint*,bool)");

    CGeometryException coded(2, "Point outside", "LineGeod", "GetPoint");
    EXPECT_EQ(coded.GetCode(), 2);
    EXPECT_STREQ(coded.GetMessage(), "Point outside");
    // Storing a number also moves m_valueKind from 0 to 1, which tells a stored value from the
    // initial 0.0.
    coded.SetValue(12.5);
    EXPECT_EQ(coded.m_valueKind, 1);
    EXPECT_EQ(coded.m_value, 12.5);
}

TEST(CGeometryExceptionTest, LongMessageKeepsFirst255Characters)
{
    std::string text;
    // The repeating alphabet makes a shifted or wrongly cut copy visible; the last character kept,
    // at index 254, is 'u'.
    for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
    CGeometryException e(text.c_str());
    EXPECT_EQ(std::string(e.GetMessage()), text.substr(0, 255));
    // A null message is accepted and clears the text.
    e.SetMessage(nullptr);
    EXPECT_STREQ(e.GetMessage(), "");
}

TEST(CGeometryExceptionTest, GetErrorMessageCopiesWithinTheBuffer)
{
    CGeometryException e("Zero length segment");
    char buffer[16];
    // The filler reveals a write beyond the length passed in.
    std::memset(buffer, '#', sizeof buffer);
    UINT help = 77;
    // The length counts the terminator: 10 leaves room for the nine characters of "Zero leng" and
    // a null at index 9, so index 10 keeps its filler. The help context is left as the caller set
    // it.
    EXPECT_TRUE(e.GetErrorMessage(buffer, 10, &help));
    EXPECT_STREQ(buffer, "Zero leng");
    EXPECT_EQ(buffer[10], '#');
    EXPECT_EQ(help, 77u);
    EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Zero length seg");
}

TEST(CGeometryExceptionTest, GetErrorMessageWithZeroLengthWritesNothing)
{
    CGeometryException e("Zero length segment");
    char buffer[4] = {'#', '#', '#', '#'};
    // A length of 0 has no room even for a terminator, so the buffer stays untouched, yet the call
    // still returns true.
    EXPECT_TRUE(e.GetErrorMessage(buffer, 0));
    for (char c : buffer) EXPECT_EQ(c, '#');
}

// One exception to compare with the fixed reference, and the expected answer; what only labels a
// failure.
struct SameAsCase {
    const char* what;
    int code;
    const char* className;
    const char* methodName;
    const char* note;
    bool same;
};

class CGeometryExceptionSameTest : public ::testing::TestWithParam<SameAsCase> {};

TEST_P(CGeometryExceptionSameTest, ComparesCodeClassMethodAndNote)
{
    const SameAsCase& c = GetParam();
    CGeometryException reference(1, "first message", "CMArc", "Angle()");
    // The message differs from the reference in every row, so a match in the first row shows that
    // IsSameAs ignores it.
    CGeometryException other(c.code, "another message", c.className, c.methodName);
    other.m_note = c.note;
    EXPECT_EQ(reference.IsSameAs(&other), c.same) << c.what;
}

// Each row after the first changes a single compared field; "cmarc" against "CMArc" shows that the
// class name is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, CGeometryExceptionSameTest,
    ::testing::Values(SameAsCase{"messages differ only", 1, "CMArc", "Angle()", "", true},
                      SameAsCase{"code", 2, "CMArc", "Angle()", "", false},
                      SameAsCase{"class name", 1, "CMLine", "Angle()", "", false},
                      SameAsCase{"class name case", 1, "cmarc", "Angle()", "", false},
                      SameAsCase{"method name", 1, "CMArc", "Angle(int)", "", false},
                      SameAsCase{"note", 1, "CMArc", "Angle()", "joint 3", false}));

TEST(CGeometryExceptionTest, NullIsNeverTheSame)
{
    CGeometryException e("x");
    EXPECT_FALSE(e.IsSameAs(nullptr));
}

TEST(CGeometryExceptionTest, IsAFrameworkExceptionNotCreatableByName)
{
    const CRuntimeClass* rtc = RUNTIME_CLASS(CGeometryException);
    EXPECT_STREQ(rtc->m_lpszClassName, "CGeometryException");
    EXPECT_TRUE(rtc->IsDerivedFrom(RUNTIME_CLASS(CException)));
    // With no creation function in its record, the class cannot be instantiated through
    // CRuntimeClass.
    EXPECT_EQ(rtc->m_pfnCreateObject, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CGeometryException"), nullptr);
}

TEST(CGeometryExceptionTest, CaughtAsFrameworkExceptionKeepsItsText)
{
    try {
        // Thrown by value and caught by reference to the base, so the object is not sliced and its
        // derived fields survive.
        throw CGeometryException(4, "Unknown Model Schema", "", "geomUpdateCurSchema");
    } catch (const CException& e) {
        char buffer[64];
        EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "Unknown Model Schema");
        // Guards the static_cast below, which does no check of its own.
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CGeometryException)));
        EXPECT_STREQ(static_cast<const CGeometryException&>(e).m_methodName, "geomUpdateCurSchema");
    }
}
