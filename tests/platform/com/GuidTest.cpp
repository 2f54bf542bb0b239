/*
 * Checks that GUIDs convert to and from registry text, compare on every field, keep the 16-byte
 * layout hosts rely on, and can be parsed at compile time. The kValid table drives both conversion
 * directions, and its second entry is the same identifier as kStripId, which links the table to
 * the comparison and layout tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Guid.h"
#include "IUnknown.h"

namespace {

DEFINE_COM_GUID(kStripId, "{D6F912C9-60D0-477A-BC11-7BB3A53D420F}");

struct ValidCase {
    const char* text;
    GUID expected;
};

// Other tests pick entries by position: [1] must equal kStripId, and [2] must keep its lower-case
// text for the check on upper-case output.
const ValidCase kValid[] = {
    {"{00000000-0000-0000-C000-000000000046}", {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}},
    {"{D6F912C9-60D0-477A-BC11-7BB3A53D420F}",
     {0xD6F912C9, 0x60D0, 0x477A, {0xBC, 0x11, 0x7B, 0xB3, 0xA5, 0x3D, 0x42, 0x0F}}},
    {"{84e6906d-db03-426e-8d47-e722df306d68}",
     {0x84E6906D, 0xDB03, 0x426E, {0x8D, 0x47, 0xE7, 0x22, 0xDF, 0x30, 0x6D, 0x68}}},
    {"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
     {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}},
};

TEST(Guid, ParsesRegistryFormInEitherCase)
{
    for (const ValidCase& c : kValid) {
        const std::optional<GUID> g = ParseGuid(c.text);
        ASSERT_TRUE(g.has_value()) << c.text;
        EXPECT_EQ(*g, c.expected) << c.text;
    }
}

TEST(Guid, FormatsUpperCaseWithBracesAndRoundTrips)
{
    for (const ValidCase& c : kValid) {
        const std::string text = FormatGuid(c.expected);
        // 32 hex digits, 4 dashes and 2 braces make 38 characters.
        EXPECT_EQ(text.size(), 38u);
        EXPECT_EQ(ParseGuid(text), c.expected) << text;
        for (char ch : text) EXPECT_FALSE(ch >= 'a' && ch <= 'f') << text;
    }
    EXPECT_EQ(FormatGuid(kValid[2].expected), "{84E6906D-DB03-426E-8D47-E722DF306D68}");
}

TEST(Guid, RefusesMalformedText)
{
    const char* const malformed[] = {
        "",
        "D6F912C9-60D0-477A-BC11-7BB3A53D420F",     // no braces
        "{D6F912C9-60D0-477A-BC11-7BB3A53D420F",    // closing brace missing
        "D6F912C9-60D0-477A-BC11-7BB3A53D420F}",    // opening brace missing
        "(D6F912C9-60D0-477A-BC11-7BB3A53D420F)",   // wrong brackets
        "{D6F912C9-60D0-477A-BC11-7BB3A53D420}",    // last group short
        "{D6F912C9-60D0-477A-BC11-7BB3A53D420FF}",  // last group long
        "{D6F912C-960D0-477A-BC11-7BB3A53D420F}",   // dash misplaced
        "{D6F912C9060D0-477A-BC11-7BB3A53D420F}",   // dash missing
        "{D6F912C9-60D0-477A-BC11-7BB3A53D420G}",   // not hex
        "{D6F912C9-60D0-477A-BC11-7BB3A53D42 F}",   // blank inside
        " {D6F912C9-60D0-477A-BC11-7BB3A53D420F}",  // leading blank
        "{+6F912C9-60D0-477A-BC11-7BB3A53D420F}",   // sign
        "{D6F912C9-60D0-477A-BC1-17BB3A53D420F}",   // groups shifted, same length
    };
    for (const char* text : malformed) EXPECT_FALSE(ParseGuid(text).has_value()) << '"' << text << '"';
}

TEST(Guid, ComparesEveryField)
{
    const GUID base = kValid[1].expected;
    EXPECT_TRUE(IsEqualGUID(base, kStripId));
    EXPECT_TRUE(base == kStripId);
    // Eleven fields: Data1 to Data3, then the eight bytes of Data4, where field 3 is Data4[0] and
    // field 10 is Data4[7]. Each round flips a single bit, so a comparison that skipped a field
    // would fail in exactly that round.
    for (int field = 0; field < 11; ++field) {
        GUID other = base;
        if (field == 0) other.Data1 ^= 0x80000000u;
        if (field == 1) other.Data2 ^= 1;
        if (field == 2) other.Data3 ^= 0x100;
        if (field >= 3) other.Data4[field - 3] ^= 0x01;
        EXPECT_FALSE(IsEqualGUID(base, other)) << "field " << field;
        EXPECT_NE(base, other) << "field " << field;
        // Unequal identifiers must also be ordered one way or the other, or a sorted container
        // would treat them as the same key.
        EXPECT_TRUE(base < other || other < base) << "field " << field;
    }
}

TEST(Guid, UnknownIdentifierHasItsBinaryLayout)
{
    // Hosts compare identifiers as 16 raw bytes: Data1..Data3 in host order (little-endian),
    // then Data4 as written.
    static_assert(sizeof(GUID) == 16);
    const unsigned char expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    EXPECT_EQ(std::memcmp(&IID_IUnknown, expected, 16), 0);
    // Data1 0xD6F912C9 is stored as C9 12 F9 D6, Data2 0x60D0 as D0 60 and Data3 0x477A as 7A 47.
    // These eight bytes are the part where byte order matters.
    const unsigned char strip[8] = {0xC9, 0x12, 0xF9, 0xD6, 0xD0, 0x60, 0x7A, 0x47};
    EXPECT_EQ(std::memcmp(&kStripId, strip, 8), 0);
}

TEST(Guid, LiteralsAreEvaluatedAtCompileTime)
{
    static_assert(ParseGuid("{00000000-0000-0000-C000-000000000046}") == IID_IUnknown);
    // A malformed literal, here one digit short in the last group, gives an empty optional during
    // constant evaluation as it does at run time.
    static_assert(!ParseGuid("{00000000-0000-0000-C000-00000000004}").has_value());
    static_assert(kStripId.Data4[7] == 0x0F);
    EXPECT_NE(kStripId, GUID_NULL);
}

}  // namespace
