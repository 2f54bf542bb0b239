/*
 * Checks the binary contract with hosts: the order of the IUnknown methods in the virtual table,
 * and how 32-bit BOOL values are written and read. Probe supplies a countable object for the table
 * test; the BOOL tests run over tables of bit patterns.
 */
#include <gtest/gtest.h>

#include "ComBool.h"
#include "IUnknown.h"

namespace {

DEFINE_COM_GUID(IID_IProbe, "{7A9B736A-1369-45ED-A673-4BF2A846D31F}");

// A minimal object in the kernel's manner: its own count, starting at 1 for the owner.
struct Probe : IUnknown {
    ULONG count = 1;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IUnknown || riid == IID_IProbe) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    // Release only counts and never deletes, which lets a Probe live on the stack.
    ULONG Release() override { return --count; }
};

TEST(IUnknown, MethodsOccupyTheFirstThreeTableSlotsInOrder)
{
    // A host calls through the table by position; this reads the slots as it would.
    Probe probe;
    IUnknown* unknown = &probe;
    // The object's first word is the pointer to its method table.
    void** table = *reinterpret_cast<void***>(unknown);
    using QueryFn = HRESULT (*)(IUnknown*, REFIID, void**);
    using CountFn = ULONG (*)(IUnknown*);
    void* out = nullptr;
    EXPECT_EQ(reinterpret_cast<QueryFn>(table[0])(unknown, IID_IProbe, &out), S_OK);
    EXPECT_EQ(out, unknown);
    // The count starts at 1, QueryInterface raised it to 2, and this AddRef makes it 3; the
    // Release below brings it back to 2.
    EXPECT_EQ(reinterpret_cast<CountFn>(table[1])(unknown), 3u);
    EXPECT_EQ(reinterpret_cast<CountFn>(table[2])(unknown), 2u);
    EXPECT_EQ(sizeof(IUnknown), sizeof(void*));  // the table pointer and nothing else
}

TEST(ComBool, ResultsFillTheCallersWholeBool)
{
    // The presets leave bits in the upper half. Writing only the low 16 bits over 0xFFFF0000 would
    // give 0xFFFF0001 for true instead of 1.
    const struct {
        std::uint32_t preset;
        bool value;
        std::uint32_t expected;
    } cases[] = {{0u, true, 1u}, {0xFFFF0000u, false, 0u}, {0xFFFF0000u, true, 1u}, {0xABCD0001u, false, 0u}};
    for (const auto& c : cases) {
        BOOL out = static_cast<BOOL>(c.preset);
        WriteComBool(&out, c.value);
        EXPECT_EQ(static_cast<std::uint32_t>(out), c.expected) << std::hex << c.preset;
    }
}

TEST(ComBool, AnyBitSetMakesAnArgumentTrue)
{
    const struct {
        std::uint32_t bits;
        bool set;
    } cases[] = {{0, false}, {1, true}, {0xFFFFFFFFu, true}, {0x00010000u, true}, {0x80000000u, true}, {0x8000u, true}};
    for (const auto& c : cases) EXPECT_EQ(IsComBoolSet(static_cast<BOOL>(c.bits)), c.set) << std::hex << c.bits;
    static_assert(sizeof(VARIANT_BOOL) == 2 && VARIANT_TRUE == -1 && VARIANT_FALSE == 0);
}

}  // namespace
