#pragma once
// Globally unique identifiers in their binary layout (16 bytes: a 32-bit, two 16-bit and
// eight 8-bit fields) and their registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    // An order only so that identifiers can key sorted tables.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL = {};

namespace com_detail {

constexpr std::size_t kGuidTextLength = 38;  // braces, 32 hex digits, 4 dashes

constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool IsDashPosition(std::size_t i) { return i == 9 || i == 14 || i == 19 || i == 24; }

// Reads the hex digits of [first, first + count) of a validated text.
constexpr std::uint32_t ReadHex(std::string_view text, std::size_t first, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        value = value * 16 + static_cast<std::uint32_t>(HexDigitValue(text[i]));
    }
    return value;
}

constexpr bool HasGuidShape(std::string_view text)
{
    if (text.size() != kGuidTextLength || text.front() != '{' || text.back() != '}') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const bool ok = IsDashPosition(i) ? text[i] == '-' : HexDigitValue(text[i]) >= 0;
        if (!ok) return false;
    }
    return true;
}

}  // namespace com_detail

// Parses the registry form; hex digits may be of either case. Anything else (missing braces,
// other lengths, misplaced dashes, non-hex characters, surrounding blanks) is refused.
constexpr std::optional<GUID> ParseGuid(std::string_view text)
{
    using namespace com_detail;
    if (!HasGuidShape(text)) return std::nullopt;
    GUID g{};
    g.Data1 = ReadHex(text, 1, 8);
    g.Data2 = static_cast<std::uint16_t>(ReadHex(text, 10, 4));
    g.Data3 = static_cast<std::uint16_t>(ReadHex(text, 15, 4));
    constexpr std::size_t kByteStarts[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(ReadHex(text, kByteStarts[i], 2));
    return g;
}

// For identifiers written in the source: a malformed text does not compile.
consteval GUID GuidLiteral(std::string_view text)
{
    const std::optional<GUID> g = ParseGuid(text);
    if (!g) throw "malformed GUID literal";
    return *g;
}

// Declares a named interface or class identifier from its registry form, e.g.
// DEFINE_COM_GUID(IID_IUnknown, "{00000000-0000-0000-C000-000000000046}").
#define DEFINE_COM_GUID(name, text) inline constexpr GUID name = GuidLiteral(text)

// The registry form in upper case with braces.
std::string FormatGuid(REFGUID g);

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }
