#include "AnsiCodePage.h"

#include <array>

namespace {
constexpr std::uint32_t kTableStart = 0x80;
constexpr std::uint32_t kTableEnd = 0xA0;
// 0x80 to 0x9F are where Windows-1252 departs from Latin-1; the five unassigned codes keep
// their own value.
constexpr std::array<std::uint32_t, kTableEnd - kTableStart> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

std::uint32_t AnsiToUnicode(std::uint32_t code)
{
    if (code >= kTableStart && code < kTableEnd)
        return kHighControls[code - kTableStart];
    return code;
}
