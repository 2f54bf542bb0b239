/*
 * Checks how VARIANT values change type, print as text and are copied. Most tests build a source
 * with a MakeVariant helper, convert or copy it into a VARIANT that VariantInit has emptied, and
 * compare the type, the value and the result code. Who owns a string matters throughout: a VARIANT
 * that holds a BSTR is cleared by whoever holds it last.
 */
#include <gtest/gtest.h>

#include "TextConversion.h"
#include "Variant.h"

namespace {

TEST(VariantTest, ConversionsOfTheSubset)
{
    struct Case {
        VARIANT from;
        VARTYPE to;
        HRESULT hr;
        // Read only when hr is S_OK; for VT_BOOL it matters only whether it is zero.
        double number;  // the converted value, for numeric targets
    };
    // True is -1 as a number, so a true boolean becomes -1 in VT_I4. 70000 is above 32767, the top
    // of VT_I2, and -3 has no unsigned form, so both must overflow rather than wrap.
    const Case cases[] = {
        {MakeVariantLong(5), VT_BOOL, S_OK, -1},
        {MakeVariantLong(0), VT_BOOL, S_OK, 0},
        {MakeVariantBool(true), VT_I4, S_OK, -1},
        {MakeVariantLong(70000), VT_I2, DISP_E_OVERFLOW, 0},
        {MakeVariantLong(-3), VT_UI4, DISP_E_OVERFLOW, 0},
        {MakeVariantString("42"), VT_I4, S_OK, 42},
        {MakeVariantString(" 2.5"), VT_R8, S_OK, 2.5},
        {MakeVariantString("True"), VT_BOOL, S_OK, -1},
        {MakeVariantString("x"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {MakeVariantString(""), VT_I4, DISP_E_TYPEMISMATCH, 0},
    };
    for (const Case& c : cases) {
        VARIANT from = c.from;
        VARIANT to;
        VariantInit(&to);
        EXPECT_EQ(VariantChangeType(&to, &from, 0, c.to), c.hr) << from.vt << " -> " << c.to;
        if (c.hr == S_OK) {
            EXPECT_EQ(to.vt, c.to);
            switch (c.to) {
            case VT_BOOL: EXPECT_EQ(to.boolVal, c.number != 0 ? VARIANT_TRUE : VARIANT_FALSE); break;
            case VT_I4: EXPECT_EQ(to.lVal, c.number); break;
            case VT_R8: EXPECT_EQ(to.dblVal, c.number); break;
            default: break;
            }
        }
        VariantClear(&to);
        VariantClear(&from);
    }
}

TEST(VariantTest, NumbersAndBooleansPrintIntoStrings)
{
    const std::pair<VARIANT, const char*> cases[] = {
        {MakeVariantLong(-12), "-12"}, {MakeVariantBool(true), "True"}, {MakeVariantBool(false), "False"}};
    for (const auto& [from, text] : cases) {
        VARIANT to;
        VariantInit(&to);
        ASSERT_EQ(VariantChangeType(&to, &from, 0, VT_BSTR), S_OK);
        EXPECT_EQ(StringFromBstr(to.bstrVal), text);
        VariantClear(&to);
    }
}

TEST(VariantTest, CopyOwnsItsOwnString)
{
    VARIANT a = MakeVariantString("abc");
    VARIANT b;
    VariantInit(&b);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // Two pointers mean two strings, so clearing the first cannot take the text from the second.
    EXPECT_NE(a.bstrVal, b.bstrVal);
    VariantClear(&a);
    EXPECT_EQ(StringFromBstr(b.bstrVal), "abc");
    VariantClear(&b);
    EXPECT_EQ(b.vt, VT_EMPTY);
}

TEST(VariantTest, ConversionInPlaceFreesTheOldString)
{
    VARIANT v = MakeVariantString("17");
    // Source and target are the same VARIANT, so the text must be read before its string is freed.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 17);
}

}  // namespace
