#pragma once
// Truth values at the COM boundary. Automation's VARIANT_BOOL is 16 bits with true as -1.
// The kernel's interfaces pass BOOL (32 bits) but only ever use its low half: results are
// written as a 16-bit 0 or 1 into the first two bytes of the caller's BOOL, leaving the other
// two as the caller set them, and arguments are tested on their low 16 bits. Hosts rely on
// both, so they are kept.
#include <cstdint>
#include <cstring>

#include "AfxTypes.h"

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline void WriteComBool(BOOL* out, bool value)
{
    const std::int16_t low = value ? 1 : 0;
    std::memcpy(out, &low, sizeof low);
}

constexpr bool IsComBoolSet(BOOL value) { return (static_cast<std::uint32_t>(value) & 0xFFFFu) != 0; }
