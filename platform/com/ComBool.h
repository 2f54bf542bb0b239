#pragma once
// Truth values at the COM boundary. Automation's VARIANT_BOOL is 16 bits with true as -1.
// The kernel's interfaces pass BOOL, a 32-bit int: results fill the caller's whole BOOL with 0
// or 1, and an argument is true when any of its bits is set, as every other COM caller expects.
#include <cstdint>

#include "AfxTypes.h"

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline void WriteComBool(BOOL* out, bool value) { *out = value ? TRUE : FALSE; }

constexpr bool IsComBoolSet(BOOL value) { return value != 0; }
