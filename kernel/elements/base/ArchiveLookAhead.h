#pragma once
// Searching a loading archive ahead of its read position without consuming anything.
#include <string_view>

#include "AfxTypes.h"

class CArchive;

// Offset of the first occurrence of pattern in buffer, or npos; an empty pattern or one
// longer than the buffer is never found.
size_t FindFirst(std::string_view buffer, std::string_view pattern);

// True when pattern occurs anywhere from the archive's read position to the end of its file.
// Either way the next read starts exactly where the search began. False for an archive that
// has no file.
bool LookAheadFor(CArchive& ar, std::string_view pattern);
