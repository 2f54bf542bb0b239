#pragma once
// Characters of the ANSI code page (Windows-1252) as Unicode code points.
#include <cstdint>

std::uint32_t AnsiToUnicode(std::uint32_t code);
