/*
 * Allocates, measures and frees counted UTF-16 strings, each in a single malloc block laid out as
 * prefix, text and terminator. Every new string comes from Allocate, which hands out a pointer
 * just past the prefix. Measuring and freeing step back over the prefix through PrefixOf, so they
 * take only null or a string made here, never a pointer into its middle.
 */
#include "Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using LengthPrefix = std::uint32_t;
constexpr std::size_t kPrefixBytes = sizeof(LengthPrefix);

LengthPrefix* PrefixOf(BSTR bstr) { return reinterpret_cast<LengthPrefix*>(bstr) - 1; }

std::size_t TerminatedLength(const OLECHAR* text)
{
    std::size_t n = 0;
    while (text[n] != u'\0') ++n;
    return n;
}

// The prefix counts bytes in 32 bits; a longer text cannot be represented.
bool LengthFits(std::size_t length)
{
    // Dividing the limit keeps the test itself from overflowing: up to 2147483647 characters pass,
    // which is 4294967294 bytes.
    return length <= std::numeric_limits<LengthPrefix>::max() / sizeof(OLECHAR);
}

BSTR Allocate(const OLECHAR* text, std::size_t length)
{
    if (!LengthFits(length)) return nullptr;
    const std::size_t textBytes = length * sizeof(OLECHAR);
    // For two characters this is 4 + 4 + 2 = 10 bytes, and the prefix then holds 4.
    void* block = std::malloc(kPrefixBytes + textBytes + sizeof(OLECHAR));
    if (block == nullptr) return nullptr;
    const auto prefix = static_cast<LengthPrefix>(textBytes);
    std::memcpy(block, &prefix, kPrefixBytes);
    BSTR bstr = reinterpret_cast<BSTR>(static_cast<char*>(block) + kPrefixBytes);
    if (text != nullptr) {
        std::memcpy(bstr, text, textBytes);
    } else {
        std::memset(bstr, 0, textBytes);
    }
    bstr[length] = u'\0';
    return bstr;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr) return nullptr;
    return Allocate(text, TerminatedLength(text));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) { return Allocate(text, length); }

BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text)
{
    if (bstr == nullptr) return FALSE;
    // A null text makes an empty string rather than a null one, so the caller can tell
    // success from failure by the result alone.
    BSTR copy = text != nullptr ? SysAllocString(text) : Allocate(nullptr, 0);
    if (copy == nullptr) return FALSE;
    // Freed only once the copy exists, so text may point into the old string.
    SysFreeString(*bstr);
    *bstr = copy;
    return TRUE;
}

void SysFreeString(BSTR bstr)
{
    if (bstr != nullptr) std::free(PrefixOf(bstr));
}

UINT SysStringByteLen(BSTR bstr)
{
    if (bstr == nullptr) return 0;
    LengthPrefix bytes;
    std::memcpy(&bytes, PrefixOf(bstr), kPrefixBytes);
    return bytes;
}

UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(OLECHAR); }
