#pragma once
// Control characters (below space, and DEL): a registry hive's text cannot hold them as they
// are, and a message shows them as escapes. Header-only, so that the registration tool, which
// loads the COM library only at run time, shares the same test.

inline bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }
