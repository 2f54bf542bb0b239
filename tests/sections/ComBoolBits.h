#pragma once
// A BOOL as a host's memory holds it. A result must fill the caller's whole BOOL with 0 or 1, so
// the tests preset it with its upper half set and read back all 32 bits.
#include <cstdint>
#include <cstring>

#include "AfxTypes.h"

namespace com_bool_bits {

// The upper half a caller may leave set in a BOOL before the call.
inline constexpr std::uint32_t kUpperGarbage = 0xFFFF0000u;

// A BOOL as the caller left it before the call: the upper half set, over the given low bits.
inline BOOL CallerBool(std::uint32_t low = 0)
{
    const std::uint32_t bits = kUpperGarbage | low;
    BOOL b;
    std::memcpy(&b, &bits, sizeof b);
    return b;
}

// All 32 bits of a BOOL.
inline std::uint32_t Bits(BOOL b)
{
    std::uint32_t u;
    std::memcpy(&u, &b, sizeof u);
    return u;
}

}  // namespace com_bool_bits
