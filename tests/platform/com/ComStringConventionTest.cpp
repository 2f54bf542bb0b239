// Compiled twice, once per string convention, as the control's sources are.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ComString.h"
#include "TextConversion.h"

#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
#define CONVENTION_SUITE ComStringBstr
#else
#define CONVENTION_SUITE ComStringBuffer
#endif

namespace {

// A method written once for both builds, as the kernel's wrappers are.
HRESULT GetElemClassName(const char* name, COM_STRING_OUT out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    return ReturnString(name, out);
}

HRESULT GetName(const char* name, COM_STRING_OUT out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    return ReplaceString(name, out);
}

// The caller's side of each convention: what it passes and how it reads and frees the result.
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
struct CallerOut {
    BSTR bstr = nullptr;
    ~CallerOut() { SysFreeString(bstr); }
    COM_STRING_OUT Arg() { return &bstr; }
    std::string Text() const { return StringFromBstr(bstr); }
};
#else
struct CallerOut {
    char buffer[32];
    CallerOut() { std::memset(buffer, '#', sizeof buffer); }
    COM_STRING_OUT Arg() { return buffer; }
    std::string Text() const { return buffer; }
};
#endif

TEST(CONVENTION_SUITE, HandsOutTheText)
{
    const char* const names[] = {"2DPoint", "AxialPoint", "", "Gr\xC3\xBC\xC3\x9F" "e"};
    for (const char* name : names) {
        CallerOut out;
        ASSERT_EQ(GetElemClassName(name, out.Arg()), S_OK);
        EXPECT_EQ(out.Text(), name);
    }
}

TEST(CONVENTION_SUITE, NullTextIsEmptyAndNullOutIsRefused)
{
    CallerOut out;
    ASSERT_EQ(ReturnString(nullptr, out.Arg()), S_OK);
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(GetElemClassName("x", nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ReturnString("x", COM_STRING_OUT{}), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ReplaceString("x", COM_STRING_OUT{}), DISP_E_PARAMNOTOPTIONAL);
}

TEST(CONVENTION_SUITE, ReplacingOverwritesAPreviousResult)
{
    CallerOut out;
    ASSERT_EQ(GetName("CrossValue", out.Arg()), S_OK);
    ASSERT_EQ(GetName("3DSection", out.Arg()), S_OK);
    EXPECT_EQ(out.Text(), "3DSection");
}

#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR

TEST(ComStringBstr, ResultIsACountedStringTheCallerOwns)
{
    CallerOut out;
    ASSERT_EQ(GetElemClassName("Component0", out.Arg()), S_OK);
    EXPECT_EQ(SysStringLen(out.bstr), 10u);
    EXPECT_EQ(std::u16string(out.bstr), u"Component0");
}

// A name from an older model file is 8-bit Windows text, and reaches the host readable: its
// stray byte is the Latin-1 character, not the escape a file's name would carry.
TEST(ComStringBstr, ANameFromAModelFileReadsItsStrayByteAsLatin1)
{
    CallerOut returned;
    ASSERT_EQ(GetElemClassName("W\xFCrfel", returned.Arg()), S_OK);
    EXPECT_EQ(std::u16string(returned.bstr, SysStringLen(returned.bstr)), u"W\u00fcrfel");
    CallerOut replaced;
    ASSERT_EQ(GetName("W\xFCrfel", replaced.Arg()), S_OK);
    EXPECT_EQ(std::u16string(replaced.bstr, SysStringLen(replaced.bstr)), u"W\u00fcrfel");
}

TEST(ComStringBstr, NewResultDoesNotFreeWhatTheOutParameterHeld)
{
    // A BSTR [out] parameter carries no valid string in; freeing it would free garbage or a
    // string the caller still owns.
    BSTR kept = BstrFromString("kept");
    BSTR out = kept;
    ASSERT_EQ(ReturnString("new", &out), S_OK);
    EXPECT_NE(out, kept);
    EXPECT_EQ(StringFromBstr(kept), "kept");
    SysFreeString(out);
    SysFreeString(kept);
}

#else

TEST(ComStringBuffer, CopiesTheTerminatorAndNothingBeyond)
{
    CallerOut out;
    ASSERT_EQ(GetElemClassName("AxialPoint", out.Arg()), S_OK);
    EXPECT_EQ(std::memcmp(out.buffer, "AxialPoint", 11), 0);
    EXPECT_EQ(out.buffer[11], '#');
}

#endif

}  // namespace
