/*
 * Checks that ReturnElemText hands a whole string back in either string convention, refuses a null
 * out-parameter, and cuts text too long for a caller's fixed buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "ComTestSupport.h"

TEST(ElemTextTest, FixedNamesComeBackWhole)
{
    for (const char* text : {"Component0", "CrossValue", "AxialPoint", "2DArc", ""}) {
        const auto r = com_test::CallText([&](COM_STRING_OUT out) { return ReturnElemText(text, out); });
        EXPECT_EQ(r.hr, S_OK);
        EXPECT_EQ(r.text, text);
    }
    EXPECT_EQ(ReturnElemText("2DArc", nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(ElemTextTest, CallerBufferIsNeverOverrun)
{
    // Sixteen characters overfill the fixed buffer; CallText checks the guard bytes behind it.
    const auto r = com_test::CallText([&](COM_STRING_OUT out) { return ReturnElemText("AxialPointLonger", out); });
    EXPECT_EQ(r.hr, S_OK);
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    EXPECT_EQ(r.text, "AxialPointLonger");
#else
    EXPECT_EQ(r.text, "AxialPoint");  // cut at the documented 11 bytes, NUL included
#endif
}
