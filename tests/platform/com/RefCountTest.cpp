// The shared reference counts: an object's own count, the count on a holder, and the IUnknown of
// an object with one interface over its own count.
#include <gtest/gtest.h>

#include "CountedUnknown.h"
#include "RefCount.h"

namespace {

// The two ids differ only in their last byte, so a comparison that stops short would take one for
// the other.
DEFINE_COM_GUID(IID_ICounted, "{3F0C1B52-6A7D-4E21-9B8C-0D4E5F6A7B8C}");
DEFINE_COM_GUID(IID_IOther, "{3F0C1B52-6A7D-4E21-9B8C-0D4E5F6A7B8D}");

// A holder that only counts.
struct Holder : IUnknown {
    // Starts at one for the test's own reference; the holder lives on the stack and reaching zero
    // deletes nothing.
    ULONG count = 1;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
};

struct ICounted : IUnknown {};

class Counted final : public CountedUnknown<Counted, ICounted, IID_ICounted> {
public:
    explicit Counted(int& deletions) : m_deletions(deletions) {}

private:
    // The destructor is private, so the base needs friendship to reach it.
    friend class CountedUnknown<Counted, ICounted, IID_ICounted>;
    ~Counted() { ++m_deletions; }
    // Refers to a counter of the test, which can still be read once the object is gone.
    int& m_deletions;
};

}  // namespace

// Each drop tells whether it was the one that reached zero; a drop past zero changes nothing.
TEST(RefCount, OnlyTheDropToZeroIsTheLastAndADropPastZeroIsRefused)
{
    RefCount count;
    EXPECT_EQ(count.Add(), 2u);
    const struct {
        ULONG left;
        bool last;
    } drops[] = {{1u, false}, {0u, true}, {0u, false}, {0u, false}};
    for (const auto& d : drops) {
        // Preset to the wrong answer, so a Drop that leaves the flag alone fails.
        bool last = !d.last;
        EXPECT_EQ(count.Drop(last), d.left);
        EXPECT_EQ(last, d.last);
    }
    EXPECT_EQ(count.Add(), 1u) << "the count did not wrap round";
}

TEST(HeldCount, CountsOnTheHolderWhileThereIsOneAndOnItselfOtherwise)
{
    Holder holder;
    HeldCount count;
    bool last = true;
    EXPECT_EQ(count.Add(), 2u);
    // From here the holder counts: 1 to 2 on Add, then 1 and 0 on the drops. The object's own
    // count waits at the 2 it had reached.
    count.CountOn(&holder);
    EXPECT_EQ(count.Holder(), &holder);
    EXPECT_EQ(count.Add(), 2u) << "the holder's count";
    EXPECT_EQ(count.Drop(last), 1u);
    EXPECT_FALSE(last);
    EXPECT_EQ(count.Drop(last), 0u);
    EXPECT_FALSE(last) << "the holder decides what its zero means";
    EXPECT_EQ(count.Own(), 2u);
    count.CountOn(nullptr);
    EXPECT_EQ(count.Drop(last), 1u);
    EXPECT_EQ(count.Drop(last), 0u);
    EXPECT_TRUE(last);
    EXPECT_EQ(count.Drop(last), 0u);
    EXPECT_FALSE(last);
}

TEST(CountedUnknown, AnswersItsInterfaceAndIUnknownAsOneAndTheLastReleaseDeletesOnce)
{
    int deletions = 0;
    auto* object = new Counted(deletions);
    // Not null at first, which shows that a refused query clears the pointer.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object->QueryInterface(IID_IOther, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_ICounted, nullptr), E_POINTER);
    void* unknown = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_ICounted, &out), S_OK);
    EXPECT_EQ(out, unknown);
    EXPECT_EQ(out, static_cast<ICounted*>(object));
    // The reference from new and two successful queries make three; the failed queries added none.
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(deletions, 1);
}
