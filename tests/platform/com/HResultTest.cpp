#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "HResult.h"

namespace {

static_assert(sizeof(HRESULT) == 4 && std::is_signed_v<HRESULT>);

TEST(HResult, SeverityBitAloneDecidesSuccess)
{
    const struct {
        HRESULT hr;
        bool succeeded;
    } cases[] = {
        {S_OK, true},
        {S_FALSE, true},
        // Kernel results that hosts treat as errors but whose severity bit is clear.
        {ERROR_INTERNAL_ERROR, true},
        {HR_CHANGE_REFUSED, true},
        {0x7FFFFFFF, true},
        {E_NOINTERFACE, false},
        {DISP_E_PARAMNOTOPTIONAL, false},
        {TYPE_E_ELEMENTNOTFOUND, false},
        {E_UNEXPECTED, false},
        {static_cast<HRESULT>(0x80000000u), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SUCCEEDED(c.hr), c.succeeded) << std::hex << c.hr;
        EXPECT_EQ(FAILED(c.hr), !c.succeeded) << std::hex << c.hr;
    }
}

TEST(HResult, CodesKeepTheirBitPatternsAcrossTheBoundary)
{
    // A host reads the 32-bit result as unsigned; the negative constants must arrive as the
    // documented patterns, not sign-extended or truncated.
    const struct {
        HRESULT hr;
        std::uint32_t bits;
    } cases[] = {
        {DISP_E_PARAMNOTOPTIONAL, 0x8002000Fu}, {DISP_E_BADINDEX, 0x8002000Bu},
        {E_NOINTERFACE, 0x80004002u},           {DISP_E_PARAMNOTFOUND, 0x80020004u},
        {DISP_E_UNKNOWNNAME, 0x80020006u},      {TYPE_E_ELEMENTNOTFOUND, 0x8002802Bu},
        {E_UNEXPECTED, 0x8000FFFFu},            {ERROR_INTERNAL_ERROR, 0x54Fu},
        {HR_CHANGE_REFUSED, 0x0801A001u},
    };
    for (const auto& c : cases) {
        std::uint32_t seen;
        std::memcpy(&seen, &c.hr, sizeof seen);
        EXPECT_EQ(seen, c.bits);
    }
}

}  // namespace
