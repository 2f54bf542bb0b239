// The archive's object table: every key keeps its number through growth, whether the keys lie
// together in memory (objects of one page) or far apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CObject.h"
#include "PointerNumberMap.h"

namespace {

// Keys are only compared, never dereferenced: fake addresses spread as a test needs them.
const CObject* KeyAt(uintptr_t address) { return reinterpret_cast<const CObject*>(address); }

struct KeyLayout {
    const char* name;
    uintptr_t stride;  // bytes between consecutive keys
};

class PointerNumberMapLayout : public testing::TestWithParam<KeyLayout> {};

TEST_P(PointerNumberMapLayout, EveryKeyKeepsItsNumberThroughGrowth)
{
    const uintptr_t base = 0x10000000;
    constexpr DWORD kKeys = 100000;  // well past the size where the table keeps pages together
    PointerNumberMap<CObject, DWORD> map;
    for (DWORD i = 0; i < kKeys; ++i) {
        ASSERT_EQ(map.Find(KeyAt(base + i * GetParam().stride)), nullptr) << i;
        map.Insert(KeyAt(base + i * GetParam().stride), i + 1);
    }
    EXPECT_EQ(map.GetCount(), kKeys);
    for (DWORD i = 0; i < kKeys; ++i) {
        const DWORD* number = map.Find(KeyAt(base + i * GetParam().stride));
        ASSERT_NE(number, nullptr) << i;
        EXPECT_EQ(*number, i + 1);
    }
    EXPECT_EQ(map.Find(KeyAt(base - GetParam().stride)), nullptr);
    EXPECT_EQ(map.Find(KeyAt(base + kKeys * GetParam().stride)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PointerNumberMapLayout,
                         testing::Values(KeyLayout{"dense", 16}, KeyLayout{"objects", 48},
                                         KeyLayout{"pages", 4096}, KeyLayout{"far", 1 << 20}),
                         [](const testing::TestParamInfo<KeyLayout>& info) { return info.param.name; });

TEST(PointerNumberMap, AssignReplacesAndReserveKeepsEntries)
{
    PointerNumberMap<CObject, size_t> map;
    map.Assign(KeyAt(0x1000), 1);
    map.Assign(KeyAt(0x2000), 2);
    map.Assign(KeyAt(0x1000), 7);  // an address used again by a later object
    map.Reserve(50000);
    ASSERT_NE(map.Find(KeyAt(0x1000)), nullptr);
    EXPECT_EQ(*map.Find(KeyAt(0x1000)), 7u);
    EXPECT_EQ(*map.Find(KeyAt(0x2000)), 2u);
    EXPECT_EQ(map.GetCount(), 2u);
}

}  // namespace
