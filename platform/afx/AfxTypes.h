#pragma once
// Fixed-width types of the Windows vocabulary. Widths never follow the host: LONG is 32 bits
// even where C++ long is 64.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using COLORREF = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using LPCSTR = const char*;
using LPSTR = char*;

// Iteration handle of the lists and maps. Opaque: only the collection that handed it out
// knows what it points to; null means "no further element".
struct AfxPositionTag;
using POSITION = AfxPositionTag*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
